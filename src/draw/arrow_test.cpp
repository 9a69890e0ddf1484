#include "draw/arrow.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "draw/line_engine.h"
#include "pixels.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::canvasBytes;
using testing_support::canvasOrder;
using testing_support::Pixels;
using testing_support::setPixels;

TEST(ArrowGeometry, WorkedExample) {
  double slope, intercept, length, direction;
  lineThrough(10, 10, 50, 30, slope, intercept, length, direction);
  EXPECT_EQ(slope, 0.5);
  EXPECT_EQ(intercept, 5.0);
  EXPECT_EQ(length, 44.721359549995796);
  EXPECT_EQ(direction, 1.0);

  double baseX, baseY;
  pointAlong(10, slope, intercept, direction, length * 0.9, baseX, baseY);
  EXPECT_EQ(baseX, 46.0);
  EXPECT_EQ(baseY, 28.0);

  double p, q;
  perpendicular(baseX, baseY, slope, p, q);
  EXPECT_EQ(p, -2.0);
  EXPECT_EQ(q, 120.0);

  double x, y;
  pointAlong(baseY, p, q, -1.0, 5.0, x, y);
  EXPECT_EQ(x, 43.763932022500214);
  EXPECT_EQ(y, 32.47213595499958);
  pointAlong(baseY, p, q, 1.0, 5.0, x, y);
  EXPECT_EQ(x, 48.236067977499786);
  EXPECT_EQ(y, 23.52786404500042);
}

TEST(ArrowGeometry, DirectionLeadsFromTheFirstPointToTheSecond) {
  const struct {
    double x1, y1, x2, y2, direction;
  } cases[] = {
      {10, 10, 50, 30, 1},
      {50, 30, 10, 10, -1},
      {10, 30, 50, 10, 1},
      {50, 10, 10, 30, -1},
  };
  for (const auto& c : cases) {
    double slope, intercept, length, direction;
    lineThrough(c.x1, c.y1, c.x2, c.y2, slope, intercept, length, direction);
    EXPECT_EQ(direction, c.direction) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(Arrow, WorkedExamplePixels) {
  MonoMap map;
  arrow(map, 10, 10, 50, 30);
  MonoMap shaft;
  line(shaft, 10, 10, 50, 30);
  const Pixels head = {{48, 30}, {47, 31}, {46, 31}, {45, 31}, {44, 32},             // first stroke
                       {49, 29}, {49, 28}, {49, 27}, {48, 26}, {48, 25}, {48, 24}};  // second
  Pixels expected = setPixels(shaft);
  expected.insert(expected.end(), head.begin(), head.end());
  EXPECT_EQ(setPixels(map), canvasOrder(expected));
  EXPECT_EQ(map.cursorX, 49);
  EXPECT_EQ(map.cursorY, 30);
}

// The arrow equals its shaft plus two lines from the tip to the given stroke ends.
void expectArrow(int x1, int y1, int x2, int y2, int tipX, int tipY, std::pair<int, int> firstEnd,
                 std::pair<int, int> secondEnd) {
  MonoMap map;
  arrow(map, x1, y1, x2, y2);
  MonoMap expected;
  line(expected, x1, y1, x2, y2);
  line(expected, tipX, tipY, firstEnd.first, firstEnd.second);
  line(expected, tipX, tipY, secondEnd.first, secondEnd.second);
  EXPECT_EQ(canvasBytes(map), canvasBytes(expected))
      << x1 << "," << y1 << " to " << x2 << "," << y2;
  EXPECT_EQ(map.cursorX, tipX);
  EXPECT_EQ(map.cursorY, tipY);
}

TEST(Arrow, StrokeEndsLandOnOrJustBelowWholeNumbers) {
  expectArrow(50, 30, 10, 10, 11, 11, {11, 16}, {16, 7});
  expectArrow(0, 0, 40, 30, 39, 29, {33, 31}, {39, 23});    // exactly whole
  expectArrow(2, 0, 42, 30, 41, 29, {34, 31}, {40, 23});    // 34.99999999999999, 40.99999999999999
  expectArrow(10, 10, 12, 11, 11, 11, {9, 15}, {14, 6});    // the head is wider than the shaft
  expectArrow(20, 40, 23, 10, 23, 11, {17, 12}, {27, 13});  // steep, slope -10
}

TEST(Arrow, ShiftedArrowEndsJustBelowTheWholeColumn) {
  double slope, intercept, length, direction, baseX, baseY, p, q, x, y;
  lineThrough(2, 0, 42, 30, slope, intercept, length, direction);
  pointAlong(0, slope, intercept, direction, length * 0.9, baseX, baseY);
  perpendicular(baseX, baseY, slope, p, q);
  pointAlong(baseY, p, q, -1.0, 5.0, x, y);
  EXPECT_EQ(x, 34.99999999999999);
  pointAlong(baseY, p, q, 1.0, 5.0, x, y);
  EXPECT_EQ(x, 40.99999999999999);
}

TEST(Arrow, LevelUprightAndPointArrowsHaveNoHead) {
  const struct {
    int x1, y1, x2, y2, cursorX, cursorY;
  } cases[] = {{10, 10, 50, 10, 49, 10}, {10, 10, 10, 50, 10, 49}, {5, 5, 5, 5, 100, 50}};
  for (const auto& c : cases) {
    MonoMap map;
    map.moveTo(100, 50);
    arrow(map, c.x1, c.y1, c.x2, c.y2);
    MonoMap shaft;
    line(shaft, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(canvasBytes(map), canvasBytes(shaft));
    EXPECT_EQ(map.cursorX, c.cursorX);
    EXPECT_EQ(map.cursorY, c.cursorY);
  }
}

// The far ends of the two strokes of the arrow from (x1, y1) to (x2, y2), truncated, the one
// with the smaller x first: the head's geometry as the arrow works it out.
std::array<std::pair<std::int64_t, std::int64_t>, 2> strokeEnds(double x1, double y1, double x2,
                                                                double y2) {
  double slope, intercept, length, direction, baseX, baseY, headSlope, headIntercept;
  lineThrough(x1, y1, x2, y2, slope, intercept, length, direction);
  pointAlong(y1, slope, intercept, direction, length * 0.9, baseX, baseY);
  perpendicular(baseX, baseY, slope, headSlope, headIntercept);
  std::array<std::pair<std::int64_t, std::int64_t>, 2> ends;
  for (int side = 0; side < 2; ++side) {
    double endX, endY;
    pointAlong(baseY, headSlope, headIntercept, side == 0 ? -1.0 : 1.0, 5.0, endX, endY);
    ends[side] = {static_cast<std::int64_t>(endX), static_cast<std::int64_t>(endY)};
  }
  return ends;
}

// The arrow as it was drawn before the strokes started on the unwrapped tip: both strokes from
// the cursor the shaft left. Inside the picture the two agree.
void arrowFromTheCursor(MonoMap& map, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                        std::int32_t y2) {
  line(map, x1, y1, x2, y2);
  const std::int32_t tipX = map.cursorX;
  const std::int32_t tipY = map.cursorY;
  if (x1 != x2 && y1 != y2) {
    for (const auto& [endX, endY] : strokeEnds(x1, y1, x2, y2)) {
      line(map, tipX, tipY, static_cast<std::int32_t>(endX), static_cast<std::int32_t>(endY));
    }
  }
  map.moveTo(tipX, tipY);
}

TEST(Arrow, AnArrowAcrossAnEdgeKeepsItsHeadAtItsTip) {
  MonoMap map;
  arrow(map, 100, 30, 140, 40);  // the tip (139, 40) lands on (11, 40)
  EXPECT_EQ(map.cursorX, 11);
  EXPECT_EQ(map.cursorY, 40);
  for (const auto& [x, y] : testing_support::setPixels(map)) {
    EXPECT_FALSE(x >= 13 && x < 100) << x << "," << y;  // nothing across the picture
  }
  // The strokes run from the unwrapped tip to points beside the unwrapped end.
  MonoMap expected;
  line(expected, 100, 30, 140, 40);
  for (const auto& [endX, endY] : strokeEnds(100, 30, 140, 40)) {
    testing_support::plainLine(expected, 139, 40, endX, endY);
  }
  EXPECT_EQ(canvasBytes(map), canvasBytes(expected));
}

TEST(Arrow, AHugeDiagonalArrowFinishesWithItsHead) {
  MonoMap map;
  arrow(map, 0, 0, 2000000000, 2000000000);
  EXPECT_EQ(testing_support::setPixels(map).size(), std::size_t{kWidth} * kHeight);
  EXPECT_EQ(map.cursorX, 1999999999 % 128);
  EXPECT_EQ(map.cursorY, 1999999999 % 63);
}

// The arrow with its shaft and strokes drawn by the plain loop: the oracle of long and far ones.
void plainArrow(MonoMap& map, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  std::pair<std::int64_t, std::int64_t> tip{};
  const std::int32_t cursorX = map.cursorX, cursorY = map.cursorY;
  const bool shaft = testing_support::plainLine(map, x1, y1, x2, y2, &tip);
  const std::int32_t tipX = shaft ? map.cursorX : cursorX, tipY = shaft ? map.cursorY : cursorY;
  if (x1 != x2 && y1 != y2) {
    for (const auto& [endX, endY] : strokeEnds(x1, y1, x2, y2)) {
      testing_support::plainLine(map, tip.first, tip.second, endX, endY);
    }
  }
  map.moveTo(tipX, tipY);
}

// The arrow from (x1, y1) to (x2, y2) draws the canvas and the cursor of `other`'s form of it,
// on a canvas of `size`.
::testing::AssertionResult drawsAs(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                   std::int32_t y2,
                                   void (*other)(MonoMap&, std::int32_t, std::int32_t, std::int32_t,
                                                 std::int32_t),
                                   CanvasSize size = kDefaultCanvas) {
  MonoMap drawn(size);
  MonoMap expected(size);
  arrow(drawn, x1, y1, x2, y2);
  other(expected, x1, y1, x2, y2);
  if (canvasBytes(drawn) == canvasBytes(expected) && drawn.cursorX == expected.cursorX &&
      drawn.cursorY == expected.cursorY) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << x1 << "," << y1 << " to " << x2 << "," << y2;
}

// Arrows with shafts of up to a million steps, anywhere in 32 bits, their strokes long too.
TEST(Arrow, LongAndFarArrowsMatchTheirPlainForm) {
  std::mt19937 random(2213);
  const auto pick = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  for (int i = 0; i < 60; ++i) {
    const std::int32_t x1 = i % 2 == 0 ? pick(INT32_MIN / 2, INT32_MAX / 2) : pick(-300, 300);
    const std::int32_t y1 = i % 4 < 2 ? pick(INT32_MIN / 2, INT32_MAX / 2) : pick(-300, 300);
    const std::int32_t reach = i % 3 == 0 ? 1000000 : 50000;
    const std::int32_t x2 = x1 + pick(-reach, reach), y2 = y1 + pick(-reach, reach);
    ASSERT_TRUE(drawsAs(x1, y1, x2, y2, plainArrow));
  }
}

// On every canvas a calculator has, arrows across the edges and far out are their plain form.
TEST(Arrow, OnEveryCanvasArrowsMatchTheirPlainForm) {
  std::mt19937 random(2512);
  const auto pick = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  for (const CanvasSize size : kSteppedCanvases) {
    for (int i = 0; i < 100; ++i) {
      const std::int32_t x1 = i % 3 == 0 ? pick(-1000000, 1000000) : pick(-30, size.width + 30);
      const std::int32_t y1 = i % 3 == 1 ? pick(-1000000, 1000000) : pick(-30, size.height + 30);
      const std::int32_t reach = i % 4 == 0 ? 100000 : 300;
      const std::int32_t x2 = x1 + pick(-reach, reach), y2 = y1 + pick(-reach, reach);
      ASSERT_TRUE(drawsAs(x1, y1, x2, y2, plainArrow, size)) << size.width << " x " << size.height;
    }
  }
}

TEST(Arrow, InsideThePictureEveryArrowIsTheOneDrawnFromTheCursor) {
  std::mt19937 random(2212);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int i = 0; i < 2000; ++i) {
    // Ends that keep the shaft and the head (5 pixels about the base) within |x| < 128 and
    // |y| < 63, negative ones included.
    const int x1 = pick(-120, 120), y1 = pick(-55, 55), x2 = pick(-120, 120), y2 = pick(-55, 55);
    ASSERT_TRUE(drawsAs(x1, y1, x2, y2, arrowFromTheCursor));
  }
}

}  // namespace
}  // namespace borvale
