// The line engine's chain arithmetic: how the steps of a long stretch fall into chains of less
// than a pixel each, and the walks over them in the order of their fractions. A part of the line
// engine, included by line_engine.cpp and the tests alone.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "canvas/mono_map.h"
#include "draw/line_steps.h"
#include "draw/orbit_order.h"
#include "draw/running_sum.h"

namespace borvale {
namespace {

// How a progression's steps fall into chains (see StretchCover::cover): with Q the minor period
// and W the units of one minor pixel, the least d <= Q for which d P t lies within W of a
// multiple of Q W, and that distance, delta, signed. Only for shift <= 52 (whole parts of 1 and
// more), where Q W < 2^61 (Q is at most 265).
struct Chains {
  std::int64_t stride;  // d
  std::int64_t delta;   // d P t modulo Q W, in -W < delta < W
};

inline Chains chainsOf(const Progression& p, std::int64_t majorPeriod, std::int64_t minorPeriod) {
  const std::int64_t unit = std::int64_t{1} << p.shift;
  const std::int64_t modulus = minorPeriod * unit;
  const std::int64_t groupResidue = floorMod(majorPeriod * p.step, modulus);  // |t| <= 2^52
  // Euclid's algorithm on the circle of Q W units, as OrbitSteps: the multiples d D come closest
  // to 0 from above at `least` (by `up` units) and from below at `largest` (by `down`); the next
  // closer ones are at largest + j least (down - j up) or least + j largest (up - j down). The
  // first within W is the least d.
  std::int64_t least = 1;
  std::int64_t largest = 1;
  std::int64_t up = groupResidue;
  std::int64_t down = modulus - groupResidue;
  while (up >= unit && down >= unit) {
    if (up < down) {  // down - j up for j = 1, 2, ...: within W from j = (down - W) / up + 1
      const std::int64_t within = (down - unit) / up + 1;
      const std::int64_t times = std::min(within, (down - 1) / up);
      largest += times * least;
      down -= times * up;
    } else if (down < up) {
      const std::int64_t within = (up - unit) / down + 1;
      const std::int64_t times = std::min(within, (up - 1) / down);
      least += times * largest;
      up -= times * down;
    } else {  // least + largest returns to 0
      return {least + largest, 0};
    }
  }
  return up < unit ? Chains{least, up} : Chains{largest, -down};
}

// The most canvas lines of a major axis: the widest canvas's columns.
constexpr std::int64_t kMostMajorLines = kLargestCanvas.width;
static_assert(kMostMajorLines <= kMostOrbitPoints && kMostOrbitPoints < 512);

// k times a value below Q W modulo Q W, for W = 2^shift <= 2^52, Q W < 2^61 and
// 0 <= k < 2^9: the value's whole part and fraction multiplied apart, so that nothing overflows.
constexpr std::int64_t multipleOf(std::int64_t k, std::int64_t value, int shift,
                                  std::int64_t minorPeriod) {
  const std::int64_t fraction = k * (value & ((std::int64_t{1} << shift) - 1));  // below 2^61
  const std::int64_t whole = (k * (value >> shift) + (fraction >> shift)) % minorPeriod;
  return (whole << shift) | (fraction & ((std::int64_t{1} << shift) - 1));
}
static_assert(multipleOf(238, (238ll << 52) + (1ll << 52) - 1, 52, 239) ==
              (std::int64_t{(238 * 238 + 237) % 239} << 52) + (1ll << 52) - 238);

// Calls visit(i, value_i) for the points i = 0 .. count - 1 of value_i = first + i step modulo
// Q W (W = 2^shift, step below Q W), in ascending order of their fractions value_i mod W from
// point 0's, equal ones in any order: OrbitSteps' walk, the value carried along.
template <class Visit>
[[gnu::always_inline]] inline void walkOrbit(std::int64_t count, std::int64_t first,
                                             std::int64_t step, int shift, std::int64_t minorPeriod,
                                             Visit&& visit) {
  const std::int64_t modulus = minorPeriod << shift;
  const OrbitSteps walk =
      orbitStepsOf(static_cast<std::uint64_t>(step), count, std::uint64_t{1} << shift);
  const auto valueMove = [&](std::int64_t k) {  // from point i to point i + k
    const std::int64_t up = multipleOf(std::llabs(k), step, shift, minorPeriod);
    return k >= 0 || up == 0 ? up : modulus - up;
  };
  const std::array<std::int64_t, 3> moves = walk.moves();
  const std::int64_t valueMoves[3] = {valueMove(moves[0]), valueMove(moves[1]),
                                      valueMove(moves[2])};
  std::int64_t i = 0;
  std::int64_t value = first;
  const auto advance = [&] {  // OrbitSteps' move, the value carried along
    const auto move = static_cast<std::size_t>(walk.moveFrom(i));
    i += moves[move];
    value += valueMoves[move];
    value -= value >= modulus ? modulus : 0;
  };
  if (walk.period == count) {
    for (std::int64_t k = 0; k < count; ++k, advance()) visit(i, value);
    return;
  }
  const std::int64_t periodMove = valueMove(walk.period);  // the fractions repeat
  for (std::int64_t k = 0; k < walk.period; ++k, advance()) {
    for (std::int64_t r = i, v = value; r < count; r += walk.period) {
      visit(r, v);
      v += periodMove;
      v -= v >= modulus ? modulus : 0;
    }
  }
}

// Chain starts of a stretch (see StretchCover::cover), reduced modulo Q W into a whole part
// q_c below Q and a fraction f_c below W, as the chain ends read them. Each start is written
// q_c W + g_c with g_c = f_c below the first chain's fraction and f_c - W from it on (and q_c
// one more), and the entries are by descending g_c; then the same entries again with g_c less
// W and q_c one more, not reduced; then one that never steps up. The steps up of the ends at
// any one reach are then entries s .. s + n - 1 in the order they come, for some s (EndStream).
struct ChainList {
  std::int64_t size = 0;                                        // n, the chains
  std::array<std::int64_t, 2 * kMostOrbitPoints + 1> fraction;  // g_c, then g_c - W
  std::array<std::uint16_t, 2 * kMostOrbitPoints + 1> whole;    // q_c, then q_c + 1

  void repeat(int shift) {
    const auto n = static_cast<std::size_t>(size);
    for (std::size_t j = 0; j < n; ++j) fraction[n + j] = fraction[j] - (std::int64_t{1} << shift);
    for (std::size_t j = 0; j < n; ++j) whole[n + j] = static_cast<std::uint16_t>(whole[j] + 1);
    fraction[2 * n] = INT64_MIN / 2;
  }
};
static_assert(kLargestCanvas.width < 65535 && kLargestCanvas.height < 65535,
              "a chain's whole part, and one more, in 16 bits");

// The starts offset + c D modulo Q W of the d chains of the progression p, D = P t: `all` of
// them, and in `first` those of the chains c < split. Returns the start of chain `split`, or 0.
[[gnu::noinline]] inline std::int64_t chainListsOf(ChainList& all, ChainList& first,
                                                   std::int64_t split, const Progression& p,
                                                   std::int64_t d, std::int64_t offset,
                                                   std::int64_t majorPeriod,
                                                   std::int64_t minorPeriod) {
  const int shift = p.shift;
  const std::int64_t modulus = minorPeriod << shift;
  const std::int64_t groupResidue = floorMod(majorPeriod * p.step, modulus);
  // The walk from chain 0 meets the fractions from `offset` up, then from 0 up: the g_c in
  // ascending order. They are written from the end.
  all.size = d;
  first.size = split;
  std::int64_t toAll = d;
  std::int64_t toFirst = split;
  walkOrbit(d, offset, groupResidue, shift, minorPeriod, [&](std::int64_t c, std::int64_t start) {
    std::int64_t fraction = start & ((std::int64_t{1} << shift) - 1);
    std::int64_t whole = start >> shift;
    if (fraction >= offset) {
      fraction -= std::int64_t{1} << shift;
      whole = whole + 1 == minorPeriod ? 0 : whole + 1;
    }
    const auto j = static_cast<std::size_t>(--toAll);
    all.fraction[j] = fraction;
    all.whole[j] = static_cast<std::uint16_t>(whole);
    if (c < split) {
      const auto k = static_cast<std::size_t>(--toFirst);
      first.fraction[k] = fraction;
      first.whole[k] = static_cast<std::uint16_t>(whole);
    }
  });
  all.repeat(shift);
  first.repeat(shift);
  if (split >= d) return 0;
  const std::int64_t start = offset + multipleOf(split, groupResidue, shift, minorPeriod);
  return start >= modulus ? start - modulus : start;
}

// A stretch's groups in the order of their phases from group 0's (see StretchCover::cover):
// group r and its value A_r - phi_0 modulo Q W. The web module walks the groups into one, then
// covers them, where the native build covers each as its walk meets it.
struct GroupOrder {
  std::array<std::int64_t, kMostMajorLines> value;
  std::array<std::uint16_t, kMostMajorLines> group;
};

// The GroupOrder of the P groups of values first + r t.
[[maybe_unused, gnu::noinline]] void groupOrderOf(GroupOrder& o, std::int64_t majorPeriod,
                                                  std::int64_t first, std::int64_t step, int shift,
                                                  std::int64_t minorPeriod) {
  std::size_t k = 0;
  walkOrbit(majorPeriod, first, step, shift, minorPeriod, [&](std::int64_t r, std::int64_t value) {
    o.value[k] = value;
    o.group[k] = static_cast<std::uint16_t>(r);
    ++k;
  });
}

}  // namespace
}  // namespace borvale
