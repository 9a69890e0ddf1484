#pragma once

#include <cstdint>

namespace borvale {

// The most points orbitOrder orders: a canvas's lines of either axis.
inline constexpr int kMostOrbitPoints = 256;

// How the points (start + i step) mod modulus, i = 0 .. count - 1, follow each other in
// ascending order, by the three-distance theorem: with `least` the place of the least
// displacement i step mod modulus (0 < i < count) and `largest` that of the largest, the point
// after point i is point i + least when there is one, else point i - largest, else point
// i + least - largest. That needs the points distinct; when point `period` is the first to
// return to point 0, the first `period` are, and each later point repeats point i mod period.
// The places come from Euclid's algorithm on the two displacements, as the points are added one
// by one: the next new least or largest is always at least + largest.
struct OrbitSteps {
  std::int64_t least;
  std::int64_t largest;
  std::int64_t period;

  // The place of the point after point i, 0 <= i < period, among the first `period`; from the
  // last one, the first. (Always inlined, as -Oz would not: it is a walk's whole step.)
  [[gnu::always_inline]] std::int64_t next(std::int64_t i) const {
    return i + least < period ? i + least : i >= largest ? i - largest : i + least - largest;
  }
};

// The OrbitSteps of `count` points of step `step`, modulus a power of two, 1 <= count.
OrbitSteps orbitStepsOf(std::uint64_t step, std::int64_t count, std::uint64_t modulus);

// The places i = 0 .. count - 1 of the points (start + i step) mod modulus in ascending order
// of the points, equal points in any order, in O(count) steps and without a sort: modulus is a
// power of two, 1 <= count <= kMostOrbitPoints. The order is written round the circle from
// point 0: the lowest point is at order[first], where first is returned, and the points after
// it follow to order[count - 1], then from order[0] on.
int orbitOrder(std::uint64_t start, std::uint64_t step, int count, std::uint64_t modulus,
               std::uint8_t* order);

}  // namespace borvale
