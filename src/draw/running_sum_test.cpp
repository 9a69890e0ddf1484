#include "draw/running_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace borvale {
namespace {

// The progression from v is the plain sums bit for bit, for `checked` steps at most; false
// after the first step that differs.
::testing::AssertionResult matchesThePlainSums(double v, double s, std::int64_t checked) {
  Progression p;
  if (!progressionFrom(v, s, p)) return ::testing::AssertionSuccess();
  const double sign = v < 0 ? -1.0 : 1.0;
  double sum = v;
  for (std::int64_t j = 0; j <= std::min(p.length, checked); ++j) {
    if (valueAt(p, j, sign) != sum) {
      return ::testing::AssertionFailure() << std::hexfloat << v << " + " << s << ", step " << j
                                           << ": " << valueAt(p, j, sign) << " for " << sum;
    }
    sum = sum + s;
  }
  return ::testing::AssertionSuccess();
}

// Starts of every kind (anywhere, on a power of two, a few units from either end of a binade,
// both signs) with steps of every kind (random quotients, and ties: slopes m / 2^j).
TEST(RunningSum, ProgressionsAreThePlainSumsBitForBit) {
  std::mt19937_64 random(20261222);
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  const std::int64_t scales[] = {3, 1000, 1 << 20, INT32_MAX, std::int64_t{1} << 33};
  int progressions = 0;
  for (int i = 0; i < 6000; ++i) {
    double v = static_cast<double>(pick(-scales[i % 5], scales[i % 5])) + 0.5;
    if (i % 3 == 1) {  // on a power of two, or a few units beside one
      const double power = std::ldexp(1.0, static_cast<int>(pick(-3, 33)));
      v = std::nextafter(power, pick(0, 1) ? 0.0 : INFINITY);
      for (std::int64_t n = pick(0, 4); n > 0; --n)
        v = std::nextafter(v, pick(0, 1) ? 0.0 : INFINITY);
      if (pick(0, 1)) v = -v;
    }
    double s;
    if (i % 2 == 0) {  // a tie: m / 2^j
      const int j = static_cast<int>(pick(0, 31));
      const std::int64_t m = pick(-(std::int64_t{1} << j), std::int64_t{1} << j);
      s = std::ldexp(static_cast<double>(m), -j);
    } else {
      const std::int64_t steps = pick(1, std::int64_t{1} << 32);
      s = static_cast<double>(pick(-steps, steps)) / static_cast<double>(steps);
    }
    Progression p;
    if (progressionFrom(v, s, p)) ++progressions;
    ASSERT_TRUE(matchesThePlainSums(v, s, 5000));
  }
  EXPECT_GT(progressions, 4000);  // most starts have one
}

// Where there is none, a plain step leads to a start that has one, or into another binade: no
// start is refused for long, so that no line falls back to stepping.
TEST(RunningSum, RefusalsLastOneStepInEachBinade) {
  struct Case {
    double v, s;
  };
  const Case cases[] = {
      {2147483648.5 + 0x1p-21, 0x1p-22},  // a tie from an odd significand
      {0x1p-40, 0.75},                    // each step leaves its binade, up to 2.25
      {4.0, -0.25},                       // on a power of two, shrinking: the binade below
      {4.0 - 0x1p-50, 0x1p-51},           // the last unit of a binade
      {-(8.0 + 0x1p-49), 0x1p-49},        // the first unit of one, shrinking
      {0.5, -0.5},                        // through zero
  };
  for (const auto& [v, s] : cases) {
    double sum = v;
    int refusedHere = 0;
    Progression p;
    for (int step = 0; !progressionFrom(sum, s, p); ++step) {
      ASSERT_LT(step, 100) << v << " + " << s;
      const double next = sum + s;
      refusedHere = std::ilogb(next) == std::ilogb(sum) ? refusedHere + 1 : 0;
      ASSERT_LT(refusedHere, 2) << v << " + " << s << " at " << sum;
      sum = next;
    }
    EXPECT_TRUE(matchesThePlainSums(sum, s, 100000)) << v << " + " << s;
  }
}

TEST(RunningSum, TiesAndPowersOfTwo) {
  Progression p;
  EXPECT_FALSE(progressionFrom(0.0, 0.5, p));
  // 2^31 + 0.5 + 2^-21 has units of 2^-21 and an odd significand: a step of 2^-22 is a tie,
  // which rounds the first sum up to the even 2^31 + 0.5 + 2^-20, and every later one down.
  EXPECT_FALSE(progressionFrom(2147483648.5 + 0x1p-21, 0x1p-22, p));
  ASSERT_TRUE(progressionFrom(2147483648.5 + 0x1p-20, 0x1p-22, p));
  EXPECT_EQ(p.step, 0);
  EXPECT_EQ(p.length, INT64_MAX);
  EXPECT_TRUE(matchesThePlainSums(2147483648.5 + 0x1p-20, 0x1p-22, 1000));
  // Three halves of a unit from an even significand: every step is two units.
  ASSERT_TRUE(progressionFrom(2147483648.5, 3 * 0x1p-22, p));
  EXPECT_EQ(p.step, 2);
  EXPECT_TRUE(matchesThePlainSums(2147483648.5, 3 * 0x1p-22, 100000));
  // A quarter unit rounds away: the sum stays where it is.
  ASSERT_TRUE(progressionFrom(2147483648.5, 0x1p-23, p));
  EXPECT_EQ(p.step, 0);
  EXPECT_EQ(valueAt(p, 1000000, 1.0), 2147483648.5);
  // Exactly on 4, a step of -2^-52 is a whole unit of the binade below, half of the one above.
  ASSERT_TRUE(progressionFrom(4.0, -0x1p-51, p));
  EXPECT_EQ(p.shift, 51);
  EXPECT_EQ(p.step, -1);
  EXPECT_TRUE(matchesThePlainSums(4.0, -0x1p-51, 1000));
  // Exactly on 4, growing by a third of a unit: it stays on 4 for ever.
  ASSERT_TRUE(progressionFrom(4.0, 0x1p-50 / 3, p));
  EXPECT_EQ(p.step, 0);
}

// A shrinking progression ends a unit above the binade's lower end, 2^52 units: below it the
// sums round to the finer spacing of the binade below, so no sum of the progression may reach
// it. Starts a few units above a power of two, shrinking by steps of one to three units and a
// fraction, checked to the progression's last sum.
TEST(RunningSum, ShrinkingProgressionsStopAboveTheBinadesLowerEnd) {
  int checked = 0;
  for (const int e : {-1, 0, 1, 10, 30, 39}) {
    const double unit = std::ldexp(1.0, e - 52);
    for (int units = 1; units <= 12; ++units) {
      for (const double sigma : {1.3, 1.5, 1.7, 2.25, 2.5, 3.1}) {
        for (const double sign : {1.0, -1.0}) {
          const double v = sign * (std::ldexp(1.0, e) + units * unit);
          const double s = -sign * sigma * unit;
          Progression p;
          if (!progressionFrom(v, s, p)) continue;
          EXPECT_GE(p.magnitude + p.length * p.step, (std::int64_t{1} << 52) + 1)
              << std::hexfloat << v << " + " << s;
          EXPECT_TRUE(matchesThePlainSums(v, s, p.length));
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace borvale
