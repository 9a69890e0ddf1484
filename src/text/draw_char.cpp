// Character placement: one text byte at the cursor, in cells 4 pixels wide and 5 rows high.
#include "text/draw_char.h"

#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "canvas/mono_map.h"
#include "text/font.h"
#include "text/text_layout.h"

namespace borvale {
namespace {

// The pixels of a canvas and its size.
struct Canvas {
  std::uint8_t* pixels;
  CanvasSize size;
};

// The one path from a text byte to its pixels, for drawChar and drawTextRun alike: places
// `character` (a text byte taken as signed) on `canvas` at `cursor` and returns the cursor that
// moveTo leaves after it. It works on a copy of the cursor so that a run of text keeps it in
// registers rather than in the canvas object.
inline Cursor placeChar(Canvas canvas, int character, Cursor cursor) {
  const CanvasSize size = canvas.size;
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  const auto [x, y] = cursor;
  if (character <= kLastLineBreakCode) return cursorAt(0, y + kLineHeight, size);
  if (character == ' ') return cursorAt(x + kSpaceWidth, y, size);

  // A cell that would start within 4 pixels of the last column (at 124 or later on 128 pixels)
  // goes to the start of the next text line.
  const bool wraps = wrapsAtRightEdge(x, size.width);
  const std::int32_t left = wraps ? 0 : x;
  const std::int32_t top = wraps ? y + kLineHeight : y;

  if (left >= 0 && top >= 0) {
    // Two ORs per glyph row: the pattern spans at most two bytes, the second never past the
    // end of the row. A 4-bit pattern placed at most 4 pixels into a byte leaves the second byte
    // alone, so that OR is skipped (it would change nothing).
    const std::int32_t column = left / 8;
    const std::int32_t shift = left % 8;
    const bool spansTwoBytes = shift > 4 && column + 1 < size.bytesPerRow();
    // The cell's rows, each a row's bytes below the one before, but for the rows of a cell that
    // reaches below the last row: they continue at the top (top is at most height - 1 + 5, so
    // one wrap at most).
    std::uint8_t* rowBytes[kGlyphRows];
    for (std::int32_t k = 0; k < kGlyphRows; ++k) {
      const std::int32_t row = top + k < size.height ? top + k : top + k - size.height;
      rowBytes[k] = &canvas.pixels[pixelPlace(left, row, size.bytesPerRow()).byte];
    }
    for (std::int32_t k = 0; k < kGlyphRows; ++k) {
      const std::uint16_t span = ROW_SHIFT_TABLE[glyphRow(character, k)][shift];
      rowBytes[k][0] |= static_cast<std::uint8_t>(span >> 8);
      if (spansTwoBytes) rowBytes[k][1] |= static_cast<std::uint8_t>(span);
    }
    // moveTo(left + 4, top) without its general arithmetic: left + 4 is at most width - 1 and
    // top at most height + 4, so only the row can wrap, and once.
    return {left + kCellWidth, top >= size.height ? top - size.height : top};
  }

  // A cursor left above or left of the canvas: each pixel wraps to the opposite edge.
  for (std::int32_t k = 0; k < kGlyphRows; ++k) {
    const std::uint8_t pattern = glyphRow(character, k);
    for (std::int32_t bit = 0; bit < kCellWidth; ++bit) {
      if ((pattern & (0x8 >> bit)) == 0) continue;
      const PixelPlace place =
          wrappedPlace((left + bit) % size.width, (top + k) % size.height, size);
      canvas.pixels[place.byte] |= place.mask;
    }
  }
  return cursorAt(left + kCellWidth, top, size);
}

Canvas canvasOf(MonoMap& map) { return {map.pixels.data(), map.size()}; }

}  // namespace

void drawChar(MonoMap& map, int character) {
  const Cursor after = placeChar(canvasOf(map), character, {map.cursorX, map.cursorY});
  map.cursorX = after.x;
  map.cursorY = after.y;
}

namespace {

// The run below gathers a text line's glyphs per byte column of the canvas: one 64-bit word per
// column c holds, for each of the five rows k of the line's cells, a 12-bit lane at bit 12 k for
// the columns 8 c to 8 c + 11 (leftmost in the lane's top bit). A glyph at column x lies within
// the lane of x / 8, so it goes in with one shift and one OR of its GLYPH_LANES.
static_assert(kGlyphRows * kLaneBits <= 64);

// What a text byte does, for the run below.
enum class Kind : std::uint8_t { kStop, kLineBreak, kSpace, kGlyph };
struct TextByte {
  Kind kind;
  std::uint8_t advance;  // columns the cursor moves on: 4, 2 for a space, 0
};

constexpr std::array<TextByte, 256> kTextBytes = [] {
  std::array<TextByte, 256> table{};
  for (int code = 0; code < 256; ++code) {
    const int character = static_cast<signed char>(code);
    TextByte& entry = table[code];
    if (code == 0 || code == ':') {
      entry = {Kind::kStop, 0};
    } else if (character <= kLastLineBreakCode) {
      entry = {Kind::kLineBreak, 0};
    } else if (character == ' ') {
      entry = {Kind::kSpace, kSpaceWidth};
    } else {
      entry = {Kind::kGlyph, kCellWidth};
    }
  }
  return table;
}();

// Ors a 64-bit word of pixels, leftmost pixel in the top bit, into the eight bytes at `bytes`,
// whose first byte holds the leftmost pixels.
inline void orWord(std::uint8_t* bytes, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  std::uint64_t stored;
  std::memcpy(&stored, bytes, sizeof stored);
  stored |= word;
  std::memcpy(bytes, &stored, sizeof stored);
}

// placeChar kept out of line, for the rare bytes of a run that take its path.
[[gnu::noinline]] void placeCharApart(Canvas canvas, int character, std::int32_t& x,
                                      std::int32_t& y) {
  const Cursor after = placeChar(canvas, character, {x, y});
  x = after.x;
  y = after.y;
}

// The lanes of a text line: 16 columns of lanes.
using LineLanes = std::uint64_t[kBytesPerRow];

// ORs the text line whose cells start on row `top`, gathered in `columns`, into the default
// canvas: each row of its cells as two 64-pixel words, put together from the lanes of the 16
// columns.
// Unrolled, but in a build that keeps to its size (the web module's, -Oz).
void putLine(std::uint8_t* canvas, std::int32_t top, const LineLanes& columns) {
#ifndef __OPTIMIZE_SIZE__
#pragma GCC unroll 5
#endif
  for (int k = 0; k < kGlyphRows; ++k) {
    std::uint64_t words[2] = {0, 0};  // columns 0 to 63 and 64 to 127, leftmost in the top bit
#ifndef __OPTIMIZE_SIZE__
#pragma GCC unroll 16
#endif
    for (int c = 0; c < kBytesPerRow; ++c) {
      const std::uint64_t lane = (columns[c] >> (kLaneBits * k)) & 0xFFF;
      const int shift = 64 - kLaneBits - 8 * (c % 8);  // of the lane's top bit to column 8 c
      if (shift >= 0) {
        words[c / 8] |= lane << shift;
      } else {  // the lane of the last column of a word: its last four columns are the next's
        words[c / 8] |= lane >> -shift;
        if (c / 8 == 0) words[1] |= lane << (64 + shift);
      }
    }
    const std::int32_t row = top + k < kHeight ? top + k : top + k - kHeight;
    orWord(&canvas[pixelPlace(0, row, kBytesPerRow).byte], words[0]);
    orWord(&canvas[pixelPlace(64, row, kBytesPerRow).byte], words[1]);
  }
}

}  // namespace

// The same placement as drawChar, byte by byte, with the cursor in registers. The glyphs go to
// the lanes of their text line (kLaneBits), one OR each, and reach the canvas when the run ends:
// pixels are only ever set, so the order of the ORs does not matter. A cursor left of or above
// the canvas takes drawChar's path, and so does every byte on a canvas other than the default.
const char* drawTextRun(MonoMap& map, const char* run) {
  const Canvas canvas = canvasOf(map);
  std::int32_t x = map.cursorX;
  std::int32_t y = map.cursorY;
  if (map.size() != kDefaultCanvas) {
    for (; kTextBytes[static_cast<unsigned char>(*run)].kind != Kind::kStop; ++run) {
      placeCharApart(canvas, static_cast<signed char>(*run), x, y);
    }
    map.cursorX = x;
    map.cursorY = y;
    return run;
  }
  // The lanes of every text line the run reaches, by the canvas row its cells start on; a row
  // is cleared when the run first reaches it.
  LineLanes lanes[kHeight];
  std::uint64_t reached = 0;  // bit t: lanes[t] is cleared
  std::uint64_t lines = 0;    // bit t: lanes[t] holds glyphs

  for (;; ++run) {
    const auto code = static_cast<unsigned char>(*run);
    const TextByte& byte = kTextBytes[code];
    if (byte.kind == Kind::kStop) break;
    if (x < 0 || y < 0) {
      placeCharApart(canvas, static_cast<signed char>(*run), x, y);
      continue;
    }
    // The cursor rules without a branch on the kind of byte, which text makes unpredictable:
    // a line break, or a glyph that would start at column 124 or later, starts a new text line.
    const bool glyph = byte.kind == Kind::kGlyph;
    const bool newLine = byte.kind == Kind::kLineBreak || (glyph && wrapsAtRightEdge(x, kWidth));
    const std::int32_t below =
        y + kLineHeight < kHeight ? y + kLineHeight : y + kLineHeight - kHeight;
    const std::int32_t column = newLine ? 0 : x;
    y = newLine ? below : y;
    x = column + byte.advance;
    // Only a space can pass the right edge: one pixel row lower, as moveTo carries it.
    const bool carry = x >= kWidth;
    x = carry ? x - kWidth : x;
    y = carry ? (y + 1 < kHeight ? y + 1 : 0) : y;
    if ((reached >> y & 1) == 0) {
      std::memset(lanes[y], 0, sizeof lanes[y]);
      reached |= std::uint64_t{1} << y;
    }
    lanes[y][column / 8] |= GLYPH_LANES[code] >> (column % 8);  // nothing for other bytes
    lines |= std::uint64_t{glyph} << y;
  }
  for (; lines != 0; lines &= lines - 1) {
    const int top = std::countr_zero(lines);
    putLine(canvas.pixels, top, lanes[top]);
  }
  map.cursorX = x;
  map.cursorY = y;
  return run;
}

}  // namespace borvale
