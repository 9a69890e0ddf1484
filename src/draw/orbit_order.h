#pragma once

#include <cstdint>

namespace borvale {

// The most points orbitOrder orders: a canvas's lines of either axis.
inline constexpr int kMostOrbitPoints = 256;

// The places i = 0 .. count - 1 of the points (start + i step) mod modulus in ascending order
// of the points, equal points in any order, in O(count) steps and without a sort: modulus is a
// power of two, 1 <= count <= kMostOrbitPoints. The order is written round the circle from
// point 0: the lowest point is at order[first], where first is returned, and the points after
// it follow to order[count - 1], then from order[0] on.
//
// The points of a rotation of the circle are ordered by the three-distance theorem: with a the
// place of the least displacement i step mod modulus (0 < i < n) and b that of the largest,
// the point after point i is point i + a when there is one, else point i - b, else point
// i + a - b. That needs the n points distinct; when point p is the first to return to 0, the
// first p are, and each later point repeats point i mod p. The places a and b come from
// Euclid's algorithm on the two displacements, as the points are added one by one: the next
// new least or largest is always at a + b.
int orbitOrder(std::uint64_t start, std::uint64_t step, int count, std::uint64_t modulus,
               std::uint8_t* order);

}  // namespace borvale
