// Character placement: one text byte at the cursor, in cells 4 pixels wide and 5 rows high.
#include <span>

#include "canvas/mono_map.h"
#include "text/font.h"

namespace borvale {
namespace {

constexpr std::int32_t kCellWidth = 4;
constexpr std::int32_t kGlyphRows = 5;
constexpr std::int32_t kLineHeight = 5;          // pixel rows from one text line to the next
constexpr std::int32_t kSpaceWidth = 2;          // half a cell
constexpr std::int32_t kLastLineBreakCode = 12;  // codes below 13 (and every byte >= 0x80) break

using Canvas = std::span<std::uint8_t, kPixelBytes>;

// The one path from a text byte to its pixels, for drawChar and drawTextRun alike: places
// `character` (a text byte taken as signed) on `canvas` at `cursor` and returns the cursor that
// moveTo leaves after it. It works on a copy of the cursor so that a run of text keeps it in
// registers rather than in the canvas object.
inline Cursor placeChar(Canvas canvas, int character, Cursor cursor) {
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  const auto [x, y] = cursor;
  if (character <= kLastLineBreakCode) return cursorAt(0, y + kLineHeight);
  if (character == ' ') return cursorAt(x + kSpaceWidth, y);

  // A cell that would start at column 124 or later goes to the start of the next text line:
  // 31 cells fit on a line, not 32.
  const bool wraps = x + kCellWidth > kWidth - 1;
  const std::int32_t left = wraps ? 0 : x;
  const std::int32_t top = wraps ? y + kLineHeight : y;

  if (left >= 0 && top >= 0) {
    // Two ORs per glyph row: the pattern spans at most two bytes, the second never past the
    // end of the row. A 4-bit pattern placed at most 4 pixels into a byte leaves the second byte
    // alone, so that OR is skipped (it would change nothing).
    const std::int32_t column = left / 8;
    const std::int32_t shift = left % 8;
    const bool spansTwoBytes = shift > 4 && column + 1 < kBytesPerRow;
    // The cell's rows, each 16 bytes below the one before, but for the rows of a cell that reaches
    // below the last row: they continue at the top (top is at most 62 + 5, so one wrap at most).
    std::uint8_t* rowBytes[kGlyphRows];
    for (std::int32_t k = 0; k < kGlyphRows; ++k) {
      const std::int32_t row = top + k < kHeight ? top + k : top + k - kHeight;
      rowBytes[k] = &canvas[row * kBytesPerRow + column];
    }
    for (std::int32_t k = 0; k < kGlyphRows; ++k) {
      const std::uint16_t span = ROW_SHIFT_TABLE[glyphRow(character, k)][shift];
      rowBytes[k][0] |= static_cast<std::uint8_t>(span >> 8);
      if (spansTwoBytes) rowBytes[k][1] |= static_cast<std::uint8_t>(span);
    }
    // moveTo(left + 4, top) without its general arithmetic: left + 4 is at most 127 and top
    // at most 67, so only the row can wrap, and once.
    return {left + kCellWidth, top >= kHeight ? top - kHeight : top};
  }

  // A cursor left above or left of the canvas: each pixel wraps to the opposite edge.
  for (std::int32_t k = 0; k < kGlyphRows; ++k) {
    const std::uint8_t pattern = glyphRow(character, k);
    for (std::int32_t bit = 0; bit < kCellWidth; ++bit) {
      if ((pattern & (0x8 >> bit)) == 0) continue;
      const PixelPlace place = placeOf((left + bit) % kWidth, (top + k) % kHeight);
      canvas[place.byte] |= place.mask;
    }
  }
  return cursorAt(left + kCellWidth, top);
}

}  // namespace

void MonoMap::drawChar(int character) {
  const Cursor after = placeChar(Canvas(pixels.get(), kPixelBytes), character, {cursorX, cursorY});
  cursorX = after.x;
  cursorY = after.y;
}

const char* MonoMap::drawTextRun(const char* run) {
  const Canvas canvas(pixels.get(), kPixelBytes);
  Cursor cursor = {cursorX, cursorY};
  for (; *run != '\0' && *run != ':'; ++run) {
    cursor = placeChar(canvas, static_cast<signed char>(*run), cursor);
  }
  cursorX = cursor.x;
  cursorY = cursor.y;
  return run;
}

}  // namespace borvale
