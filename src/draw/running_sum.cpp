#include "draw/running_sum.h"

#include <bit>
#include <cstdint>

namespace borvale {

namespace {

// 2^n for -1022 <= n <= 1023, exactly.
double powerOfTwo(int n) { return std::bit_cast<double>(std::uint64_t(n + 1023) << 52); }

// The whole number nearest below x, for |x| < 2^62.
double floorOf(double x) {
  const auto whole = static_cast<double>(static_cast<std::int64_t>(x));  // toward zero
  return whole > x ? whole - 1 : whole;
}

constexpr std::int64_t kLow = std::int64_t{1} << 52;   // 2^e in units
constexpr std::int64_t kHigh = std::int64_t{1} << 53;  // 2^(e+1) in units

}  // namespace

bool progressionFrom(double v, double s, Progression& p) {
  const double magnitude = v < 0 ? -v : v;
  if (!(magnitude > 0)) return false;  // zero, or not a number
  // The binade of |v|: 2^e <= |v| < 2^(e+1), from the exponent bits (|v| is normal: it is a
  // multiple of the step's last bit or of one half, and steps are at least 2^-42).
  int e = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
  const bool shrinking = (v < 0) != (s < 0) && s != 0;
  const bool onPowerOfTwo = (std::bit_cast<std::uint64_t>(magnitude) & (kLow - 1)) == 0;
  if (shrinking && onPowerOfTwo) --e;  // the sums below 2^e have the finer spacing
  p.shift = 52 - e;
  p.magnitude = static_cast<std::int64_t>(magnitude * powerOfTwo(p.shift));
  if (s == 0) {
    p.step = 0;
    p.length = INT64_MAX;
    return true;
  }
  const double absoluteSigma = (s < 0 ? -s : s) * powerOfTwo(p.shift);  // exact
  if (absoluteSigma >= 0x1p52) return false;  // one step leaves the binade
  const double sigma = shrinking ? -absoluteSigma : absoluteSigma;
  const double whole = floorOf(sigma);
  const double fraction = sigma - whole;  // exact: sigma has no bits below 2^-52 of its size
  auto step = static_cast<std::int64_t>(whole);
  if (fraction > 0.5) {
    ++step;
  } else if (fraction == 0.5) {
    if (p.magnitude % 2 != 0) return false;  // one plain step makes M even
    if (step % 2 != 0) ++step;               // the even one of floor(sigma) and floor(sigma) + 1
  }
  p.step = step;
  // Each exact sum stays at least half a unit inside [2^52, 2^53] when the rounded one stays
  // a whole unit inside; a step of 0 never leaves M, which is inside.
  if (step > 0) {
    p.length = (kHigh - 1 - p.magnitude) / step;
  } else if (step < 0) {
    p.length = (p.magnitude - kLow - 1) / -step;
  } else {
    p.length = INT64_MAX;
  }
  return p.length > 0;
}

// Exact: at most 2^53 units, times a power of two.
double valueAt(const Progression& p, std::int64_t j, double sign) {
  return sign * (static_cast<double>(p.magnitude + j * p.step) * powerOfTwo(-p.shift));
}

}  // namespace borvale
