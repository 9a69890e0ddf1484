#include "draw/running_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace borvale {
namespace {

// Every progression gives, bit for bit, the sums of the plain loop, and its runs of one whole
// part end where the plain sums' whole part changes.
TEST(RunningSum, ProgressionsAreThePlainSumsBitForBit) {
  std::mt19937_64 random(20261222);
  const auto pick = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  const std::int64_t scales[] = {3, 1000, 1 << 20, INT32_MAX, std::int64_t{1} << 33};
  int progressions = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::int64_t scale = scales[i % 5];
    const double v = static_cast<double>(pick(-scale, scale)) + 0.5;
    const std::int64_t steps = pick(1, 1 << 30);
    const double s = static_cast<double>(pick(-steps, steps)) / static_cast<double>(steps);
    Progression p;
    if (!progressionFrom(v, s, p)) continue;
    ++progressions;
    const double sign = v < 0 ? -1.0 : 1.0;
    const std::int64_t checked = std::min<std::int64_t>(p.length, 20000);
    const std::int64_t change = nextWholeChange(p);
    double sum = v;
    for (std::int64_t j = 0; j <= checked; ++j) {
      ASSERT_EQ(valueAt(p, j, sign), sum) << v << " + " << s << " step " << j;
      if (j > 0 && j < change) {
        ASSERT_EQ(std::trunc(sum), std::trunc(v)) << v << " " << s;
      } else if (j == change) {
        ASSERT_NE(std::trunc(sum), std::trunc(v)) << v << " " << s;
      }
      sum = sum + s;
    }
  }
  EXPECT_GT(progressions, 2000);  // most starts have one
}

TEST(RunningSum, NoProgressionWhereTheRoundingDependsOnTheSum) {
  Progression p;
  EXPECT_FALSE(progressionFrom(0.0, 0.5, p));
  EXPECT_FALSE(progressionFrom(0x1p-20, 0.5, p));  // too near zero
  // 2^31 + 0.5 has units of 2^-21; a step of 2^-22 is exactly half a unit.
  EXPECT_FALSE(progressionFrom(2147483648.5, 0x1p-22, p));
  EXPECT_FALSE(progressionFrom(4.0, 0.25, p));  // the very start of a binade: no room
  ASSERT_TRUE(progressionFrom(2147483648.5, 0x1p-23, p));
  EXPECT_EQ(p.step, 0);  // a quarter unit rounds away: the sum stays where it is
  EXPECT_EQ(valueAt(p, 1000000, 1.0), 2147483648.5);
}

}  // namespace
}  // namespace borvale
