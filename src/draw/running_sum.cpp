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

}  // namespace

bool progressionFrom(double v, double s, Progression& p) {
  const double magnitude = v < 0 ? -v : v;
  if (!(magnitude >= 0x1p-10)) return false;  // near zero, or not a number
  // The binade of v: 2^e <= |v| < 2^(e+1).
  const int e = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
  if (e >= 52) return false;
  const double scaled = s * powerOfTwo(52 - e);  // s / u, exact: a power of two
  const double scaledMagnitude = scaled < 0 ? -scaled : scaled;
  if (scaledMagnitude >= 0x1p50) return false;
  const double whole = floorOf(scaled);
  const double fraction = scaled - whole;
  if (fraction == 0.5) return false;
  const auto step = static_cast<std::int64_t>(fraction < 0.5 ? whole : whole + 1);
  p.magnitude = static_cast<std::int64_t>(magnitude * powerOfTwo(52 - e));
  p.step = v < 0 ? -step : step;
  p.shift = 52 - e;
  // Room for one step at either end of the binade: at least |s| and two units.
  const std::int64_t room = static_cast<std::int64_t>(scaledMagnitude) + 3;
  const std::int64_t low = (std::int64_t{1} << 52) + room;
  const std::int64_t high = (std::int64_t{1} << 53) - room;
  if (p.magnitude < low || p.magnitude > high) return false;
  if (p.step == 0) {
    p.length = INT64_MAX;
  } else {
    p.length = p.step > 0 ? (high - p.magnitude) / p.step : (p.magnitude - low) / -p.step;
  }
  return true;
}

// Exact: fewer than 2^53 units, times a power of two.
double valueAt(const Progression& p, std::int64_t j, double sign) {
  return sign * (static_cast<double>(p.magnitude + j * p.step) * powerOfTwo(-p.shift));
}

std::int64_t nextWholeChange(const Progression& p) {
  const std::int64_t whole = p.magnitude >> p.shift;
  if (p.step > 0) {
    const std::int64_t next = (whole + 1) << p.shift;
    return (next - p.magnitude + p.step - 1) / p.step;
  }
  if (p.step < 0) return (p.magnitude - (whole << p.shift)) / -p.step + 1;
  return INT64_MAX;
}

}  // namespace borvale
