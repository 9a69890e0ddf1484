/*
 * Checks the cursor and pixel arithmetic of MonoMap on the default 128 x 63 canvas, with tables
 * that run from ordinary points to the ends of the 32-bit range. Moving the cursor and plotting
 * wrap differently, so each has its own table, and the last test reads pixels back through the
 * same wrap that plot uses.
 */
#include "canvas/mono_map.h"

#include <gtest/gtest.h>

#include <string>

#include "support.h"

namespace borvale {
namespace {

using testing_support::setPixels;
using Pixels = std::vector<std::pair<int, int>>;

// For {300, 100}, 300 / 128 carries 2 rows and leaves x = 44, and the row is (100 + 2) % 63 = 39.
// Division truncates, so -130 carries -1 row and leaves -2.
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
  MonoMap map;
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
    // A fresh canvas for each case, since the scan below expects every byte but one to be clear.
    MonoMap map;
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
  MonoMap map;
  EXPECT_TRUE(setPixels(map).empty());
  map.plot(130, 5);
  map.moveTo(9, 9);
  EXPECT_EQ(map.testPixel(2, 5), 0x20);
  // 130 % 128 = 2 and 68 % 63 = 5, so this reads the pixel plotted above.
  EXPECT_EQ(map.testPixel(130, 68), 0x20);
  EXPECT_EQ(map.testPixel(-126, -58), 0x20);  // the same wrap as plot
  EXPECT_EQ(map.testPixel(3, 5), 0);
  EXPECT_EQ(setPixels(map), (Pixels{{2, 5}}));
  EXPECT_EQ(map.cursorX, 9);
  EXPECT_EQ(map.cursorY, 9);
}

}  // namespace
}  // namespace borvale
