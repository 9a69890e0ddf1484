#pragma once

#include <cstddef>

namespace borvale {

// The text file name that stands for standard input, read to its end like any file.
inline constexpr char kStandardInputName[] = "-";

// Applies the text rules in place to the `size` bytes at `data`: a 0x1A byte ends the text,
// every CR LF pair becomes a single LF, every other byte stays. Returns the length of the result.
std::size_t applyTextRules(char* data, std::size_t size);

}  // namespace borvale
