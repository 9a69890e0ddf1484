#include "text/utf8.h"

namespace borvale {
namespace {

bool isContinuation(unsigned byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// The two- and three-byte characters come mixed in text, so the third byte is taken without a
// branch on the length: it can be read once the second is a continuation byte (no NUL), and it
// counts only for a length of 3 or more.
Utf8Character decodeUtf8(const char* text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const unsigned first = bytes[0];
  const Utf8Character broken{first, 1, false};
  const Utf8Lead lead = kUtf8Leads[first];
  if (lead.length == 1) return {first, 1, true};
  if (lead.length == 0 || !isContinuation(bytes[1])) return broken;
  char32_t code = (char32_t{lead.bits} << 6) | (bytes[1] & 0x3Fu);
  const unsigned third = bytes[2];
  const char32_t long3 = 0u - static_cast<char32_t>(lead.length >= 3);  // all ones, or 0
  code = (((code << 6) | (third & 0x3Fu)) & long3) | (code & ~long3);
  if ((long3 & ~(0u - static_cast<char32_t>(isContinuation(third)))) != 0) return broken;
  if (lead.length == 4) {  // the rarest: a branch of its own
    const unsigned fourth = bytes[3];
    if (!isContinuation(fourth)) return broken;
    code = (code << 6) | (fourth & 0x3Fu);
  }
  if (code < kUtf8Least[lead.length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return broken;
  return {code, lead.length, true};
}

}  // namespace borvale
