#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace borvale {

// The clear font: glyphs of one to five columns and six rows, each followed by one blank column,
// on text lines six rows apart. Capitals and digits stand on rows 0 to 4, small letters on rows
// 1 to 4 with their ascenders from row 0, and the descenders of g, j, p, q and y in row 5. It
// draws every printable ASCII character and the Greek letters, mathematical signs, arrows,
// superscripts, subscripts and accented letters that notes use; any other character draws the
// replacement glyph, a box.
inline constexpr int kClearRows = 6;            // rows of a glyph, and of a text line
inline constexpr int kClearMostWidth = 5;       // the widest glyph's columns
inline constexpr std::int32_t kClearSpace = 3;  // columns a space moves on: two and the blank
inline constexpr std::int32_t kClearTab = 16;   // a tab moves on to the next multiple of this

struct ClearGlyph {
  char32_t code;                              // the character it draws
  std::uint8_t width;                         // its columns, 1 to kClearMostWidth
  std::uint8_t top;                           // its first row with a pixel
  std::uint8_t bottom;                        // one past its last row with a pixel
  std::array<std::uint8_t, kClearRows> rows;  // each row's pixels, the leftmost at bit 0x80
};

// A glyph's pixels by columns: byte c column c's pixels, row k at bit k.
constexpr std::uint64_t clearColumnsOf(const ClearGlyph& glyph) {
  std::uint64_t columns = 0;
  for (std::size_t row = 0; row < kClearRows; ++row) {
    for (std::size_t column = 0; column < glyph.width; ++column) {
      if ((glyph.rows[row] & (0x80u >> column)) != 0) {
        columns |= std::uint64_t{1} << (8 * column + row);
      }
    }
  }
  return columns;
}

// Every glyph of the font, by ascending code point; the replacement (U+FFFD) among them.
std::span<const ClearGlyph> clearGlyphs();

// The glyph of `code`, or null when the font has none.
const ClearGlyph* findClearGlyph(char32_t code);

// The glyphs of the ASCII characters by code, null for those without one (the space and the
// control codes): findClearGlyph's answers, for text that is mostly ASCII.
extern const std::array<const ClearGlyph*, 128> kClearAsciiGlyphs;

// The glyph drawn for a character without one of its own, and for each byte of a broken
// UTF-8 sequence.
const ClearGlyph& clearReplacementGlyph();

}  // namespace borvale
