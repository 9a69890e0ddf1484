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

}  // namespace borvale
