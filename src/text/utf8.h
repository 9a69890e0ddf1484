#pragma once

#include <cstdint>

namespace borvale {

// One character of UTF-8 text: its code point and its bytes, or a byte that starts no character.
struct Utf8Character {
  char32_t code;       // the code point; for a broken byte, the byte itself
  std::int32_t bytes;  // 1 to 4
  bool valid;          // false for a byte that is no part of a well-formed character
};

// The character at `text`, whose bytes end at a NUL at the latest (text[0] is not NUL). A
// well-formed character is the shortest form of a code point up to U+10FFFF that is no
// surrogate; anything else is one broken byte, so the next character starts at the byte after
// it, and no byte past the NUL is read.
Utf8Character decodeUtf8(const char* text);

}  // namespace borvale
