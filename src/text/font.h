#pragma once

#include <array>
#include <cstdint>

namespace borvale {

// The built-in font: for every character code, the patterns of the five pixel rows of its cell,
// top row first. In a pattern bit 3 is the cell's leftmost column and bit 0 its rightmost; every
// glyph leaves row 0 and column 0 blank, so its shape is at most 3 x 4 pixels.
using GlyphRows = std::array<std::int32_t, 5>;
extern const std::array<GlyphRows, 256> FONT_ROWS;

// ROW_SHIFT_TABLE[p][s]: the 4-bit pattern p placed s pixels into a 16-pixel span whose most
// significant bit is the leftmost pixel, that is (p << 12) >> s.
extern const std::array<std::array<std::uint16_t, 16>, 16> ROW_SHIFT_TABLE;

// For a run of text: for every byte, the rows of the glyph it draws (capitals as lowercase), row
// k in the 12-bit lane at bit 12 k, its pattern in the lane's top four bits; 0 for a byte that
// draws nothing.
inline constexpr int kLaneBits = 12;
extern const std::array<std::uint64_t, 256> GLYPH_LANES;

// The low 8 bits of FONT_ROWS[character][row]; character 0 to 255, row 0 to 4.
inline std::uint8_t glyphRow(int character, int row) {
  return static_cast<std::uint8_t>(FONT_ROWS[character][row]);
}

}  // namespace borvale
