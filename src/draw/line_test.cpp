#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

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
      {"level, end point not set", [](MonoMap& m) { line(m, 0, 0, 5, 0); }, rowOf(0, 0, 4), 4, 0},
      {"a single point draws nothing", [](MonoMap& m) { line(m, 5, 5, 5, 5); }, {}, 100, 50},
      {"running sum stays below row 1",
       [](MonoMap& m) { line(m, 0, 0, 6, 1); },
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}},
       5,
       1},
      {"reversed",
       [](MonoMap& m) { line(m, 6, 1, 0, 0); },
       {{6, 1}, {5, 1}, {4, 1}, {3, 0}, {2, 0}, {1, 0}},
       1,
       0},
      {"exact halves go up",
       [](MonoMap& m) { line(m, 0, 0, 6, 3); },
       {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}},
       5,
       3},
      {"right to left",
       [](MonoMap& m) { line(m, 5, 0, 0, 2); },
       {{5, 0}, {4, 0}, {3, 1}, {2, 1}, {1, 2}},
       1,
       2},
      {"40 pixels", [](MonoMap& m) { line(m, 10, 10, 50, 30); }, shallowDiagonal, 49, 30},
      {"truncation toward zero",
       [](MonoMap& m) { line(m, 0, 0, -3, 1); },
       {{0, 0}, {-1, 1}},
       -1,
       1},
      {"lineTo starts at the last pixel",
       [](MonoMap& m) {
         line(m, 0, 0, 5, 0);
         lineTo(m, 5, 5);
       },
       rowOf(0, 0, 4) + Pixels{{4, 1}, {4, 2}, {5, 3}, {5, 4}}, 5, 4},
      {"lineTo from a wrapped cursor",
       [](MonoMap& m) {
         m.plot(130, 2);
         lineTo(m, 5, 2);
       },
       rowOf(2, 2, 4), 4, 2},
  };
  for (const DrawCase& c : cases) expectDrawing(c);
}

TEST(Runs, LevelAndUpright) {
  const DrawCase cases[] = {
      {"hLine", [](MonoMap& m) { hLine(m, 3, 7, 4); }, rowOf(7, 3, 6), 6, 7},
      {"hLine of 0", [](MonoMap& m) { hLine(m, 3, 7, 0); }, {}, 100, 50},
      {"hLine of -2", [](MonoMap& m) { hLine(m, 3, 7, -2); }, {}, 100, 50},
      {"vLine", [](MonoMap& m) { vLine(m, 3, 7, 4); }, columnOf(3, 7, 10), 3, 10},
      {"vLine of -1", [](MonoMap& m) { vLine(m, 3, 7, -1); }, {}, 100, 50},
      {"hLine across the edge",
       [](MonoMap& m) { hLine(m, 126, 1, 4); },
       {{126, 1}, {127, 1}, {0, 1}, {1, 1}},
       1,
       1},
      {"hLine from the left of the canvas",
       [](MonoMap& m) { hLine(m, -2, 1, 3); },
       {{126, 1}, {127, 1}, {0, 1}},
       0,
       1},
      {"hLine longer than the canvas", [](MonoMap& m) { hLine(m, 5, 1, 300); }, rowOf(1, 0, 127),
       (5 + 299) % 128, 1},
      {"vLine longer than the canvas", [](MonoMap& m) { vLine(m, 2, 60, 70); }, columnOf(2, 0, 62),
       2, (60 + 69) % 63},
      {"hLine whose end leaves 32 bits", [](MonoMap& m) { hLine(m, INT32_MAX - 2, 0, INT32_MAX); },
       rowOf(0, 0, 127), 123, 0},
      {"vLine whose end leaves 32 bits", [](MonoMap& m) { vLine(m, 0, INT32_MAX, INT32_MAX); },
       columnOf(0, 0, 62), 0, 1},
  };
  for (const DrawCase& c : cases) expectDrawing(c);
}

// Runs of the canvas's width or height and one more, from starts anywhere: a run longer than the
// canvas plots each column (or row) once and then its last pixel, which the plain run of plots
// must agree with, the cursor included.
TEST(Runs, OfTheCanvasSizeAndOneMoreMatchTheirPlots) {
  for (const std::int64_t length : {62, 63, 64, 65, 127, 128, 129, 130, 191, 192, 193}) {
    for (const std::int64_t start : {0, 5, 63, 127, -1, -130, 1000000007}) {
      for (const bool row : {true, false}) {
        MonoMap fast;
        MonoMap plain;
        if (row) {
          drawRow(fast, {start, 9}, length);
        } else {
          drawColumn(fast, {9, start}, length);
        }
        for (std::int64_t i = 0; i < length; ++i) {
          plotPixel(plain, row ? Pixel{start + i, 9} : Pixel{9, start + i});
        }
        EXPECT_EQ(canvasBytes(fast), canvasBytes(plain)) << length << " from " << start;
        EXPECT_EQ(fast.cursorX, plain.cursorX) << length << " from " << start << " " << row;
        EXPECT_EQ(fast.cursorY, plain.cursorY) << length << " from " << start << " " << row;
      }
    }
  }
}

TEST(Line, LongerThanThirtyTwoBitsReturnsWithTheRightCursor) {
  // x2 - x1 = 2^31 + 1: more steps than a 32-bit count holds.
  const DrawCase c = {"level", [](MonoMap& m) { line(m, INT32_MIN, 5, 1, 5); }, rowOf(5, 0, 127), 0,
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
    std::fill_n(map->pixels.data(), kPixelBytes, fill);
    map->moveTo(7, 9);
  }
  line(fast, static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1),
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

// Nearly level, nearly upright and nearly diagonal lines (which fill the canvas themselves), and
// lines that go on over a full canvas, against the plain loop.
TEST(Line, NearlyLevelNearlyDiagonalAndOnAFullCanvasMatchThePlainLoop) {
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
  line(level, 0, 0, INT32_MAX, 0);
  EXPECT_EQ(setPixels(level), rowOf(0, 0, 127));
  EXPECT_EQ(level.cursorX, (INT32_MAX - 1) % 128);
  EXPECT_EQ(level.cursorY, 0);

  MonoMap upright;
  line(upright, 0, 0, 0, -INT32_MAX);
  EXPECT_EQ(setPixels(upright), canvasOrder(columnOf(0, 0, 62)));
  // The last position is 0.5 - (2^31 - 2), which truncates to -(2^31 - 3).
  EXPECT_EQ(upright.cursorX, 0);
  EXPECT_EQ(upright.cursorY, -(INT32_MAX - 2) % 63);

  MonoMap diagonal;
  line(diagonal, -INT32_MAX, -INT32_MAX, INT32_MAX, INT32_MAX);
  EXPECT_EQ(setPixels(diagonal).size(), std::size_t{kWidth} * kHeight);  // lcm(128, 63) pixels
  EXPECT_EQ(diagonal.cursorX, (INT32_MAX - 1) % 128);
  EXPECT_EQ(diagonal.cursorY, (INT32_MAX - 1) % 63);
}

// The engine's line from (x1, y1) to (x2, y2), any 64-bit coordinates, gives the canvas, the
// cursor and the last pixel of the plain loop, both drawn on a canvas of `size` whose every
// byte is `fill` (but for the bits right of its last column, which stay clear).
::testing::AssertionResult engineMatchesThePlainLoop(std::int64_t x1, std::int64_t y1,
                                                     std::int64_t x2, std::int64_t y2,
                                                     std::uint8_t fill = 0,
                                                     CanvasSize size = kDefaultCanvas) {
  MonoMap fast(size);
  MonoMap plain(size);
  for (MonoMap* map : {&fast, &plain}) {
    testing_support::fillCanvas(*map, fill);
    map->moveTo(7, 9);
  }
  Pixel last{-1, -1};
  std::pair<std::int64_t, std::int64_t> plainLast{-1, -1};
  const bool drew = drawLine(fast, {x1, y1}, {x2, y2}, &last);
  const bool plainDrew = testing_support::plainLine(plain, x1, y1, x2, y2, &plainLast);
  if (drew == plainDrew && canvasBytes(fast) == canvasBytes(plain) &&
      fast.cursorX == plain.cursorX && fast.cursorY == plain.cursorY &&
      (!drew || (last.x == plainLast.first && last.y == plainLast.second))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "line " << x1 << "," << y1 << " to " << x2 << "," << y2 << ": last pixel " << last.x
         << "," << last.y << ", the plain loop's " << plainLast.first << "," << plainLast.second
         << (canvasBytes(fast) == canvasBytes(plain) ? "" : "; the canvases differ");
}

std::int64_t powerOfTwo(int n) { return std::int64_t{1} << n; }

// Lines whose long side is 2^j: their minor step m / 2^j is a tie in many binades of the sum,
// where ties to even decide the first step. From many starts, in both directions on both axes.
void checkTieSlopes(int fromJ, int toJ, int perJ) {
  std::mt19937_64 random(31 * fromJ + toJ);
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  for (int j = fromJ; j <= toJ; ++j) {
    for (int i = 0; i < perJ; ++i) {
      const std::int64_t major = powerOfTwo(j) * (i % 2 == 0 ? 1 : -1);
      const std::int64_t minor = pick(-powerOfTwo(j), powerOfTwo(j));
      const std::int64_t x1 = pick(-300, 300) + (i % 3 == 0 ? 0 : pick(INT32_MIN, INT32_MAX));
      const std::int64_t y1 = pick(-300, 300) + (i % 3 == 1 ? 0 : pick(INT32_MIN, INT32_MAX));
      const bool xMajor = i % 4 < 2;
      ASSERT_TRUE(engineMatchesThePlainLoop(x1, y1, x1 + (xMajor ? major : minor),
                                            y1 + (xMajor ? minor : major)))
          << "j " << j;
    }
  }
}

TEST(Line, TieSlopesMatchThePlainLoop) { checkTieSlopes(0, 20, 8); }

// Minor sums that start on a power of two or within a few units of either end of a binade, of
// either sign, and lines that cross zero on either axis.
TEST(Line, StartsAtTheEndsOfBinadesAndCrossingsOfZeroMatchThePlainLoop) {
  std::mt19937_64 random(6302);
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  for (int k = 0; k <= 31; ++k) {
    for (const std::int64_t offset : {-2, -1, 0, 1}) {
      for (const std::int64_t sign : {1, -1}) {
        const std::int64_t minor1 = sign * (powerOfTwo(k) + offset);
        const std::int64_t steps = pick(1, 300000);
        const std::int64_t minorDelta = pick(-steps, steps);
        const std::int64_t major1 = pick(-400000, 400000);  // often crossing zero
        const std::int64_t major2 = major1 + (pick(0, 1) ? steps : -steps);
        ASSERT_TRUE(engineMatchesThePlainLoop(major1, minor1, major2, minor1 + minorDelta));
        ASSERT_TRUE(engineMatchesThePlainLoop(minor1, major1, minor1 + minorDelta, major2));
      }
    }
  }
  // Through zero: the minor sum from one side to the other, slowly and fast.
  for (const std::int64_t minor : {-3, -1000, -100000, -299999}) {
    ASSERT_TRUE(engineMatchesThePlainLoop(-5, 1000, 299995, 1000 + minor));
    ASSERT_TRUE(engineMatchesThePlainLoop(-minor / 2, 150000, minor / 2, -150000));
  }
}

// Canvases full but for one pixel, in each of the last eight bytes and in the first: the long
// lines over them must set it, as the plain loop does, however full the rest is.
TEST(Line, OnCanvasesFullButForOnePixelMatchThePlainLoop) {
  const struct {
    std::int64_t x1, y1, x2, y2;
  } lines[] = {
      {-2903, 112, -20752, -9825}, {-460, -8094, 47665, -104733},  {-4501, 194, -9376, -1068},
      {16560, 272, -31267, 38238}, {364, 131485, 188663, -116526}, {0, 0, 200001, 73649},
  };
  for (int byte = kPixelBytes - 8; byte <= kPixelBytes; ++byte) {
    const int at = byte == kPixelBytes ? 0 : byte;  // the last eight bytes, then the first
    for (const int bit : {0, 3, 7}) {
      for (const auto& l : lines) {
        MonoMap fast;
        MonoMap plain;
        for (MonoMap* map : {&fast, &plain}) {
          std::fill_n(map->pixels.data(), kPixelBytes, 0xFF);
          map->pixels[at] = static_cast<std::uint8_t>(0xFF ^ (1u << bit));
        }
        drawLine(fast, {l.x1, l.y1}, {l.x2, l.y2});
        testing_support::plainLine(plain, l.x1, l.y1, l.x2, l.y2);
        ASSERT_EQ(canvasBytes(fast), canvasBytes(plain))
            << "byte " << at << " bit " << bit << ", line " << l.x1 << "," << l.y1 << " to " << l.x2
            << "," << l.y2;
        ASSERT_EQ(fast.cursorX, plain.cursorX);
        ASSERT_EQ(fast.cursorY, plain.cursorY);
      }
    }
  }
}

// The borders of the stretches drawn whole, where a search found the faults that random lines
// miss: nearly upright lines whose chains span exactly one period of the columns; lines across
// the major axis's zero whose first stretch fills every column but one, so that the cover is one
// line short of full when the second stretch comes; and lines whose minor sum crosses 2^e
// within the last period of columns and then lands exactly on a whole pixel, which a sum one
// unit off after the stretch would miss.
TEST(Line, AtTheBordersOfTheStretchesMatchThePlainLoop) {
  const struct {
    std::int64_t x1, y1, x2, y2;
  } lines[] = {
      // a chain spans exactly the 128 columns
      {267, 6437, 102, 23828},
      {907, 702, 778, 9933},
      {319, 3080, 109, -47598},
      {-115, -1998, -341, 41356},
      // the cover full but for one column after the first stretch
      {-19583, 658, 47607, 17087},
      {-9471, 723, 164679, 170994},
      {-16255, 551, 179267, 11162},
      {-18174, 542, 117657, 8548},
      // the sum after the stretch, across 2^e, exact to the unit
      {0, 549755813743, 476, 549755813975},
      {0, 549755813759, 444, 549755813978},
      {0, -549755813511, 527, -549755814028},
      {0, 274877906669, 456, 274877907116},
      {0, 549755813464, 594, 549755814046},
      {0, -137438953164, 555, -137438953712},
  };
  for (const auto& l : lines) {
    EXPECT_TRUE(engineMatchesThePlainLoop(l.x1, l.y1, l.x2, l.y2));
    EXPECT_TRUE(engineMatchesThePlainLoop(l.y1, l.x1, l.y2, l.x2));  // the other axis
  }
}

// Random lines of up to 2^20 steps, long enough for several closed-form stretches each, on
// clear, patterned and full canvases.
TEST(Line, LongRandomLinesMatchThePlainLoop) {
  std::mt19937_64 random(2026);
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  const std::uint8_t fills[] = {0x00, 0x00, 0x81, 0xFF};
  for (int i = 0; i < 200; ++i) {
    const std::int64_t steps = pick(1, powerOfTwo(20));
    const std::int64_t major = i % 2 == 0 ? steps : -steps;
    const std::int64_t minor = i % 5 == 0 ? pick(-8, 8) : pick(-steps, steps);
    const std::int64_t x1 = pick(INT32_MIN, INT32_MAX);
    const std::int64_t y1 = i % 3 == 0 ? pick(-1000, 1000) : pick(INT32_MIN, INT32_MAX);
    const bool xMajor = i % 4 < 2;
    ASSERT_TRUE(engineMatchesThePlainLoop(x1, y1, x1 + (xMajor ? major : minor),
                                          y1 + (xMajor ? minor : major), fills[i % 4]));
  }
}

// Random lines short and long, x-major and y-major, across the edges and far out, on clear,
// patterned and full canvases of `size`, and canvases full but for one pixel in the last byte of
// a row, where a width that is not a multiple of 8 ends.
void checkRandomLinesOn(CanvasSize size, std::mt19937_64& random) {
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  const std::uint8_t fills[] = {0x00, 0x00, 0x81, 0xFF};
  for (int i = 0; i < 400; ++i) {
    const std::int64_t steps = i % 4 == 0   ? pick(1, powerOfTwo(20))
                               : i % 4 == 1 ? pick(1, 4000)
                                            : pick(1, 300);
    const std::int64_t major = i % 2 == 0 ? steps : -steps;
    const std::int64_t minor = i % 5 == 0 ? pick(-8, 8) : pick(-steps, steps);
    const std::int64_t x1 = i % 3 == 0 ? pick(INT32_MIN, INT32_MAX) : pick(-400, 400);
    const std::int64_t y1 = i % 7 < 3 ? pick(-400, 400) : pick(INT32_MIN, INT32_MAX);
    const bool xMajor = i % 8 < 4;
    ASSERT_TRUE(engineMatchesThePlainLoop(x1, y1, x1 + (xMajor ? major : minor),
                                          y1 + (xMajor ? minor : major), fills[i % 4], size))
        << size.width << " x " << size.height;
  }
  // A canvas full but for the last pixel of a row, under long lines through it.
  for (const bool xMajor : {true, false}) {
    MonoMap fast(size);
    testing_support::fillCanvas(fast, 0xFF);
    const PixelPlace hole = fast.placeOf(size.width - 1, size.height / 2);
    fast.pixels[hole.byte] &= static_cast<std::uint8_t>(~hole.mask);
    MonoMap plain = fast;
    const std::int64_t steps = powerOfTwo(19) + 3;
    const Pixel to = xMajor ? Pixel{steps, 1234} : Pixel{777, steps};
    drawLine(fast, {0, 0}, to);
    testing_support::plainLine(plain, 0, 0, to.x, to.y);
    EXPECT_EQ(canvasBytes(fast), canvasBytes(plain)) << size.width << " x " << size.height;
    EXPECT_EQ(fast.cursorX, plain.cursorX);
    EXPECT_EQ(fast.cursorY, plain.cursorY);
  }
}

// On every canvas a calculator has, whose stepping is built with its sizes as constants.
TEST(Line, OnEveryCanvasMatchesThePlainLoop) {
  std::mt19937_64 random(20261225);
  for (const CanvasSize size : kSteppedCanvases) checkRandomLinesOn(size, random);
}

// On canvases of other sizes, stepped through their geometry: a new calculator's, the largest,
// narrow and short ones, widths a multiple of 8 and not, and a single pixel.
TEST(Line, OnACanvasOfAnyOtherSizeMatchesThePlainLoop) {
  std::mt19937_64 random(96);
  const CanvasSize sizes[] = {{96, 64}, kLargestCanvas, {65, 40}, {200, 120}, {64, 128},
                              {17, 9},  {8, 8},         {3, 100}, {1, 1}};
  for (const CanvasSize size : sizes) checkRandomLinesOn(size, random);
}

// Lines whose groups of P steps (P the major axis's canvas lines) move their minor pixel by
// nearly a whole turn of the other axis, or nearly none: every group is one chain that drifts
// by 0 to 2 Q pixels over the stretch, so the covered arcs run from one pixel to all of them,
// through every length between, on every canvas. The minor sums stay in one binade, so that one
// stretch holds the whole drift. On every calculator's canvas and the largest, whose rows only
// the widest masks hold.
TEST(Line, LinesOfOneChainWithEveryDriftMatchThePlainLoop) {
  const std::int64_t far = powerOfTwo(20) + 1000;
  std::vector<CanvasSize> sizes(std::begin(kSteppedCanvases), std::end(kSteppedCanvases));
  sizes.push_back(kLargestCanvas);
  for (const CanvasSize size : sizes) {
    const std::int64_t steps = powerOfTwo(15) + 17;
    for (std::int64_t drift = -2 * size.height - 2; drift <= 2 * size.height + 2; ++drift) {
      // x-major: a turn of the rows (height) for each turn of the columns (width).
      const std::int64_t rise = steps * size.height / size.width + drift;
      ASSERT_TRUE(engineMatchesThePlainLoop(3, far, 3 + steps, far + rise, 0x00, size))
          << size.width << " x " << size.height << ", drift " << drift;
      ASSERT_TRUE(engineMatchesThePlainLoop(-5, -far, -5 - steps, -far - rise, 0x00, size))
          << size.width << " x " << size.height << ", drift " << drift;
    }
    for (std::int64_t drift = -2 * size.width - 2; drift <= 2 * size.width + 2; ++drift) {
      // y-major: nearly upright.
      ASSERT_TRUE(engineMatchesThePlainLoop(far, 11, far + drift, 11 + steps, 0x00, size))
          << size.width << " x " << size.height << ", drift " << drift;
    }
  }
}

// Commands that the searches for slow notes found, their neighbours, and random commands of the
// awkward 32-bit numbers: each line within the bound derived from the engine for its canvas
// (mostLineWorkOn), counted in the engine's own operations, on every calculator's canvas, a
// canvas of another size and the largest. Prints the largest count reached.
TEST(LineWork, HostileCommandsStayWithinTheBoundOnEveryCanvas) {
  struct Command {
    char kind;  // l, a, c
    std::int32_t a, b, c, d;
  };
  std::vector<Command> commands = {
      {'l', -2147483136, -2132803074, 2147483136, 2132803077},
      {'a', -2147483136, -2132803074, 2147483136, 2132803077},
      {'l', 102, 1, -1798739293, -2147482880},
      {'a', -63, INT32_MIN, -2147483590, 946295724},
      {'a', -28, 560788733, 134217728, -2147483614},
      {'l', -2147483645, INT32_MIN, 0, 0},
      {'l', 0, 0, 2147483520, 1056964545},
      {'c', -1216348160, -1073741824, 1073741823, 0},
      {'c', 0, 0, INT32_MAX, 0},
      {'c', -9465243, -1213187815, -16382, 0},
      {'c', 16385, 268435454, -16382, 0},
      {'c', 31, -675456, 16382, 0},
  };
  for (std::size_t i = 0, known = commands.size(); i < known; ++i) {
    for (const std::int32_t by : {-2, -1, 1, 2}) {
      Command moved = commands[i];
      moved.c = static_cast<std::int32_t>(
          std::clamp<std::int64_t>(std::int64_t{moved.c} + by, INT32_MIN, INT32_MAX));
      moved.b = static_cast<std::int32_t>(
          std::clamp<std::int64_t>(std::int64_t{moved.b} - by, INT32_MIN, INT32_MAX));
      commands.push_back(moved);
      commands.push_back({moved.kind, moved.b, moved.a, moved.d, moved.c});  // the other axis
    }
  }
  std::mt19937_64 random(29);
  const std::int64_t awkward[] = {INT32_MIN, INT32_MIN + 1, -1073741824, -65537,        -1,       0,
                                  1,         65536,         1073741823,  INT32_MAX - 1, INT32_MAX};
  const auto number = [&] {
    const std::int64_t base = awkward[random() % std::size(awkward)];
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        base + static_cast<std::int64_t>(random() % 2000) - 1000, INT32_MIN, INT32_MAX));
  };
  for (int i = 0; i < 120; ++i) {
    commands.push_back({"lac"[i % 3], number(), number(), number(), number()});
  }
  std::int64_t largest = 0;
  std::vector<CanvasSize> sizes(std::begin(kSteppedCanvases), std::end(kSteppedCanvases));
  sizes.insert(sizes.end(), {CanvasSize{96, 64}, kLargestCanvas});
  for (const CanvasSize size : sizes) {
    for (const Command& command : commands) {
      MonoMap map(size);
      LineWork work;
      int lines = 1;
      if (command.kind == 'l') {
        line(map, command.a, command.b, command.c, command.d, &work);
      } else if (command.kind == 'a') {
        arrow(map, command.a, command.b, command.c, command.d, &work);
        lines = 3;
      } else {
        circle(map, command.a, command.b, command.c, &work);
        lines = 21;
      }
      largest = std::max(largest, work.total());
      EXPECT_LE(work.total(), lines * mostLineWorkOn(size))
          << command.kind << " " << command.a << " " << command.b << " " << command.c << " "
          << command.d << " on " << size.width << " x " << size.height;
    }
  }
  EXPECT_EQ(kMostLineWork, 114350);  // the figure that line_engine.h gives
  std::printf("the largest count of a command: %lld operations; the bound of a line: %lld\n",
              static_cast<long long>(largest), static_cast<long long>(kMostLineWork));
  EXPECT_GT(largest, 0);
}

// The long lines, each checked against the plain loop, which takes seconds for each: one test
// a line, so that they spread over the cores.
struct LongLineCase {
  std::string name;
  std::int64_t x1, y1, x2, y2;
  std::uint8_t fill = 0x00;
};

std::vector<LongLineCase> longLines() {
  std::vector<LongLineCase> lines = {
      // The notes that once ran for seconds each.
      {"ThirdNumberWrapsToMinusTwoToThe31", 0, 4194305, INT32_MIN, 8388606},
      {"FromMinusTwoToThe31ToTwoToThe31", 1073741823, INT32_MIN, 1073742207, INT32_MAX},
      {"PixelsRepeatEvery128Steps", 0, 0, 2147483520, 1056964545},
      {"ToMinusTwoToThe31", 0, 0, -1764151488, INT32_MIN},
      {"TwoHundredFiftySixMillionSteps", 0, 0, 256000000, 126000000},
      // The slowest line the searches found on the TI-85/86 picture, and its neighbours: an end
      // moved by 1 and by -2, and the same line with its axes swapped.
      {"SlowestFound", -2147483136, -2132803074, 2147483136, 2132803077},
      {"SlowestFoundEndPlusOne", -2147483136, -2132803074, 2147483137, 2132803078},
      {"SlowestFoundEndMinusTwo", -2147483136, -2132803074, 2147483134, 2132803075},
      {"SlowestFoundAxesSwapped", -2132803074, -2147483136, 2132803077, 2147483136},
  };
  // Tie slopes of 2^21 to 2^31 steps, as checkTieSlopes makes them.
  std::mt19937_64 ties(31 * 21 + 31);
  const auto pickTie = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(ties);
  };
  for (int j = 21; j <= 31; ++j) {
    const std::int64_t major = powerOfTwo(j);
    const std::int64_t minor = pickTie(-powerOfTwo(j), powerOfTwo(j));
    const std::int64_t x1 = pickTie(-300, 300);
    const std::int64_t y1 = pickTie(-300, 300) + pickTie(INT32_MIN, INT32_MAX);
    lines.push_back({"TieSlopeOfTwoToThe" + std::to_string(j), x1, y1, x1 + major, y1 + minor});
  }
  // Random lines of 2^26 to 2^31 steps, the last on a full canvas.
  std::mt19937_64 random(31);
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  for (int i = 0; i < 6; ++i) {
    const std::int64_t steps = pick(powerOfTwo(26), powerOfTwo(31));
    const std::int64_t minor = pick(-steps, steps);
    const std::int64_t x1 = pick(INT32_MIN, INT32_MAX);
    const std::int64_t y1 = pick(INT32_MIN, INT32_MAX);
    const bool xMajor = i % 2 == 0;
    lines.push_back({"Random" + std::to_string(i), x1, y1, x1 + (xMajor ? -steps : minor),
                     y1 + (xMajor ? minor : steps), static_cast<std::uint8_t>(i == 5 ? 0xFF : 0)});
  }
  return lines;
}

void PrintTo(const LongLineCase& l, std::ostream* out) {
  *out << l.x1 << " " << l.y1 << " to " << l.x2 << " " << l.y2 << ", fill " << int{l.fill};
}

class LongLine : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLine, MatchesThePlainLoop) {
  const LongLineCase& l = GetParam();
  EXPECT_TRUE(engineMatchesThePlainLoop(l.x1, l.y1, l.x2, l.y2, l.fill));
}

INSTANTIATE_TEST_SUITE_P(Each, LongLine, ::testing::ValuesIn(longLines()),
                         [](const ::testing::TestParamInfo<LongLineCase>& line) {
                           return line.param.name;
                         });

}  // namespace
}  // namespace borvale
