#include "text/draw_char.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "draw/line_engine.h"
#include "support.h"
#include "text/scanner.h"

namespace borvale {
namespace {

using testing_support::canvasBytes;
using testing_support::crop;
using testing_support::setPixels;
using Picture = std::vector<std::string>;

// The canvas bytes that are not zero, by index.
std::map<int, int> nonZeroBytes(const MonoMap& map) {
  std::map<int, int> bytes;
  for (int i = 0; i < kPixelBytes; ++i) {
    if (map.pixels[i] != 0) bytes[i] = map.pixels[i];
  }
  return bytes;
}

void expectCursor(const MonoMap& map, int x, int y, const std::string& what) {
  EXPECT_EQ(map.cursorX, x) << what;
  EXPECT_EQ(map.cursorY, y) << what;
}

TEST(DrawChar, GlyphRowsGoStraightIntoTheBytes) {
  MonoMap aligned;
  drawChar(aligned, 'a');
  EXPECT_EQ(nonZeroBytes(aligned),
            (std::map<int, int>{{16, 0x20}, {32, 0x50}, {48, 0x70}, {64, 0x50}}));
  expectCursor(aligned, 4, 0, "a at 0");

  MonoMap straddling;
  straddling.moveTo(6, 0);
  drawChar(straddling, 'a');
  EXPECT_EQ(
      nonZeroBytes(straddling),
      (std::map<int, int>{
          {17, 0x80}, {32, 0x01}, {33, 0x40}, {48, 0x01}, {49, 0xC0}, {64, 0x01}, {65, 0x40}}));
  expectCursor(straddling, 10, 0, "a at 6");
}

TEST(DrawChar, CapitalsDrawTheLowercaseGlyphs) {
  for (char capital = 'A'; capital <= 'Z'; ++capital) {
    MonoMap upper;
    MonoMap lower;
    drawChar(upper, capital);
    drawChar(lower, capital - 'A' + 'a');
    EXPECT_EQ(canvasBytes(upper), canvasBytes(lower)) << capital;
    EXPECT_FALSE(setPixels(upper).empty()) << capital;
  }
}

TEST(DrawChar, LineBreaksSpacesAndBlankCells) {
  std::vector<int> lineBreaks;
  for (int code = 1; code <= 12; ++code) lineBreaks.push_back(code);
  for (int code = -128; code <= -1; ++code) lineBreaks.push_back(code);  // bytes 0x80 to 0xFF
  for (const int code : lineBreaks) {
    MonoMap map;
    map.moveTo(40, 60);
    drawChar(map, code);
    expectCursor(map, 0, 2, "line break " + std::to_string(code));  // 65 mod 63
    EXPECT_TRUE(setPixels(map).empty());
  }

  const struct {
    int code, x, cursorX, cursorY;
  } blanks[] =
      {
          {' ', 10, 12, 7},  {' ', 125, 127, 7},
          {' ', 126, 0, 8},  {' ', 127, 1, 8},  // one pixel row lower, not a new text line
          {'\r', 10, 14, 7}, {',', 10, 14, 7},
          {'=', 10, 14, 7},  {'_', 10, 14, 7},
          {127, 10, 14, 7},  {',', 124, 4, 12},  // a blank cell wraps like any glyph
      };
  for (const auto& c : blanks) {
    MonoMap map;
    map.moveTo(c.x, 7);
    drawChar(map, c.code);
    expectCursor(map, c.cursorX, c.cursorY,
                 "code " + std::to_string(c.code) + " at " + std::to_string(c.x));
    EXPECT_TRUE(setPixels(map).empty());
  }
}

TEST(DrawChar, ThirtyOneCellsFitOnATextLine) {
  MonoMap map;
  for (int i = 0; i < 31; ++i) drawChar(map, '*');
  expectCursor(map, 124, 0, "31 cells");
  EXPECT_EQ(crop(map, 120, 1, 8, 1), Picture{".###...."});
  drawChar(map, '*');
  expectCursor(map, 4, 5, "the 32nd wraps");
  EXPECT_EQ(crop(map, 0, 6, 4, 1), Picture{".###"});

  MonoMap late;
  late.moveTo(123, 0);
  drawChar(late, '*');  // columns 123 to 126, no wrap
  EXPECT_EQ(crop(late, 120, 1, 8, 1), Picture{"....###."});
  expectCursor(late, 127, 0, "at 123");
  late.moveTo(124, 20);
  drawChar(late, '*');
  expectCursor(late, 4, 25, "at 124");
}

// On every canvas a text line holds the cells that end before its last column, the next wraps
// to the start of the next text line, and a cell below the last row continues at the top.
TEST(DrawChar, EveryCanvasWrapsAtItsOwnEdges) {
  const struct {
    CanvasSize size;
    int cells;  // on a text line
  } canvases[] = {
      {{128, 63}, 31}, {{95, 63}, 23}, {{159, 77}, 39}, {{239, 103}, 59}, {{132, 82}, 32}};
  ASSERT_EQ(std::size(canvases), std::size(kSteppedCanvases));
  for (const auto& c : canvases) {
    MonoMap map(c.size);
    for (int i = 0; i < c.cells; ++i) drawChar(map, '*');
    expectCursor(map, 4 * c.cells, 0, "a full text line");
    drawChar(map, '*');
    expectCursor(map, 4, 5, "the next cell wraps");
    EXPECT_EQ(crop(map, 0, 6, 4, 1), Picture{".###"});
    // Nothing right of the last column: the bits that pad a row stay clear.
    const int lastBits = c.size.width - 8 * (c.size.bytesPerRow() - 1);
    for (int row = 0; row < c.size.height; ++row) {
      const std::uint8_t last = map.pixels[(row + 1) * c.size.bytesPerRow() - 1];
      EXPECT_EQ(last & (0xFF >> lastBits), 0) << c.size.width << " row " << row;
    }

    MonoMap low(c.size);
    low.moveTo(0, c.size.height - 3);
    drawChar(low, 'e');  // rows 1 to 4 of the cell: ##. #.# ##. ###
    EXPECT_EQ(crop(low, 0, c.size.height - 2, 4, 2), (Picture{".##.", ".#.#"}));
    EXPECT_EQ(crop(low, 0, 0, 4, 2), (Picture{".##.", ".###"}));
    expectCursor(low, 4, c.size.height - 3, "the last rows");
  }
}

TEST(DrawChar, CellsBelowTheLastRowContinueAtTheTop) {
  MonoMap thirteenth;
  thirteenth.moveTo(0, 60);
  drawChar(thirteenth, 'e');  // rows 1 to 4: ##. #.# ##. ###
  EXPECT_EQ(crop(thirteenth, 0, 61, 4, 2), (Picture{".##.", ".#.#"}));
  EXPECT_EQ(crop(thirteenth, 0, 0, 4, 2), (Picture{".##.", ".###"}));
  expectCursor(thirteenth, 4, 60, "row 60");

  MonoMap wrapped;
  wrapped.moveTo(124, 60);
  drawChar(wrapped, 'e');  // the cell goes to row 65 mod 63 = 2
  EXPECT_EQ(crop(wrapped, 0, 3, 4, 4), (Picture{".##.", ".#.#", ".##.", ".###"}));
  EXPECT_EQ(setPixels(wrapped).size(), 9u);
  expectCursor(wrapped, 4, 2, "wrapped from row 60");
}

TEST(DrawChar, TextMergesWithADrawing) {
  MonoMap map;
  hLine(map, 0, 2, 4);
  map.moveTo(0, 0);
  drawChar(map, '-');  // row 2: ###
  EXPECT_EQ(crop(map, 0, 1, 4, 3), (Picture{"....", "####", "...."}));
}

TEST(DrawChar, ANegativeCursorWrapsThePixelsAndKeepsTheSigns) {
  MonoMap map;
  map.moveTo(-2, 5);
  drawChar(map, 'l');  // columns -1, 0, 1 of rows 6 to 9: #.. #.. #.. ###
  EXPECT_EQ(crop(map, 126, 6, 2, 4), (Picture{".#", ".#", ".#", ".#"}));
  EXPECT_EQ(crop(map, 0, 6, 2, 4), (Picture{"..", "..", "..", "##"}));
  expectCursor(map, 2, 5, "from -2");

  MonoMap above;
  above.moveTo(0, -1);
  drawChar(above, 'l');  // rows -1 to 3: the cell's blank row 0 is row 62
  EXPECT_EQ(crop(above, 0, 0, 4, 4), (Picture{".#..", ".#..", ".#..", ".###"}));
  EXPECT_EQ(crop(above, 0, 62, 4, 1), Picture{"...."});
  expectCursor(above, 4, -1, "from row -1");
}

// A run of text placed by the scanner's fast path gives the canvas and the cursor of drawChar
// called byte by byte: random bytes (every one but the colon and NUL, which end a run), from
// cursors all over the canvas, near its edges and outside it, onto a canvas with a drawing.
// The corners where a run's cursor rules differ from the middle: a space that passes the right
// edge carries one row lower, and from the bottom row to the top.
TEST(DrawChar, TextRunsAtTheEdgesMatchDrawChar) {
  const struct {
    int x, y;
    const char* text;
  } cases[] = {
      {126, 62, " a"}, {127, 62, " a"},  {126, 61, " a"}, {127, 0, " a"},   {123, 62, "ab"},
      {124, 62, "a"},  {122, 58, "a a"}, {0, 62, "a\nb"}, {126, 62, "  a"}, {125, 60, "\n a"},
  };
  for (const auto& c : cases) {
    MonoMap run;
    MonoMap byByte;
    run.moveTo(c.x, c.y);
    byByte.moveTo(c.x, c.y);
    Scanner().scanText(run, c.text);
    for (const char* t = c.text; *t != '\0'; ++t) drawChar(byByte, *t);
    EXPECT_EQ(canvasBytes(run), canvasBytes(byByte)) << c.x << "," << c.y << " " << c.text;
    EXPECT_EQ(run.cursorX, byByte.cursorX) << c.x << "," << c.y << " " << c.text;
    EXPECT_EQ(run.cursorY, byByte.cursorY) << c.x << "," << c.y << " " << c.text;
  }
}

// On every canvas the run gives what drawChar gives byte by byte, from cursors anywhere.
TEST(DrawChar, OnEveryCanvasTextRunsMatchDrawChar) {
  std::mt19937 random(251225);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (const CanvasSize size : kSteppedCanvases) {
    for (int i = 0; i < 200; ++i) {
      std::string run;
      const int length = pick(0, 400);
      for (int k = 0; k < length; ++k) {
        int byte = pick(1, 255);
        if (byte == ':') byte = ' ';
        run += static_cast<char>(i % 2 == 0 ? byte : "ab \n"[k % 4]);
      }
      MonoMap fast(size);
      fast.moveTo(pick(-10, size.width + 10), pick(-10, size.height + 10));
      MonoMap plain = fast;
      const char* end = drawTextRun(fast, run.c_str());
      for (const char c : run) drawChar(plain, c);
      ASSERT_EQ(end, run.c_str() + run.size());
      ASSERT_EQ(canvasBytes(fast), canvasBytes(plain)) << size.width << " x " << size.height;
      ASSERT_EQ(fast.cursorX, plain.cursorX);
      ASSERT_EQ(fast.cursorY, plain.cursorY);
    }
  }
}

TEST(DrawChar, TextRunsMatchDrawCharByteByByte) {
  std::mt19937 random(20261222);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::string common = " \n\t\r\x80\xff,=_";
  for (char c = 'a'; c <= 'z'; ++c) common += c;
  for (int i = 0; i < 3000; ++i) {
    std::string text(static_cast<std::size_t>(pick(0, 400)), ' ');
    for (char& c : text) {
      do {
        c = pick(0, 1) ? common[pick(0, static_cast<int>(common.size()) - 1)]
                       : static_cast<char>(pick(1, 255));
      } while (c == ':' || c == '\0');
    }
    const int x = i % 10 == 0 ? pick(-300, -1) : pick(0, 127);
    const int y = i % 10 == 1 ? pick(-100, -1) : pick(0, 62);
    MonoMap run;
    MonoMap byByte;
    for (MonoMap* map : {&run, &byByte}) {
      line(*map, 0, 0, 127, 62);
      map->moveTo(x, y);
    }
    Scanner().scanText(run, text.c_str());
    for (const char c : text) drawChar(byByte, c);
    ASSERT_EQ(canvasBytes(run), canvasBytes(byByte)) << x << "," << y << " " << text;
    ASSERT_EQ(run.cursorX, byByte.cursorX) << x << "," << y << " " << text;
    ASSERT_EQ(run.cursorY, byByte.cursorY) << x << "," << y << " " << text;
  }
}

}  // namespace
}  // namespace borvale
