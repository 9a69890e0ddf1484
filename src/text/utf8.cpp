#include "text/utf8.h"

namespace borvale {

Utf8Character decodeUtf8(const char* text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const unsigned first = bytes[0];
  const Utf8Character broken{first, 1, false};
  if (first < 0x80) return {first, 1, true};
  // The length a lead byte states, the smallest code point of that length, and the lead's bits.
  std::int32_t length = 0;
  char32_t least = 0;
  char32_t code = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    least = 0x80;
    code = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    least = 0x800;
    code = first & 0x0F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    least = 0x10000;
    code = first & 0x07;
  } else {
    return broken;  // a continuation byte, an overlong lead (C0, C1) or past U+10FFFF (F5 on)
  }
  for (std::int32_t i = 1; i < length; ++i) {
    const unsigned next = bytes[i];  // a NUL is no continuation: the loop stops there
    if ((next & 0xC0) != 0x80) return broken;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return broken;
  return {code, length, true};
}

}  // namespace borvale
