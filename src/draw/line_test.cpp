#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "canvas/mono_map.h"
#include "pixels.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::canvasBytes;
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

// line() from (x1, y1) to (x2, y2) gives the canvas and the cursor of the plain loop, both drawn
// on a canvas of `fill` bytes with the cursor at (7, 9).
::testing::AssertionResult sameAsThePlainLoop(std::int64_t x1, std::int64_t y1, std::int64_t x2,
                                              std::int64_t y2, std::uint8_t fill) {
  MonoMap fast;
  MonoMap plain;
  for (MonoMap* map : {&fast, &plain}) {
    std::fill_n(map->pixels.get(), kPixelBytes, fill);
    map->moveTo(7, 9);
  }
  fast.line(static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1),
            static_cast<std::int32_t>(x2), static_cast<std::int32_t>(y2));
  testing_support::plainLine(plain, x1, y1, x2, y2);
  if (canvasBytes(fast) == canvasBytes(plain) && fast.cursorX == plain.cursorX &&
      fast.cursorY == plain.cursorY) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "line " << x1 << "," << y1 << " to " << x2 << "," << y2 << ": cursor " << fast.cursorX
         << "," << fast.cursorY << ", the plain loop's " << plain.cursorX << "," << plain.cursorY
         << (canvasBytes(fast) == canvasBytes(plain) ? "" : "; the canvases differ");
}

// Random lines drawn by line() and by the plain loop give the same canvas and cursor, for every
// kind of line: exact ones (level, upright, diagonal) and stepped ones, short and long, near the
// ends of 32 bits, negative, crossing zero and wrapping many times.
TEST(Line, FastPathsMatchThePlainLoop) {
  std::mt19937_64 random(20261222);
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  const std::int64_t origins[] = {0, -64, 1000, -1000000, INT32_MAX - 40000, INT32_MIN + 40000};
  for (int i = 0; i < 3000; ++i) {
    const std::int64_t x1 = origins[i % 6] + pick(-300, 300);
    const std::int64_t y1 = origins[(i / 6) % 6] + pick(-300, 300);
    const std::int64_t length = i % 10 == 0 ? pick(0, 30000) : pick(0, 400);
    std::int64_t dx = pick(-length, length);
    std::int64_t dy = pick(-length, length);
    switch (i % 4) {
      case 0:
        dy = 0;
        break;  // level
      case 1:
        dx = 0;
        break;  // upright
      case 2:
        dy = pick(0, 1) ? dx : -dx;
        break;  // diagonal
      default:
        break;  // stepped
    }
    const auto x2 =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(x1 + dx, INT32_MIN, INT32_MAX));
    const auto y2 =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(y1 + dy, INT32_MIN, INT32_MAX));
    ASSERT_TRUE(sameAsThePlainLoop(x1, y1, x2, y2, 0x00));
  }
}

// The two faster ways of stepped lines against the plain loop: nearly level and nearly upright
// lines, whose runs in one row or column are skipped, and lines that go on over a full canvas
// (nearly diagonal ones fill it themselves), whose last pixel is found without drawing the rest.
TEST(Line, RunSkippingAndFullCanvasJumpsMatchThePlainLoop) {
  std::mt19937_64 random(1222);
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  const std::int64_t origins[] = {0, -100000, 5, INT32_MAX - 300000, INT32_MIN + 300000};
  for (int i = 0; i < 600; ++i) {
    const std::int64_t x1 = origins[i % 5] + pick(-200, 200);
    const std::int64_t y1 = origins[(i / 5) % 5] + pick(-200, 200);
    const std::int64_t length = pick(1, 250000) * (pick(0, 1) ? 1 : -1);
    std::int64_t major = length;
    std::int64_t minor = 0;
    const bool full = i % 3 == 2;
    switch (i % 3) {
      case 0:
        minor = pick(-std::llabs(length) / 200, std::llabs(length) / 200);
        break;  // runs
      case 1:
        minor = length + pick(-40, 40) * (pick(0, 1) ? 1 : -1);
        break;  // nearly diagonal
      default:
        minor = pick(-std::llabs(length), std::llabs(length));
        break;  // any, canvas full
    }
    if (std::llabs(minor) > std::llabs(major)) std::swap(major, minor);
    const bool xMajor = pick(0, 1) == 1;
    const std::int64_t x2 = x1 + (xMajor ? major : minor);
    const std::int64_t y2 = y1 + (xMajor ? minor : major);
    ASSERT_TRUE(sameAsThePlainLoop(x1, y1, x2, y2, full ? 0xFF : 0x00));
  }
}

// Lines of two thousand million steps, as the plain loop would draw them: every pixel of a row,
// a column or a diagonal's whole cycle, and the cursor on the last of them.
TEST(Line, HugeExactLinesCoverWhatTheyCanAndEndOnTheirLastPixel) {
  MonoMap level;
  level.line(0, 0, INT32_MAX, 0);
  EXPECT_EQ(setPixels(level), rowOf(0, 0, 127));
  EXPECT_EQ(level.cursorX, (INT32_MAX - 1) % 128);
  EXPECT_EQ(level.cursorY, 0);

  MonoMap upright;
  upright.line(0, 0, 0, -INT32_MAX);
  EXPECT_EQ(setPixels(upright), canvasOrder(columnOf(0, 0, 62)));
  // The last position is 0.5 - (2^31 - 2), which truncates to -(2^31 - 3).
  EXPECT_EQ(upright.cursorX, 0);
  EXPECT_EQ(upright.cursorY, -(INT32_MAX - 2) % 63);

  MonoMap diagonal;
  diagonal.line(-INT32_MAX, -INT32_MAX, INT32_MAX, INT32_MAX);
  EXPECT_EQ(setPixels(diagonal).size(), std::size_t{kWidth} * kHeight);  // lcm(128, 63) pixels
  EXPECT_EQ(diagonal.cursorX, (INT32_MAX - 1) % 128);
  EXPECT_EQ(diagonal.cursorY, (INT32_MAX - 1) % 63);
}

}  // namespace
}  // namespace borvale
