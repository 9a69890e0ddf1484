#include "draw/orbit_order.h"

#include <algorithm>

namespace borvale {

int orbitOrder(std::uint64_t start, std::uint64_t step, int count, std::uint64_t modulus,
               std::uint8_t* order) {
  const std::uint64_t reduce = modulus - 1;
  start &= reduce;
  step &= reduce;
  // Places a and b and their displacements: `up` from a point to the one at a places on, `down`
  // from a point to the one b places back (modulus minus the largest displacement). The point
  // at a + b lies up - down or down - up from the start: the new least or largest, or, when the
  // two are equal, the start again, at the period.
  std::int64_t least = 1;
  std::int64_t largest = 1;
  std::uint64_t up = step;
  std::uint64_t down = modulus - step;
  std::int64_t period = step == 0 ? 1 : count;
  while (period == count && least + largest < count) {
    if (up < down) {  // largest moves on by least, as often as both allow
      const std::int64_t times = std::min<std::int64_t>(static_cast<std::int64_t>((down - 1) / up),
                                                        (count - 1 - largest) / least);
      largest += times * least;
      down -= static_cast<std::uint64_t>(times) * up;
    } else if (down < up) {
      const std::int64_t times = std::min<std::int64_t>(static_cast<std::int64_t>((up - 1) / down),
                                                        (count - 1 - least) / largest);
      least += times * largest;
      up -= static_cast<std::uint64_t>(times) * down;
    } else {
      period = least + largest;
    }
  }
  // (Inlined, as -Oz would not: it is the walk's whole step.)
  const auto next = [&](std::int64_t i) __attribute__((always_inline)) {
    return i + least < period ? i + least : i >= largest ? i - largest : i + least - largest;
  };
  // Round the circle from point 0; the lowest point follows the one step that passes the
  // modulus.
  int first = 0;
  std::uint64_t before = start;
  std::int64_t i = 0;
  if (period == count) {
    for (int k = 0; k < count; ++k, i = next(i)) {
      order[k] = static_cast<std::uint8_t>(i);
      const std::uint64_t point = (start + static_cast<std::uint64_t>(i) * step) & reduce;
      first = point < before ? k : first;
      before = point;
    }
    return first;
  }
  int k = 0;
  for (std::int64_t distinct = 0; distinct < period; ++distinct, i = next(i)) {
    const std::uint64_t point = (start + static_cast<std::uint64_t>(i) * step) & reduce;
    first = point < before ? k : first;
    before = point;
    for (std::int64_t repeat = i; repeat < count; repeat += period) {
      order[k++] = static_cast<std::uint8_t>(repeat);
    }
  }
  return first;
}

}  // namespace borvale
