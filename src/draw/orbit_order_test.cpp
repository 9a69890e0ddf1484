#include "draw/orbit_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace borvale {
namespace {

// The walk the line engine takes: from point 0, by OrbitSteps' moves among the first `period`
// points, each followed by its repeats every `period` places.
std::vector<int> walkedPlaces(std::uint64_t step, int count, std::uint64_t modulus) {
  const OrbitSteps steps = orbitStepsOf(step, count, modulus);
  const std::array<std::int64_t, 3> moves = steps.moves();
  std::vector<int> places;
  std::int64_t i = 0;
  for (std::int64_t k = 0; k < steps.period; ++k) {
    if (i < 0 || i >= steps.period) return places;  // a move out of the first `period`
    for (std::int64_t repeat = i; repeat < count; repeat += steps.period) {
      places.push_back(static_cast<int>(repeat));
    }
    i += moves[static_cast<std::size_t>(steps.moveFrom(i))];
  }
  return places;
}

// The walk meets every point once, in ascending order of its distance up from point 0 round
// the circle (the plain form: every point's distance, sorted).
void expectOrdered(std::uint64_t start, std::uint64_t step, int count, std::uint64_t modulus) {
  const std::vector<int> order = walkedPlaces(step, count, modulus);
  std::vector<int> places = order;
  std::sort(places.begin(), places.end());
  std::vector<int> each(static_cast<std::size_t>(count));
  std::iota(each.begin(), each.end(), 0);
  ASSERT_EQ(places, each) << "not every place once: step " << step << " count " << count
                          << " modulus " << modulus;
  const auto point = [&](std::uint64_t i) { return (start + i * (step % modulus)) % modulus; };
  std::vector<std::uint64_t> walked;
  for (const int i : order) walked.push_back((point(i) + modulus - point(0)) % modulus);
  std::vector<std::uint64_t> sorted = walked;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(walked, sorted) << "start " << start << " step " << step << " count " << count
                            << " modulus " << modulus;
}

TEST(OrbitSteps, WalkThePointsOfARotationInOrder) {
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

TEST(OrbitSteps, RandomRotationsMatchASort) {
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

// least and largest are what they are said to be, whatever the walk makes of them: the places,
// among 0 < i < count, of the least and the largest displacement i step mod modulus, while the
// points are distinct; and the period the first place that returns to point 0. Every small case.
TEST(OrbitSteps, LeastAndLargestAreThePlacesOfTheExtremeDisplacements) {
  for (std::uint64_t modulus = 1; modulus <= 32; modulus *= 2) {
    for (std::uint64_t step = 0; step < modulus; ++step) {
      for (std::int64_t count = 2; count <= 40; ++count) {
        const OrbitSteps steps = orbitStepsOf(step, count, modulus);
        std::int64_t period = count;
        for (std::int64_t i = 1; i < count && period == count; ++i) {
          if (i * step % modulus == 0) period = i;
        }
        ASSERT_EQ(steps.period, period) << step << " " << count << " " << modulus;
        if (period < 2) continue;
        std::int64_t least = 1;
        std::int64_t largest = 1;
        for (std::int64_t i = 1; i < period; ++i) {
          const auto displacement = [&](std::int64_t j) { return j * step % modulus; };
          if (displacement(i) < displacement(least)) least = i;
          if (displacement(i) > displacement(largest)) largest = i;
        }
        EXPECT_EQ(steps.least, least)
            << "step " << step << " count " << count << " modulus " << modulus;
        EXPECT_EQ(steps.largest, largest)
            << "step " << step << " count " << count << " modulus " << modulus;
      }
    }
  }
}

}  // namespace
}  // namespace borvale
