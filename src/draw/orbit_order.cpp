#include "draw/orbit_order.h"

namespace borvale {

void orbitOrder(std::uint64_t start, std::uint64_t step, int count, std::uint64_t modulus,
                std::uint8_t* order) {
  const std::uint64_t reduce = modulus - 1;
  start &= reduce;
  step &= reduce;
  // The least and the largest displacement among the distinct points, the lowest point, and
  // the first return to the start (the period).
  int period = count;
  int least = 0;
  int largest = 0;
  int lowest = 0;
  std::uint64_t leastDisplacement = modulus;
  std::uint64_t largestDisplacement = 0;
  std::uint64_t lowestPoint = start;
  std::uint64_t displacement = 0;
  for (int i = 1; i < count; ++i) {
    displacement = (displacement + step) & reduce;
    if (displacement == 0) {
      period = i;
      break;
    }
    if (displacement < leastDisplacement) {
      leastDisplacement = displacement;
      least = i;
    }
    if (displacement > largestDisplacement) {
      largestDisplacement = displacement;
      largest = i;
    }
    const std::uint64_t point = (start + displacement) & reduce;
    if (point < lowestPoint) {
      lowestPoint = point;
      lowest = i;
    }
  }
  int i = lowest;
  for (int k = 0; k < period; ++k) {
    for (int repeat = i; repeat < count; repeat += period) *order++ = static_cast<std::uint8_t>(repeat);
    i = i + least < period ? i + least : i >= largest ? i - largest : i + least - largest;
  }
}

}  // namespace borvale
