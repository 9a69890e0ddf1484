#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "pixels.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::canvasOrder;
using testing_support::crop;
using testing_support::Pixels;
using testing_support::setPixels;
using Picture = std::vector<std::string>;

TEST(Box, OutlineWithTheLongerRightEdge) {
  MonoMap map;
  map.box(10, 10, 5, 3);
  EXPECT_EQ(crop(map, 9, 9, 8, 6), (Picture{
                                       "........",
                                       ".######.",
                                       ".#....#.",
                                       ".#....#.",
                                       ".######.",
                                       "........",
                                   }));
  EXPECT_EQ(setPixels(map).size(), 16u);
  EXPECT_EQ(map.cursorX, 15);
  EXPECT_EQ(map.cursorY, 13);
}

TEST(Box, DegenerateAndNegativeSizes) {
  const struct {
    int x, y, width, height;
    Pixels pixels;
    int cursorX, cursorY;
  } cases[] = {
      {10, 10, 0, 3, {{10, 10}, {10, 11}, {10, 12}, {10, 13}}, 10, 13},
      {10, 10, 4, 0, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}, 14, 10},
      {10, 10, -3, 2, {{10, 10}, {10, 11}, {7, 10}, {7, 11}, {7, 12}}, 7, 12},
      {10, 10, -3, -2, {}, 0, 0},
  };
  for (const auto& c : cases) {
    MonoMap map;
    map.box(c.x, c.y, c.width, c.height);
    EXPECT_EQ(setPixels(map), canvasOrder(c.pixels)) << c.width << "x" << c.height;
    EXPECT_EQ(map.cursorX, c.cursorX) << c.width << "x" << c.height;
    EXPECT_EQ(map.cursorY, c.cursorY) << c.width << "x" << c.height;
  }
}

TEST(Box, SizesWhoseSumsLeaveThirtyTwoBits) {
  MonoMap map;
  map.box(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
  EXPECT_EQ(setPixels(map).size(), 128u + 128u + 63u + 63u - 4u);  // two full rows and columns
  // The right edge ends at (x + width, y + height), reduced as plot reduces it.
  EXPECT_EQ(map.cursorX, static_cast<int>((2LL * INT32_MAX) % 128));
  EXPECT_EQ(map.cursorY, static_cast<int>((2LL * INT32_MAX) % 63));
}

TEST(Circle, RadiusZeroIsTheCentre) {
  MonoMap map;
  map.circle(10, 10, 0);
  EXPECT_EQ(setPixels(map), (Pixels{{10, 10}}));
  EXPECT_EQ(map.cursorX, 10);
  EXPECT_EQ(map.cursorY, 10);
}

TEST(Circle, RadiusFiveSidesFromTheCursor) {
  MonoMap map;
  map.circle(30, 30, 5);
  EXPECT_EQ(crop(map, 23, 24, 14, 12),
            (Picture{
                "..............",  // 24
                "......###.....",  // 25
                "...###...#....", "..#.......#...", ".#.........#..", ".#..........#.",
                ".#..........#.",  // 30
                ".#..........#.", "..#........#..", "..##.....##...", "....#####.....",
                "..............",  // 35
            }));
  EXPECT_EQ(setPixels(map).size(), 28u);
  EXPECT_EQ(map.cursorX, 35);
  EXPECT_EQ(map.cursorY, 29);
}

TEST(Circle, LastVertexFallsOnTheFirst) {
  MonoMap map;
  map.circle(64, 31, 20);
  EXPECT_EQ(setPixels(map).size(), 122u);
  EXPECT_NE(map.testPixel(87, 31), 0);
  EXPECT_EQ(map.cursorX, 87);
  EXPECT_EQ(map.cursorY, 30);
}

TEST(Circle, RadiusTwentyFiveFirstColumnDependsOnTheRoundingOfTheSum) {
  // 25 * 1.16 is 28.999999999999996; adding a centre column of 4 or more rounds it up to whole.
  for (int cx = 0; cx < kWidth; ++cx) {
    MonoMap map;
    map.circle(cx, 30, 25);
    EXPECT_EQ(map.testPixel(cx + 29, 30) != 0, cx >= 4) << cx;
  }
}

TEST(Circle, FirstVertexPastTheRightEdgeWrapsAndTheNextSideCrossesThePicture) {
  MonoMap map;
  map.circle(120, 30, 10);  // first vertex (131, 30), plotted at (3, 30)
  EXPECT_NE(map.testPixel(3, 30), 0);
  // That side runs from (3, 30) to (131, 32): through every column, in rows 30 to 32.
  for (int x = 0; x < kWidth; ++x) {
    EXPECT_TRUE(map.testPixel(x, 30) || map.testPixel(x, 31) || map.testPixel(x, 32)) << x;
  }
}

}  // namespace
}  // namespace borvale
