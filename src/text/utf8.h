#pragma once

#include <array>
#include <cstdint>

namespace borvale {

// One character of UTF-8 text: its code point and its bytes, or a byte that starts no character.
struct Utf8Character {
  char32_t code;       // the code point; for a broken byte, the byte itself
  std::int32_t bytes;  // 1 to 4
  bool valid;          // false for a byte that is no part of a well-formed character
};

// What a lead byte states: the length of its character (0 for a byte that starts none: a
// continuation byte, an overlong lead C0 or C1, or one past U+10FFFF, F5 on) and the lead's bits
// of the code point. The smallest code point of each length is kUtf8Least[length].
struct Utf8Lead {
  std::uint8_t length;
  std::uint8_t bits;
};
inline constexpr std::array<Utf8Lead, 256> kUtf8Leads = [] {
  std::array<Utf8Lead, 256> leads{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    Utf8Lead& lead = leads[byte];
    if (byte < 0x80) {
      lead = {1, static_cast<std::uint8_t>(byte)};
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      lead = {2, static_cast<std::uint8_t>(byte & 0x1F)};
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      lead = {3, static_cast<std::uint8_t>(byte & 0x0F)};
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      lead = {4, static_cast<std::uint8_t>(byte & 0x07)};
    }
  }
  return leads;
}();
inline constexpr char32_t kUtf8Least[5] = {0, 0, 0x80, 0x800, 0x10000};

// The character at `text`, whose bytes end at a NUL at the latest (text[0] is not NUL). A
// well-formed character is the shortest form of a code point up to U+10FFFF that is no
// surrogate; anything else is one broken byte, so the next character starts at the byte after
// it, and no byte past the NUL is read.
Utf8Character decodeUtf8(const char* text);

}  // namespace borvale
