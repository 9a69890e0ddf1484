#include "canvas/mono_map.h"

#include <gtest/gtest.h>

#include <string>

#include "support.h"

namespace borvale {
namespace {

using testing_support::setPixels;
using testing_support::TempDir;
using testing_support::writeFile;
using Pixels = std::vector<std::pair<int, int>>;

TEST(TextRules, CrLfEofAndNul) {
  const struct {
    std::string file;
    std::string text;
  } cases[] = {
      {"", ""},
      {"A\r\nB", "A\nB"},
      {"A\rB", "A\rB"},
      {"A\r", "A\r"},  // a last CR stays
      {"A\x1A"
       "B",
       "A"},                 // 0x1A ends the text
      {"A\r\x1A\n", "A\r"},  // ... even between CR and LF
      {"\r\r\n\n\r\n", "\r\n\n\n"},
      {std::string("A\0B\r\n", 5), std::string("A\0B\n", 4)},  // NUL is stored like any byte
      {"\x80\xff\r\n", "\x80\xff\n"},
  };
  for (const auto& c : cases) {
    std::string data = c.file;
    data.resize(applyTextRules(data.data(), data.size()));
    EXPECT_EQ(data, c.text) << testing::PrintToString(c.file);
  }
}

TEST(MonoMapLoad, KeepsTheFileSizeAndTheRuledText) {
  TempDir dir;
  writeFile(dir / "crlf.txt", "A\r\nB");
  writeFile(dir / "empty.txt", "");
  const MonoMap crlf((dir / "crlf.txt").c_str());
  ASSERT_NE(crlf.getText(), nullptr);
  EXPECT_EQ(crlf.textLength, 4);
  EXPECT_STREQ(crlf.getText(), "A\nB");

  const MonoMap empty((dir / "empty.txt").c_str());
  ASSERT_NE(empty.getText(), nullptr);  // empty, not missing
  EXPECT_EQ(empty.textLength, 0);
  EXPECT_STREQ(empty.getText(), "");
}

TEST(MonoMapLoad, MissingFileOrDirectoryLeavesNoTextAndABlankCanvas) {
  TempDir dir;
  for (const std::string& name : {(dir / "missing.txt").string(), dir.path().string()}) {
    const MonoMap map(name.c_str());
    EXPECT_EQ(map.getText(), nullptr) << name;
    EXPECT_EQ(map.cursorX, 0);
    EXPECT_EQ(map.cursorY, 0);
    EXPECT_TRUE(setPixels(map).empty());
  }
  const MonoMap unnamed(nullptr);
  EXPECT_EQ(unnamed.getText(), nullptr);
  EXPECT_EQ(unnamed.width * unnamed.height, 128 * 63);
  EXPECT_EQ(unnamed.bytesPerRow, 16);
  EXPECT_EQ(unnamed.bitsPerPixel, 1);
}

TEST(MonoMapCursor, MoveToCarriesWholeWidthsIntoTheRows) {
  const struct {
    int x, y, cursorX, cursorY;
  } cases[] = {
      {130, 5, 2, 6},
      {128, 0, 0, 1},
      {128, 62, 0, 0},
      {0, 63, 0, 0},
      {256, 0, 0, 2},
      {300, 100, 44, 39},
      {-1, 5, -1, 5},
      {-130, 5, -2, 4},
      {-128, 0, 0, -1},
      {5, -1, 5, -1},
      {INT32_MAX, INT32_MAX, 127, 1},  // the row sum leaves 32 bits
      {INT32_MIN, INT32_MIN, 0, -3},
  };
  MonoMap map(nullptr);
  for (const auto& c : cases) {
    map.moveTo(c.x, c.y);
    EXPECT_EQ(map.cursorX, c.cursorX) << c.x << "," << c.y;
    EXPECT_EQ(map.cursorY, c.cursorY) << c.x << "," << c.y;
  }
}

TEST(MonoMapPixels, PlotWrapsEachCoordinateOnItsOwn) {
  const struct {
    int x, y;
    int byte;
    std::uint8_t mask;
    int cursorX, cursorY;
  } cases[] = {
      {0, 0, 0, 0x80, 0, 0},
      {8, 1, 17, 0x80, 8, 1},
      {127, 62, 1007, 0x01, 127, 62},
      {130, 5, 80, 0x20, 2, 5},  // moveTo would give (2, 6)
      {3, 63, 0, 0x10, 3, 0},
      {128, 63, 0, 0x80, 0, 0},
      {255, 125, 1007, 0x01, 127, 62},
      // A negative remainder lands on the opposite edge; the cursor keeps its sign.
      {-1, 0, 15, 0x01, -1, 0},
      {0, -1, 992, 0x80, 0, -1},
      {-129, -64, 1007, 0x01, -1, -1},
      {INT32_MIN, INT32_MIN, 16 * 61, 0x80, 0, -2},
  };
  for (const auto& c : cases) {
    MonoMap map(nullptr);
    map.plot(c.x, c.y);
    map.plot(c.x, c.y);  // a second plot changes nothing
    for (int i = 0; i < kPixelBytes; ++i) {
      ASSERT_EQ(map.pixels[i], i == c.byte ? c.mask : 0) << c.x << "," << c.y << " byte " << i;
    }
    EXPECT_EQ(map.cursorX, c.cursorX) << c.x << "," << c.y;
    EXPECT_EQ(map.cursorY, c.cursorY) << c.x << "," << c.y;
  }
}

TEST(MonoMapPixels, TestPixelReturnsTheMaskAndLeavesTheCursor) {
  MonoMap map(nullptr);
  EXPECT_TRUE(setPixels(map).empty());
  map.plot(130, 5);
  map.moveTo(9, 9);
  EXPECT_EQ(map.testPixel(2, 5), 0x20);
  EXPECT_EQ(map.testPixel(130, 68), 0x20);
  EXPECT_EQ(map.testPixel(-126, -58), 0x20);  // the same wrap as plot
  EXPECT_EQ(map.testPixel(3, 5), 0);
  EXPECT_EQ(setPixels(map), (Pixels{{2, 5}}));
  EXPECT_EQ(map.cursorX, 9);
  EXPECT_EQ(map.cursorY, 9);
}

}  // namespace
}  // namespace borvale
