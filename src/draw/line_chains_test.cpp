// The line engine's chain arithmetic against the plain searches and sums it stands for.
#include "draw/line_chains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace borvale {
namespace {

using Wide = __int128;

// The least d <= Q whose d P t lies within W of a multiple of Q W, and that distance, by trying
// each d in turn.
Chains chainsByTrying(const Progression& p, std::int64_t majorPeriod, std::int64_t minorPeriod) {
  const Wide unit = Wide{1} << p.shift;
  const Wide modulus = minorPeriod * unit;
  for (std::int64_t d = 1; d <= minorPeriod; ++d) {
    Wide r = (Wide{d} * majorPeriod * p.step) % modulus;
    if (r < 0) r += modulus;
    if (r < unit) return {d, static_cast<std::int64_t>(r)};
    if (modulus - r < unit) return {d, static_cast<std::int64_t>(r - modulus)};
  }
  return {0, 0};  // never: of Q + 1 multiples two lie within W of each other
}

// Random steps of every size and sign, whole parts of one pixel and more (shift <= 52), on the
// calculators' canvases and the largest, in both axes.
TEST(LineChains, ChainsOfAreTheLeastStrideThatCloses) {
  std::mt19937_64 random(40);
  std::vector<CanvasSize> sizes(std::begin(kSteppedCanvases), std::end(kSteppedCanvases));
  sizes.push_back(kLargestCanvas);
  sizes.push_back({96, 64});
  for (const CanvasSize size : sizes) {
    for (const bool xMajor : {true, false}) {
      const std::int64_t majorPeriod = xMajor ? size.width : size.height;
      const std::int64_t minorPeriod = xMajor ? size.height : size.width;
      for (int round = 0; round < 3000; ++round) {
        Progression p{};
        p.shift = static_cast<int>(random() % 53);
        const std::int64_t most = std::int64_t{1} << p.shift;  // a step of at most one pixel
        p.step = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(most + 1));
        if (round % 2 == 1) p.step = -p.step;
        if (round % 97 == 0) p.step = 0;
        const Chains fast = chainsOf(p, majorPeriod, minorPeriod);
        const Chains tried = chainsByTrying(p, majorPeriod, minorPeriod);
        ASSERT_EQ(fast.stride, tried.stride)
            << size.width << " x " << size.height << " step " << p.step << " shift " << p.shift;
        ASSERT_EQ(fast.delta, tried.delta)
            << size.width << " x " << size.height << " step " << p.step << " shift " << p.shift;
      }
    }
  }
}

TEST(LineChains, MultipleOfIsTheProductModuloQW) {
  std::mt19937_64 random(41);
  for (int round = 0; round < 20000; ++round) {
    const int shift = static_cast<int>(random() % 53);
    const std::int64_t minorPeriod = 1 + static_cast<std::int64_t>(random() % 247);
    const Wide modulus = Wide{minorPeriod} << shift;
    const auto value = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(modulus));
    const std::int64_t k = static_cast<std::int64_t>(random() % 256);
    EXPECT_EQ(multipleOf(k, value, shift, minorPeriod),
              static_cast<std::int64_t>((Wide{k} * value) % modulus))
        << k << " x " << value << " shift " << shift << " Q " << minorPeriod;
  }
}

// The walk meets every point once, with its value, in the order of the fractions from point 0's.
TEST(LineChains, WalkOrbitMeetsEachPointInTheOrderOfItsFraction) {
  std::mt19937_64 random(42);
  for (int round = 0; round < 2000; ++round) {
    const int shift = static_cast<int>(random() % 53);
    const std::int64_t minorPeriod = 1 + static_cast<std::int64_t>(random() % 247);
    const Wide modulus = Wide{minorPeriod} << shift;
    const std::int64_t count = 1 + static_cast<std::int64_t>(random() % kMostOrbitPoints);
    const auto first = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(modulus));
    std::int64_t step = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(modulus));
    if (round % 5 == 0)
      step = static_cast<std::int64_t>((Wide{1} << shift) * (round % 3));  // whole
    std::vector<std::pair<std::int64_t, std::int64_t>> met;
    walkOrbit(count, first, step, shift, minorPeriod,
              [&](std::int64_t i, std::int64_t value) { met.emplace_back(i, value); });
    ASSERT_EQ(met.size(), static_cast<std::size_t>(count));
    const std::int64_t unit = std::int64_t{1} << shift;
    const auto fromFirst = [&](std::int64_t value) {
      return ((value & (unit - 1)) - (first & (unit - 1)) + unit) & (unit - 1);
    };
    std::vector<bool> seen(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < met.size(); ++k) {
      const auto [i, value] = met[k];
      ASSERT_GE(i, 0);
      ASSERT_LT(i, count);
      ASSERT_FALSE(seen[static_cast<std::size_t>(i)]) << "point " << i << " met twice";
      seen[static_cast<std::size_t>(i)] = true;
      ASSERT_EQ(value, static_cast<std::int64_t>((first + Wide{i} * step) % modulus)) << i;
      if (k > 0) {
        ASSERT_LE(fromFirst(met[k - 1].second), fromFirst(value)) << "at " << k;
      }
    }
  }
}

}  // namespace
}  // namespace borvale
