#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "draw/circle_directions.h"
#include "draw/drawing.h"
#include "draw/line_engine.h"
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
  box(map, 10, 10, 5, 3);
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
    box(map, c.x, c.y, c.width, c.height);
    EXPECT_EQ(setPixels(map), canvasOrder(c.pixels)) << c.width << "x" << c.height;
    EXPECT_EQ(map.cursorX, c.cursorX) << c.width << "x" << c.height;
    EXPECT_EQ(map.cursorY, c.cursorY) << c.width << "x" << c.height;
  }
}

TEST(Box, SizesWhoseSumsLeaveThirtyTwoBits) {
  MonoMap map;
  box(map, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
  EXPECT_EQ(setPixels(map).size(), 128u + 128u + 63u + 63u - 4u);  // two full rows and columns
  // The right edge ends at (x + width, y + height), reduced as plot reduces it.
  EXPECT_EQ(map.cursorX, static_cast<int>((2LL * INT32_MAX) % 128));
  EXPECT_EQ(map.cursorY, static_cast<int>((2LL * INT32_MAX) % 63));
}

TEST(Circle, RadiusZeroIsTheCentre) {
  MonoMap map;
  circle(map, 10, 10, 0);
  EXPECT_EQ(setPixels(map), (Pixels{{10, 10}}));
  EXPECT_EQ(map.cursorX, 10);
  EXPECT_EQ(map.cursorY, 10);
}

TEST(Circle, RadiusFiveSidesFromTheCursor) {
  MonoMap map;
  circle(map, 30, 30, 5);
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
  circle(map, 64, 31, 20);
  EXPECT_EQ(setPixels(map).size(), 122u);
  EXPECT_NE(map.testPixel(87, 31), 0);
  EXPECT_EQ(map.cursorX, 87);
  EXPECT_EQ(map.cursorY, 30);
}

TEST(Circle, RadiusTwentyFiveFirstColumnDependsOnTheRoundingOfTheSum) {
  // 25 * 1.16 is 28.999999999999996; adding a centre column of 4 or more rounds it up to whole.
  for (int cx = 0; cx < kWidth; ++cx) {
    MonoMap map;
    circle(map, cx, 30, 25);
    EXPECT_EQ(map.testPixel(cx + 29, 30) != 0, cx >= 4) << cx;
  }
}

// The circle as it was drawn before its sides kept their own pen: the first vertex plotted, each
// later one reached with lineTo from the (wrapped) cursor. Inside the picture the two agree.
void circleFromTheCursor(MonoMap& map, std::int32_t cx, std::int32_t cy, std::int32_t radius) {
  const double r = radius;
  bool first = true;
  for (double a = 0.0; a < 6.4; a = a + 0.3) {
    const auto px = static_cast<std::int32_t>(((std::cos(a) * r) * 1.16) + cx);
    const auto py = static_cast<std::int32_t>((std::sin(a) * r) + cy);
    if (first) {
      map.plot(px, py);
      first = false;
    } else {
      lineTo(map, px, py);
    }
  }
}

// Columns (or rows) in which `map` has a pixel, from `from` to `to`.
int pixelsInColumns(const MonoMap& map, int from, int to) {
  int count = 0;
  for (const auto& [x, y] : setPixels(map)) count += x >= from && x <= to;
  return count;
}
int pixelsInRows(const MonoMap& map, int from, int to) {
  int count = 0;
  for (const auto& [x, y] : setPixels(map)) count += y >= from && y <= to;
  return count;
}

TEST(Circle, ACircleAcrossAnEdgeIsCutByItNotDrawnAcrossThePicture) {
  MonoMap right;
  circle(right, 125, 30, 10);  // columns 113 to 136: 113 to 127 and 0 to 8 on the canvas
  EXPECT_EQ(pixelsInColumns(right, 9, 112), 0);
  EXPECT_GT(pixelsInColumns(right, 0, 8), 0);
  EXPECT_GT(pixelsInColumns(right, 113, 127), 0);

  MonoMap past;
  circle(past, 120, 30, 10);  // the first vertex (131, 30) lands on (3, 30)
  EXPECT_NE(past.testPixel(3, 30), 0);
  EXPECT_EQ(pixelsInColumns(past, 4, 107), 0);
  EXPECT_EQ(past.cursorX, 3);  // where plot left the last pixel, (131, 29)
  EXPECT_EQ(past.cursorY, 29);

  MonoMap rows;
  circle(rows, 64, 1, 10);  // rows -9 to 11: 54 to 62 and 0 to 11 on the canvas
  EXPECT_EQ(pixelsInRows(rows, 12, 53), 0);
  EXPECT_GT(pixelsInRows(rows, 54, 62), 0);
}

// True when every pixel of `map` lies within `reachX` columns and `reachY` rows of (cx, cy),
// both counted around the edges.
bool allNear(const MonoMap& map, std::int64_t cx, std::int64_t cy, int reachX, int reachY) {
  const auto distance = [](std::int64_t a, std::int64_t b, std::int64_t period) {
    const std::int64_t d = (((a - b) % period) + period) % period;
    return std::min(d, period - d);
  };
  for (const auto& [x, y] : setPixels(map)) {
    if (distance(x, cx, kWidth) > reachX || distance(y, cy, kHeight) > reachY) return false;
  }
  return true;
}

TEST(Circle, FarCentresDrawOnlyTheirSmallCircleAtOnce) {
  const struct {
    std::int32_t cx, cy, radius;
  } cases[] = {{2000000000, 0, 5}, {-2147483647, 2147483647, 7}, {2147483647, -2147483647, 3}};
  for (const auto& c : cases) {
    MonoMap map;
    circle(map, c.cx, c.cy, c.radius);
    const int reachX = static_cast<int>(c.radius * 1.16) + 2;
    EXPECT_TRUE(allNear(map, c.cx, c.cy, reachX, c.radius + 2)) << c.cx << "," << c.cy;
    EXPECT_GE(setPixels(map).size(), 8u) << c.cx << "," << c.cy;
  }
}

TEST(Circle, InsideThePictureEveryCircleIsTheOneDrawnFromTheCursor) {
  std::mt19937 random(1222);
  for (int i = 0; i < 2000; ++i) {
    const int radius = std::uniform_int_distribution<int>(-40, 40)(random);
    const int reachX = static_cast<int>(std::abs(radius) * 1.16) + 2;
    const int reachY = std::abs(radius) + 2;
    // Centres that keep every pixel within |x| < 128 and |y| < 63, negative ones included.
    const int cx = std::uniform_int_distribution<int>(-127 + reachX, 127 - reachX)(random);
    const int cy = std::uniform_int_distribution<int>(-62 + reachY, 62 - reachY)(random);
    MonoMap drawn;
    MonoMap before;
    circle(drawn, cx, cy, radius);
    circleFromTheCursor(before, cx, cy, radius);
    ASSERT_EQ(testing_support::canvasBytes(drawn), testing_support::canvasBytes(before))
        << cx << "," << cy << " r " << radius;
    ASSERT_EQ(drawn.cursorX, before.cursorX);
    ASSERT_EQ(drawn.cursorY, before.cursorY);
  }
}

// A box's four runs plotted pixel by pixel, as box lays them out.
void plainBox(MonoMap& map, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  for (std::int32_t i = 0; i < w; ++i) map.plot(x + i, y + h);
  for (std::int32_t i = 0; i < w; ++i) map.plot(x + i, y);
  for (std::int32_t j = 0; j < h; ++j) map.plot(x, y + j);
  for (std::int32_t j = 0; j <= h; ++j) map.plot(x + w, y + j);
}

// The circle with its sides drawn by the plain loop, each from the last pixel of the one before
// (before it was wrapped): the oracle of circles whose sides are long or lie far out.
void plainCircle(MonoMap& map, std::int64_t cx, std::int64_t cy, std::int64_t radius) {
  const double r = static_cast<double>(radius);
  std::pair<std::int64_t, std::int64_t> pen{};
  bool first = true;
  for (const Direction& direction : kCircleDirections) {
    const auto px =
        static_cast<std::int64_t>(((direction.cos * r) * 1.16) + static_cast<double>(cx));
    const auto py = static_cast<std::int64_t>((direction.sin * r) + static_cast<double>(cy));
    if (first) {
      map.plot(static_cast<std::int32_t>(px % map.width()),
               static_cast<std::int32_t>(py % map.height()));
      pen = {px, py};
      first = false;
    } else {
      testing_support::plainLine(map, pen.first, pen.second, px, py, &pen);
    }
  }
}

// Circles of every size up to sides of a few hundred thousand steps, centred anywhere in 32 bits.
TEST(Circle, LargeAndFarCirclesMatchTheirPlainForm) {
  std::mt19937 random(1223);
  const auto pick = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  for (int i = 0; i < 60; ++i) {
    const std::int32_t radius = i % 3 == 0 ? pick(-1000000, 1000000) : pick(-50000, 50000);
    const std::int32_t cx = i % 2 == 0 ? pick(INT32_MIN, INT32_MAX) : pick(-300, 300);
    const std::int32_t cy = i % 4 < 2 ? pick(INT32_MIN, INT32_MAX) : pick(-300, 300);
    MonoMap drawn;
    MonoMap plain;
    circle(drawn, cx, cy, radius);
    plainCircle(plain, cx, cy, radius);
    ASSERT_EQ(testing_support::canvasBytes(drawn), testing_support::canvasBytes(plain))
        << cx << "," << cy << " r " << radius;
    ASSERT_EQ(drawn.cursorX, plain.cursorX);
    ASSERT_EQ(drawn.cursorY, plain.cursorY);
  }
}

// On every canvas a calculator has, circles and boxes that cross the edges, and far ones, are
// their plain forms: the sides and runs wrap at that canvas's own width and height.
TEST(Shapes, OnEveryCanvasCirclesAndBoxesAcrossTheEdgesMatchTheirPlainForm) {
  std::mt19937 random(1225);
  const auto pick = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  for (const CanvasSize size : kSteppedCanvases) {
    for (int i = 0; i < 80; ++i) {
      const std::int32_t cx = i % 4 == 0 ? pick(-100000, 100000) : pick(-20, size.width + 20);
      const std::int32_t cy = i % 4 == 1 ? pick(-100000, 100000) : pick(-20, size.height + 20);
      const std::int32_t radius = i % 5 == 0 ? pick(-30000, 30000) : pick(-60, 60);
      MonoMap drawn(size);
      MonoMap plain(size);
      circle(drawn, cx, cy, radius);
      plainCircle(plain, cx, cy, radius);
      ASSERT_EQ(testing_support::canvasBytes(drawn), testing_support::canvasBytes(plain))
          << size.width << " x " << size.height << ": " << cx << "," << cy << " r " << radius;
      ASSERT_EQ(drawn.cursorX, plain.cursorX);
      ASSERT_EQ(drawn.cursorY, plain.cursorY);

      const std::int32_t w = pick(-10, 2 * size.width), h = pick(-10, 2 * size.height);
      MonoMap boxed(size);
      MonoMap plainBoxed(size);
      box(boxed, cx, cy, w, h);
      plainBox(plainBoxed, cx, cy, w, h);
      ASSERT_EQ(testing_support::canvasBytes(boxed), testing_support::canvasBytes(plainBoxed))
          << size.width << " x " << size.height << ": box " << cx << "," << cy << " " << w << " x "
          << h;
      ASSERT_EQ(boxed.cursorX, plainBoxed.cursorX);
      ASSERT_EQ(boxed.cursorY, plainBoxed.cursorY);
    }
  }
}

TEST(Circle, TheVertexDirectionsAreTheLibrarysCosineAndSine) {
  std::size_t i = 0;
  for (double a = 0.0; a < 6.4; a = a + 0.3, ++i) {
    ASSERT_LT(i, std::size(kCircleDirections));
    EXPECT_EQ(kCircleDirections[i].cos, std::cos(a)) << i;
    EXPECT_EQ(kCircleDirections[i].sin, std::sin(a)) << i;
  }
  EXPECT_EQ(i, std::size(kCircleDirections));
}

}  // namespace
}  // namespace borvale
