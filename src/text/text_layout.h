#pragma once

#include <cstdint>

#include "canvas/mono_map.h"

namespace borvale {

// The fonts a note is drawn in: the tiny built-in one, of 3 x 4 glyphs in cells 4 pixels wide on
// lines 5 rows apart (below), and the clear one (clear_font.h).
enum class Font : std::uint8_t { kTiny, kClear };
struct FontName {
  const char* name;  // as --font names it
  Font font;
};
inline constexpr FontName kFonts[] = {{"tiny", Font::kTiny}, {"clear", Font::kClear}};

// How text is laid out on the canvas: in cells 4 pixels wide, text lines 5 pixel rows apart.
inline constexpr std::int32_t kCellWidth = 4;
inline constexpr std::int32_t kGlyphRows = 5;           // rows of a cell, the last one blank
inline constexpr std::int32_t kLineHeight = 5;          // pixel rows from one text line to the next
inline constexpr std::int32_t kSpaceWidth = 2;          // half a cell
inline constexpr std::int32_t kLastLineBreakCode = 12;  // codes below 13 (and bytes >= 0x80) break

// A cell that would start at column `x` of a canvas `width` pixels wide goes to the start of the
// next text line: on 128 pixels 31 cells fit on a line, not 32.
constexpr bool wrapsAtRightEdge(std::int32_t x, std::int32_t width) {
  return x + kCellWidth > width - 1;
}

}  // namespace borvale
