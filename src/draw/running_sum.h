#pragma once

#include <cstdint>

namespace borvale {

// A stretch of the running sum v, v + s, v + 2s, ... (each sum rounded to a double) in which it
// is exactly an arithmetic progression. v is a multiple of the spacing u of the doubles in its
// binade [2^e, 2^(e+1)); as long as the sums stay in that binade with room for one step, each
// rounded sum is the nearest multiple of u, that is the sum before it plus round(s / u) * u,
// whatever its other bits. Only when s / u ends in exactly one half does the rounding (to even)
// depend on the sum, and then there is no such stretch.
struct Progression {
  std::int64_t magnitude;  // |v| / u
  std::int64_t step;       // round(s / u), signed as it changes |v|
  int shift;               // u = 2^-shift, so that the whole part of |v| is magnitude >> shift
  std::int64_t length;     // the sums 1 .. length are exact
};

// The stretch from v with step s (|s| <= 1); false when there is none (v zero, tiny, or too
// near the end of its binade, or s a tie).
bool progressionFrom(double v, double s, Progression& p);

// The sum j steps on, for j from 0 to p.length, as a double; `sign` is that of v.
double valueAt(const Progression& p, std::int64_t j, double sign);

// The first j > 0 at which the whole part of |v| differs from that at j = 0, or INT64_MAX.
std::int64_t nextWholeChange(const Progression& p);

}  // namespace borvale
