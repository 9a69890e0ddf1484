#include "text/clear_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "draw/line_engine.h"
#include "pixels.h"
#include "support.h"
#include "text/clear_font.h"
#include "text/note.h"
#include "text/pages.h"
#include "text/utf8.h"

namespace borvale {
namespace {

using testing_support::canvasBytes;
using testing_support::plainClearText;
using testing_support::utf8Of;

MonoMap clearTextOf(const std::string& bytes, CanvasSize size, MissingGlyphs* missing = nullptr) {
  MonoMap map(size);
  MissingGlyphs unused;
  const char* end = drawClearRun(map, bytes.c_str(), missing != nullptr ? *missing : unused);
  EXPECT_EQ(*end, '\0');
  return map;
}

// The calculators' canvases, and the largest: the colour screens' whole screen (--scale 1).
const std::vector<CanvasSize> kModelCanvases = [] {
  std::vector<CanvasSize> sizes(std::begin(kSteppedCanvases), std::end(kSteppedCanvases));
  sizes.push_back(kLargestCanvas);
  return sizes;
}();

// Words of every length around the right edge, on every model's width: after a word that ends
// 0 to 12 columns before the edge comes a word of 1 to 40 glyphs, then more text.
TEST(ClearText, WordWrapMatchesThePlainRuleOnEveryCanvas) {
  const char32_t letters[] =
      U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
      U"mwMW.,;!|il1αβ√→";
  std::mt19937 random(41);
  for (const CanvasSize size : kModelCanvases) {
    for (int lead = 0; lead < 60; ++lead) {
      for (int length = 1; length <= 40; length += length < 12 ? 1 : 7) {
        std::u32string text;
        for (int k = 0; k < lead; ++k) text += letters[random() % (std::size(letters) - 1)];
        text += U' ';
        for (int k = 0; k < length; ++k) text += letters[random() % (std::size(letters) - 1)];
        text += random() % 3 == 0 ? U"\t" : random() % 2 == 0 ? U"  " : U"\n";
        text += U"more words here";
        const MonoMap fast = clearTextOf(utf8Of(text), size);
        const MonoMap plain = plainClearText(text, size);
        ASSERT_EQ(canvasBytes(fast), canvasBytes(plain))
            << size.width << " x " << size.height << ", lead " << lead << ", length " << length;
        ASSERT_EQ(fast.cursorX, plain.cursorX);
        ASSERT_EQ(fast.cursorY, plain.cursorY);
      }
    }
  }
}

// A space, or two, at every column near the right edge, each followed by words of one and two
// columns ('i' and 'l'), which fit where a space that does not fit leaves the cursor.
TEST(ClearText, SpacesAtEveryColumnNearTheEdge) {
  for (const CanvasSize size : kModelCanvases) {
    for (int column = size.width - 12; column <= size.width + 1; ++column) {
      for (const std::u32string spaces : {U" ", U"  "}) {
        // 'i' moves the cursor on by 2, 'l' by 3: any column from 2 on.
        std::u32string text(static_cast<std::size_t>(column / 2 - (column % 2 == 1 ? 1 : 0)), U'i');
        if (column % 2 == 1) text += U'l';
        text += spaces + U"i" + spaces + U"l" + spaces + U"il\nmore";
        const MonoMap fast = clearTextOf(utf8Of(text), size);
        const MonoMap plain = plainClearText(text, size);
        ASSERT_EQ(canvasBytes(fast), canvasBytes(plain))
            << size.width << " x " << size.height << ", column " << column;
        ASSERT_EQ(fast.cursorX, plain.cursorX);
        ASSERT_EQ(fast.cursorY, plain.cursorY);
      }
    }
  }
}

// Random text of words and spaces, runs of spaces, tabs and line feeds, long enough to wrap
// from the bottom of the canvas to its top several times.
TEST(ClearText, RandomTextMatchesThePlainRuleOnEveryCanvas) {
  const char32_t pieces[] = U"aeiou tnrsl  \t\nmwMW0O1lI|.,:;'\"αωΣ√≤→²₂éÜ€\uFFFD\u2603";
  std::mt19937 random(42);
  for (const CanvasSize size : kModelCanvases) {
    for (int round = 0; round < 40; ++round) {
      std::u32string text;
      const int length = 1 + static_cast<int>(random() % 3000);
      for (int k = 0; k < length; ++k) {
        const char32_t c = pieces[random() % (std::size(pieces) - 1)];
        if (c != U':') text += c;  // a colon is a command
      }
      const MonoMap fast = clearTextOf(utf8Of(text), size);
      const MonoMap plain = plainClearText(text, size);
      ASSERT_EQ(canvasBytes(fast), canvasBytes(plain)) << size.width << " x " << size.height;
      ASSERT_EQ(fast.cursorX, plain.cursorX);
      ASSERT_EQ(fast.cursorY, plain.cursorY);
    }
  }
}

TEST(ClearText, EscapesControlCodesAndTheColon) {
  const CanvasSize size = kDefaultCanvas;
  const struct {
    const char* text;
    std::u32string drawn;  // as the plain rule draws it
    char stop;             // where the run ends
  } cases[] = {
      {"ratio 1\\:2", U"ratio 1:2", '\0'},
      {"a\\\\b", U"a\\b", '\0'},
      {"a\\b", U"a\\b", '\0'},
      {"a\\", U"a\\", '\0'},
      {"x:l 0 0 5 5:", U"x", ':'},
      {"a\\\\:b", U"a\\", ':'},
      {"tab\x01\x02\r\x1b\x7fs", U"tabs", '\0'},  // other control codes take no room
  };
  for (const auto& c : cases) {
    MonoMap map(size);
    MissingGlyphs missing;
    const char* end = drawClearRun(map, c.text, missing);
    EXPECT_EQ(*end, c.stop) << c.text;
    const MonoMap plain = plainClearText(c.drawn, size);
    EXPECT_EQ(canvasBytes(map), canvasBytes(plain)) << c.text;
    EXPECT_EQ(map.cursorX, plain.cursorX) << c.text;
    EXPECT_EQ(missing.count, 0) << c.text;
  }
}

// A character without a glyph and each byte of broken UTF-8 draw the replacement, and are
// counted, the first with its place.
TEST(ClearText, MissingGlyphsDrawTheReplacementAndAreCounted) {
  const std::string text = "ok \xE2\x98\x83 \xC3 \xFF\xFE and \xF0\x9F\x98\x80";
  MissingGlyphs missing;
  const MonoMap map = clearTextOf(text, kDefaultCanvas, &missing);
  EXPECT_EQ(missing.count, 5);  // the snowman, three broken bytes, the face
  EXPECT_EQ(missing.first, text.c_str() + 3);
  EXPECT_EQ(missing.firstCode, 0x2603u);
  EXPECT_FALSE(missing.firstBroken);
  const MonoMap plain = plainClearText(U"ok \uFFFD \uFFFD \uFFFD\uFFFD and \uFFFD", kDefaultCanvas);
  EXPECT_EQ(canvasBytes(map), canvasBytes(plain));
}

// Ten lines of the clear font fill a page of 63 rows; the eleventh starts the next. On each
// canvas the lines a page holds are its height over six, and no line is cut between pages.
TEST(ClearText, PagesHoldWholeLines) {
  for (const CanvasSize size : kModelCanvases) {
    const int perPage = size.height / kClearRows;
    std::string text;
    for (int line = 1; line <= 2 * perPage + 1; ++line)
      text += "line " + std::to_string(line) + "\n";
    const NotePages note = interpretNote(
        text.c_str(), {.paging = true, .mostPages = 99, .canvas = size, .font = Font::kClear});
    ASSERT_EQ(note.pages.size(), 3u) << size.width << " x " << size.height;
    // The first line of each page is at its top: line 1, perPage + 1, 2 perPage + 1.
    for (int page = 0; page < 3; ++page) {
      const std::string first = "line " + std::to_string(page * perPage + 1);
      const MonoMap plain = plainClearText(std::u32string(first.begin(), first.end()), size);
      for (std::int32_t row = 0; row < kClearRows; ++row) {
        for (std::int32_t x = 0; x < size.width; ++x) {
          ASSERT_EQ(note.pages[page].testPixel(x, row) != 0, plain.testPixel(x, row) != 0)
              << size.width << " x " << size.height << " page " << page + 1 << " (" << x << ", "
              << row << ")";
        }
      }
    }
  }
  // 63 rows: lines at rows 0 to 54, ten of them.
  EXPECT_EQ(kDefaultCanvas.height / kClearRows, 10);
}

}  // namespace
}  // namespace borvale
