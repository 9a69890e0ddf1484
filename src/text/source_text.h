#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace borvale {

// Longest text a note may have: its length is a signed 32-bit count.
inline constexpr std::size_t kMaxTextLength = INT32_MAX - 1;

// Applies the text rules in place to the `size` bytes at `data`: a 0x1A byte ends the text,
// every CR LF pair becomes a single LF, every other byte stays. Returns the length of the result.
std::size_t applyTextRules(char* data, std::size_t size);

// A note's text as the scanner reads it: the bytes after the text rules, NUL-terminated, so that
// a NUL in the bytes ends the text too.
class SourceText {
 public:
  // The `size` bytes at `bytes` (at most kMaxTextLength), as loading a file of them gives them.
  static SourceText fromBytes(const char* bytes, std::size_t size);
  // Takes the `size` bytes at the start of `buffer`, which has room for one byte more, and
  // applies the rules to them in place.
  static SourceText adopt(std::unique_ptr<char[]> buffer, std::size_t size);

  const char* getText() const { return text.get(); }

  std::unique_ptr<char[]> text;  // the bytes after the rules, NUL-terminated
};

}  // namespace borvale
