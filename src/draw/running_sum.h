#pragma once

#include <cstdint>

namespace borvale {

// A stretch of the running sum v, fl(v + s), fl(fl(v + s) + s), ... in which it is exactly an
// arithmetic progression of whole units.
//
// Take the binade [2^e, 2^(e+1)) that the sums' magnitudes stay in, and its spacing
// u = 2^(e-52). |v| = M u with M a whole number in [2^52, 2^53] (v is a multiple of u, being
// in this binade or on its upper end), and each sum's magnitude changes by sigma = +-|s| / u
// units, exactly (a power-of-two scaling). Wherever the exact sum M + sigma lies in
// [2^52, 2^53], the doubles around it are exactly the whole numbers of units, so the rounded
// sum is M + sigma rounded to a whole number, ties to the even one:
// - when sigma's fraction is not one half, that is M + t for the same t = round(sigma) at every
//   step, whatever M is;
// - when it is one half (a tie: slopes m / 2^j), the result is the even one of M + floor(sigma)
//   and M + floor(sigma) + 1. From an even M that is always M + t, t the even one of
//   floor(sigma) and floor(sigma) + 1, and the new M is even again: every step is t. From an
//   odd M one step is not the same, and after it M is even. So a tie leaves at most the first
//   step outside the progression.
// A sum exactly on a power of two 2^e whose magnitude is shrinking is taken in the binade below
// (M = 2^53 units of 2^(e-53)): the sums below 2^e round to that finer spacing.
struct Progression {
  std::int64_t magnitude;  // M: |v| in units
  std::int64_t step;       // t: the change of M per step, in units (negative: shrinking)
  int shift;               // u = 2^-shift; the whole part of |v| is M >> shift (0 for 63 or more)
  std::int64_t length;     // the sums 1 .. length are M + j t exactly (INT64_MAX when t is 0)
};

// The progression from v with step s (|s| <= 1). False when there is none from v: v is zero
// or not a number, one step leaves the binade, or the step is a tie from an odd M. One plain
// step from such a v always leads on to a v that has one, or into the next binade.
bool progressionFrom(double v, double s, Progression& p);

// The sum j steps on, for j from 0 to p.length, as a double; `sign` is that of v.
double valueAt(const Progression& p, std::int64_t j, double sign);

// The whole part of a magnitude of `units` units (units >= 0) at the progression's spacing.
constexpr std::int64_t wholePart(std::int64_t units, int shift) {
  return shift >= 63 ? 0 : units >> shift;
}

}  // namespace borvale
