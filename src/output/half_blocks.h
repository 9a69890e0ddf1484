#pragma once

#include <cstdint>
#include <string>

namespace borvale {

class MonoMap;

// The canvas for a terminal: one character for one pixel column and two pixel rows, the upper
// half block, the lower half block, the full block or a space (UTF-8), so that a set pixel is a
// printed half cell. 32 lines of 128 characters, each ending in a line feed; the last line shows
// row 62 in its upper half.
std::string halfBlocks(const MonoMap& picture);

}  // namespace borvale
