#include "draw/arrow.h"

#include <gtest/gtest.h>

#include "canvas/mono_map.h"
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
  map.arrow(10, 10, 50, 30);
  MonoMap shaft;
  shaft.line(10, 10, 50, 30);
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
  map.arrow(x1, y1, x2, y2);
  MonoMap expected;
  expected.line(x1, y1, x2, y2);
  expected.line(tipX, tipY, firstEnd.first, firstEnd.second);
  expected.line(tipX, tipY, secondEnd.first, secondEnd.second);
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
    map.arrow(c.x1, c.y1, c.x2, c.y2);
    MonoMap shaft;
    shaft.line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(canvasBytes(map), canvasBytes(shaft));
    EXPECT_EQ(map.cursorX, c.cursorX);
    EXPECT_EQ(map.cursorY, c.cursorY);
  }
}

TEST(Arrow, ShaftPastTheEdgeDrawsTheHeadFromTheWrappedTip) {
  MonoMap map;
  map.arrow(100, 10, 140, 30);  // tip (139, 30) wraps to (11, 30)
  EXPECT_EQ(map.cursorX, 11);
  EXPECT_EQ(map.cursorY, 30);
  MonoMap expected;
  expected.line(100, 10, 140, 30);
  expected.line(11, 30, 133, 32);  // the strokes run towards the unwrapped head
  expected.line(11, 30, 138, 23);
  EXPECT_EQ(canvasBytes(map), canvasBytes(expected));
}

}  // namespace
}  // namespace borvale
