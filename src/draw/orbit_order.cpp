#include "draw/orbit_order.h"

#include <algorithm>

namespace borvale {

OrbitSteps orbitStepsOf(std::uint64_t step, std::int64_t count, std::uint64_t modulus) {
  step &= modulus - 1;
  // Places least and largest and their displacements: `up` from a point to the one least places
  // on, `down` from a point to the one largest places back (modulus minus the largest
  // displacement). The point at least + largest lies up - down or down - up from the start: the
  // new least or largest, or, when the two are equal, the start again, at the period.
  OrbitSteps o{1, 1, step == 0 ? 1 : count};
  std::uint64_t up = step;
  std::uint64_t down = modulus - step;
  while (o.period == count && o.least + o.largest < count) {
    if (up < down) {  // largest moves on by least, as often as both allow
      const std::int64_t times = std::min<std::int64_t>(static_cast<std::int64_t>((down - 1) / up),
                                                        (count - 1 - o.largest) / o.least);
      o.largest += times * o.least;
      down -= static_cast<std::uint64_t>(times) * up;
    } else if (down < up) {
      const std::int64_t times = std::min<std::int64_t>(static_cast<std::int64_t>((up - 1) / down),
                                                        (count - 1 - o.least) / o.largest);
      o.least += times * o.largest;
      up -= static_cast<std::uint64_t>(times) * down;
    } else {
      o.period = o.least + o.largest;
    }
  }
  return o;
}

int orbitOrder(std::uint64_t start, std::uint64_t step, int count, std::uint64_t modulus,
               std::uint8_t* order) {
  const std::uint64_t reduce = modulus - 1;
  start &= reduce;
  step &= reduce;
  const OrbitSteps steps = orbitStepsOf(step, count, modulus);
  // Round the circle from point 0; the lowest point follows the one step that passes the
  // modulus.
  int first = 0;
  std::uint64_t before = start;
  std::int64_t i = 0;
  if (steps.period == count) {
    for (int k = 0; k < count; ++k, i = steps.next(i)) {
      order[k] = static_cast<std::uint8_t>(i);
      const std::uint64_t point = (start + static_cast<std::uint64_t>(i) * step) & reduce;
      first = point < before ? k : first;
      before = point;
    }
    return first;
  }
  int k = 0;
  for (std::int64_t distinct = 0; distinct < steps.period; ++distinct, i = steps.next(i)) {
    const std::uint64_t point = (start + static_cast<std::uint64_t>(i) * step) & reduce;
    first = point < before ? k : first;
    before = point;
    for (std::int64_t repeat = i; repeat < count; repeat += steps.period) {
      order[k++] = static_cast<std::uint8_t>(repeat);
    }
  }
  return first;
}

}  // namespace borvale
