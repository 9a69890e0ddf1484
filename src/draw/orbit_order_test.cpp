#include "draw/orbit_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace borvale {
namespace {

// The plain form: every point computed, then sorted.
std::vector<std::uint64_t> sortedPoints(std::uint64_t start, std::uint64_t step, int count,
                                        std::uint64_t modulus) {
  std::vector<std::uint64_t> points;
  for (int i = 0; i < count; ++i) points.push_back((start + i * (step % modulus)) % modulus);
  std::sort(points.begin(), points.end());
  return points;
}

void expectOrdered(std::uint64_t start, std::uint64_t step, int count, std::uint64_t modulus) {
  std::vector<std::uint8_t> circle(static_cast<std::size_t>(count), 0xEE);
  const int first = orbitOrder(start, step, count, modulus, circle.data());
  ASSERT_GE(first, 0);
  ASSERT_LT(first, count);
  std::vector<std::uint8_t> order(circle.begin() + first, circle.end());
  order.insert(order.end(), circle.begin(), circle.begin() + first);
  std::vector<int> places(order.begin(), order.end());
  std::sort(places.begin(), places.end());
  std::vector<int> each(static_cast<std::size_t>(count));
  std::iota(each.begin(), each.end(), 0);
  ASSERT_EQ(places, each) << "not every place once: start " << start << " step " << step
                          << " count " << count << " modulus " << modulus;
  std::vector<std::uint64_t> points;
  for (const std::uint8_t i : order) points.push_back((start + i * (step % modulus)) % modulus);
  EXPECT_EQ(points, sortedPoints(start, step, count, modulus))
      << "start " << start << " step " << step << " count " << count << " modulus " << modulus;
}

TEST(OrbitOrder, OrdersThePointsOfARotation) {
  struct Case {
    std::uint64_t start, step;
    int count;
    std::uint64_t modulus;
  };
  const Case cases[] = {
      {0, 0, 1, 1},
      {5, 3, 1, 8},   // one point
      {3, 0, 7, 16},  // all the same point
      {0, 4, 9, 16},
      {1, 12, 10, 16},  // periods 4 and 4
      {0, 1, 256, 256},
      {200, 255, 256, 256},  // every point once
      {7, 1, 256, 128},      // each point twice
      {0, 3, 5, 8},
      {6, 5, 8, 8},                                       // short periods, odd steps
      {1, (1ull << 51) + 1, 239, 1ull << 52},             // nearly half a turn
      {(1ull << 52) - 1, 1, 200, 1ull << 52},             // wrapping at once
      {12345, 0x9E3779B97F4A7, 239, 1ull << 52},          // a golden step
      {0, (1ull << 40) + (1ull << 20), 128, 1ull << 41},  // a period of 2^21
  };
  for (const Case& c : cases) expectOrdered(c.start, c.step, c.count, c.modulus);
}

TEST(OrbitOrder, RandomRotationsMatchASort) {
  std::mt19937_64 random(2026);
  for (int n = 0; n < 20000; ++n) {
    const int bits = static_cast<int>(random() % 53);
    const std::uint64_t modulus = std::uint64_t{1} << bits;
    const int count = 1 + static_cast<int>(random() % kMostOrbitPoints);
    std::uint64_t step = random() % modulus;
    if (random() % 4 == 0 && bits > 0) step &= ~((std::uint64_t{1} << (random() % bits)) - 1);
    if (random() % 8 == 0) step = modulus / 2 + random() % 3;
    expectOrdered(random() % modulus, step % modulus, count, modulus);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace borvale
