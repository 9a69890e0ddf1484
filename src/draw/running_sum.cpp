#include "draw/running_sum.h"

#include <cmath>

namespace borvale {

bool progressionFrom(double v, double s, Progression& p) {
  if (!(std::fabs(v) >= 0x1p-10)) return false;  // near zero, or not a number
  const int e = std::ilogb(v);
  if (e >= 52) return false;
  const double unit = std::ldexp(1.0, e - 52);
  const double scaled = s / unit;  // exact: a power of two
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (fraction == 0.5 || std::fabs(scaled) >= 0x1p50) return false;
  const auto step = static_cast<std::int64_t>(fraction < 0.5 ? whole : whole + 1);
  p.magnitude = static_cast<std::int64_t>(std::fabs(v) / unit);
  p.step = v < 0 ? -step : step;
  p.shift = 52 - e;
  // Room for one step at either end of the binade: |s| and two units.
  const std::int64_t room = static_cast<std::int64_t>(std::ceil(std::fabs(scaled))) + 2;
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

// Exact: fewer than 2^53 units.
double valueAt(const Progression& p, std::int64_t j, double sign) {
  return sign * std::ldexp(static_cast<double>(p.magnitude + j * p.step), -p.shift);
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
