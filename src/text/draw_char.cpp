// Character placement: one text byte at the cursor, in cells 4 pixels wide and 5 rows high.
#include "canvas/mono_map.h"
#include "text/font.h"

namespace borvale {
namespace {

constexpr std::int32_t kCellWidth = 4;
constexpr std::int32_t kLineHeight = 5;   // pixel rows from one text line to the next
constexpr std::int32_t kSpaceWidth = 2;   // half a cell
constexpr std::int32_t kLastLineBreakCode = 12;  // codes below 13 (and every byte >= 0x80) break

}  // namespace

void MonoMap::drawChar(int character) {
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  const std::int32_t x = cursorX;
  const std::int32_t y = cursorY;
  if (character <= kLastLineBreakCode) {
    moveTo(0, y + kLineHeight);
    return;
  }
  if (character == ' ') {
    moveTo(x + kSpaceWidth, y);
    return;
  }

  // A cell that would start at column 124 or later goes to the start of the next text line:
  // 31 cells fit on a line, not 32.
  const bool wraps = x + kCellWidth > kWidth - 1;
  const std::int32_t left = wraps ? 0 : x;
  const std::int32_t top = wraps ? y + kLineHeight : y;

  for (std::int32_t k = 0; k < 5; ++k) {
    const std::uint8_t pattern = glyphRow(character, k);
    const std::int32_t row = (top + k) % kHeight;  // a cell below the last row goes on at the top
    if (left >= 0 && row >= 0) {
      // Two ORs per row: the pattern spans at most two bytes, the second never past the row.
      const std::uint16_t span = ROW_SHIFT_TABLE[pattern][left % 8];
      std::uint8_t* const bytes = &pixels[row * kBytesPerRow + left * kBitsPerPixel / 8];
      bytes[0] |= static_cast<std::uint8_t>(span >> 8);
      if (left / 8 + 1 < kBytesPerRow) bytes[1] |= static_cast<std::uint8_t>(span);
    } else {
      // A cursor left above or left of the canvas: each pixel wraps to the opposite edge.
      for (std::int32_t column = 0; column < kCellWidth; ++column) {
        if ((pattern & (0x8 >> column)) == 0) continue;
        const PixelPlace place = placeOf((left + column) % kWidth, row);
        pixels[place.byte] |= place.mask;
      }
    }
  }
  moveTo(left + kCellWidth, top);
}

}  // namespace borvale
