#include <gtest/gtest.h>

#include <functional>

#include "canvas/mono_map.h"
#include "pixels.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::canvasOrder;
using testing_support::Pixels;
using testing_support::setPixels;

struct DrawCase {
  const char* name;
  std::function<void(MonoMap&)> draw;
  Pixels pixels;  // every pixel set, in any order
  int cursorX, cursorY;
};

void expectDrawing(const DrawCase& c) {
  MonoMap map;
  map.moveTo(100, 50);  // where the cursor stays when nothing is plotted
  c.draw(map);
  EXPECT_EQ(setPixels(map), canvasOrder(c.pixels)) << c.name;
  EXPECT_EQ(map.cursorX, c.cursorX) << c.name;
  EXPECT_EQ(map.cursorY, c.cursorY) << c.name;
}

Pixels rowOf(int y, int fromX, int toX) {
  Pixels pixels;
  for (int x = fromX; x <= toX; ++x) pixels.emplace_back(x, y);
  return pixels;
}

Pixels columnOf(int x, int fromY, int toY) {
  Pixels pixels;
  for (int y = fromY; y <= toY; ++y) pixels.emplace_back(x, y);
  return pixels;
}

Pixels operator+(Pixels a, const Pixels& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Line, PixelsAndFinalCursor) {
  Pixels shallowDiagonal = {{10, 10}, {49, 30}};  // line(10, 10, 50, 30): two per row between
  for (int y = 11; y <= 29; ++y)
    shallowDiagonal = shallowDiagonal + Pixels{{2 * y - 11, y}, {2 * y - 10, y}};

  const DrawCase cases[] = {
      {"level, end point not set", [](MonoMap& m) { m.line(0, 0, 5, 0); }, rowOf(0, 0, 4), 4, 0},
      {"a single point draws nothing", [](MonoMap& m) { m.line(5, 5, 5, 5); }, {}, 100, 50},
      {"running sum stays below row 1",
       [](MonoMap& m) { m.line(0, 0, 6, 1); },
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}},
       5,
       1},
      {"reversed",
       [](MonoMap& m) { m.line(6, 1, 0, 0); },
       {{6, 1}, {5, 1}, {4, 1}, {3, 0}, {2, 0}, {1, 0}},
       1,
       0},
      {"exact halves go up",
       [](MonoMap& m) { m.line(0, 0, 6, 3); },
       {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}},
       5,
       3},
      {"right to left",
       [](MonoMap& m) { m.line(5, 0, 0, 2); },
       {{5, 0}, {4, 0}, {3, 1}, {2, 1}, {1, 2}},
       1,
       2},
      {"40 pixels", [](MonoMap& m) { m.line(10, 10, 50, 30); }, shallowDiagonal, 49, 30},
      {"truncation toward zero", [](MonoMap& m) { m.line(0, 0, -3, 1); }, {{0, 0}, {-1, 1}}, -1, 1},
      {"lineTo starts at the last pixel",
       [](MonoMap& m) {
         m.line(0, 0, 5, 0);
         m.lineTo(5, 5);
       },
       rowOf(0, 0, 4) + Pixels{{4, 1}, {4, 2}, {5, 3}, {5, 4}}, 5, 4},
      {"lineTo from a wrapped cursor",
       [](MonoMap& m) {
         m.plot(130, 2);
         m.lineTo(5, 2);
       },
       rowOf(2, 2, 4), 4, 2},
  };
  for (const DrawCase& c : cases) expectDrawing(c);
}

TEST(Runs, LevelAndUpright) {
  const DrawCase cases[] = {
      {"hLine", [](MonoMap& m) { m.hLine(3, 7, 4); }, rowOf(7, 3, 6), 6, 7},
      {"hLine of 0", [](MonoMap& m) { m.hLine(3, 7, 0); }, {}, 100, 50},
      {"hLine of -2", [](MonoMap& m) { m.hLine(3, 7, -2); }, {}, 100, 50},
      {"vLine", [](MonoMap& m) { m.vLine(3, 7, 4); }, columnOf(3, 7, 10), 3, 10},
      {"vLine of -1", [](MonoMap& m) { m.vLine(3, 7, -1); }, {}, 100, 50},
      {"hLine across the edge",
       [](MonoMap& m) { m.hLine(126, 1, 4); },
       {{126, 1}, {127, 1}, {0, 1}, {1, 1}},
       1,
       1},
      {"hLine from the left of the canvas",
       [](MonoMap& m) { m.hLine(-2, 1, 3); },
       {{126, 1}, {127, 1}, {0, 1}},
       0,
       1},
      {"hLine longer than the canvas", [](MonoMap& m) { m.hLine(5, 1, 300); }, rowOf(1, 0, 127),
       (5 + 299) % 128, 1},
      {"vLine longer than the canvas", [](MonoMap& m) { m.vLine(2, 60, 70); }, columnOf(2, 0, 62),
       2, (60 + 69) % 63},
      {"hLine whose end leaves 32 bits", [](MonoMap& m) { m.hLine(INT32_MAX - 2, 0, INT32_MAX); },
       rowOf(0, 0, 127), 123, 0},
      {"vLine whose end leaves 32 bits", [](MonoMap& m) { m.vLine(0, INT32_MAX, INT32_MAX); },
       columnOf(0, 0, 62), 0, 1},
  };
  for (const DrawCase& c : cases) expectDrawing(c);
}

TEST(Line, LongerThanThirtyTwoBitsReturnsWithTheRightCursor) {
  // x2 - x1 = 2^31 + 1: more steps than a 32-bit count holds.
  const DrawCase c = {"level", [](MonoMap& m) { m.line(INT32_MIN, 5, 1, 5); }, rowOf(5, 0, 127), 0,
                      5};
  expectDrawing(c);
}

}  // namespace
}  // namespace borvale
