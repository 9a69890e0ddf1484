#pragma once

#include <array>
#include <cstdint>

namespace borvale {

// The most points of an orbit that the line engine walks: a canvas's lines of either axis.
inline constexpr int kMostOrbitPoints = 272;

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

  // From point i, 0 <= i < period, to the next among the first `period` (from the last, to the
  // first): move 0 (+ least), 1 (- largest) or 2 (+ least - largest) of `moves`. (Always
  // inlined, as -Oz would not: it is a walk's whole step.)
  [[gnu::always_inline]] int moveFrom(std::int64_t i) const {
    return i + least < period ? 0 : i >= largest ? 1 : 2;
  }
  std::array<std::int64_t, 3> moves() const { return {least, -largest, least - largest}; }
};

// The OrbitSteps of `count` points of step `step`, modulus a power of two, 1 <= count.
OrbitSteps orbitStepsOf(std::uint64_t step, std::int64_t count, std::uint64_t modulus);

}  // namespace borvale
