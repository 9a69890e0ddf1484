// Straight lines and runs of pixels.
//
// A line is a digital differential analyser: from the centre of the first pixel, one pixel per
// step along the longer axis, the position carried as a running double sum and truncated toward
// zero; the end point itself is never plotted. Coordinates stay far below 2^52, so every integer
// here is exact as a double and every truncation fits 64 bits.
//
// Two ways give exactly the pixels and the final cursor of that loop:
// - a level, upright or exactly diagonal line steps by -1, 0 or +1 on each axis, so its running
//   sums are exact: its positions are integers plus one half, and its pixels repeat with the
//   canvas period. It plots one period of each stretch and jumps to the stretch's end;
// - every other line runs the sums step by step, in a loop that wraps without division and
//   writes a byte only when the line leaves it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "canvas/mono_map.h"
#include "draw/running_sum.h"

namespace borvale {
namespace {

// The canvas row of a truncated coordinate: its remainder, counted from the bottom edge when
// negative. This is the row plot sets; only the cursor keeps the negative remainder.
constexpr std::int64_t rowOf(std::int64_t y) {
  const std::int64_t r = y % kHeight;
  return r < 0 ? r + kHeight : r;
}

// Likewise the column, which for a width of 128 is the low seven bits.
constexpr std::int64_t columnOf(std::int64_t x) { return x & (kWidth - 1); }
static_assert(kWidth == 128 && columnOf(-1) == 127 && columnOf(-128) == 0);

// The truncation of (v + 0.5) for an integer v: v + 0.5 is never zero, and trunc moves it
// toward zero.
constexpr std::int64_t truncatedHalf(std::int64_t v) { return v >= 0 ? v : v + 1; }

// Steps from position v (an integer; the position is v + 0.5) moving by s in {-1, 0, 1} until
// v + 0.5 changes sign, or a huge count when it never does.
constexpr std::int64_t stepsToSignChange(std::int64_t v, std::int64_t s) {
  constexpr std::int64_t kNever = INT64_MAX;
  if (s > 0) return v < 0 ? -v : kNever;
  if (s < 0) return v >= 0 ? v + 1 : kNever;
  return kNever;
}

}  // namespace

void MonoMap::line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  lineWide(x1, y1, x2, y2);
}

void MonoMap::lineTo(std::int32_t x, std::int32_t y) { lineWide(cursorX, cursorY, x, y); }

void MonoMap::hLine(std::int32_t x, std::int32_t y, std::int32_t length) {
  hLineWide(x, y, length);
}

void MonoMap::vLine(std::int32_t x, std::int32_t y, std::int32_t length) {
  vLineWide(x, y, length);
}

bool MonoMap::lineWide(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                       Pixel* last) {
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  if (steps == 0) return false;
  const bool exact = (dx == 0 || std::llabs(dx) == steps) && (dy == 0 || std::llabs(dy) == steps);
  const Pixel end =
      exact ? exactLine(x1, y1, dx / steps, dy / steps, steps) : steppedLine(x1, y1, dx, dy, steps);
  if (last != nullptr) *last = end;
  return true;
}

// The positions are x1 + 0.5 + k * sx and y1 + 0.5 + k * sy, each sum exact. Wherever neither
// changes sign, the pixel moves by (sx, sy) each step, and after 128 steps across (63 down, 8064
// on a diagonal) it is back on the same canvas pixel: one period of each such stretch is
// plotted, then the stretch's last pixel, so that the cursor ends where the loop leaves it.
MonoMap::Pixel MonoMap::exactLine(std::int64_t x1, std::int64_t y1, std::int64_t sx,
                                  std::int64_t sy, std::int64_t steps) {
  const std::int64_t period = sx == 0 ? kHeight : sy == 0 ? kWidth : kWidth * kHeight;
  Pixel pixel{};
  for (std::int64_t k = 0; k < steps;) {
    const std::int64_t vx = x1 + k * sx;
    const std::int64_t vy = y1 + k * sy;
    const std::int64_t stretch =
        std::min({steps - k, stepsToSignChange(vx, sx), stepsToSignChange(vy, sy)});
    const std::int64_t px = truncatedHalf(vx);
    const std::int64_t py = truncatedHalf(vy);
    const std::int64_t once = std::min(stretch, period);
    for (std::int64_t j = 0; j < once; ++j) plotWide(px + j * sx, py + j * sy);
    pixel = {px + (stretch - 1) * sx, py + (stretch - 1) * sy};
    if (stretch > once) plotWide(pixel.x, pixel.y);
    k += stretch;
  }
  return pixel;
}

namespace {

bool isFull(const std::uint8_t* canvas) {
  std::uint64_t all = ~std::uint64_t{0};
  for (int i = 0; i < kPixelBytes; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, canvas + i, sizeof word);
    all &= word;
  }
  return all == ~std::uint64_t{0};
}
static_assert(kPixelBytes % 8 == 0);

}  // namespace

// Most lines are drawn step by step (majorRun). Two kinds go faster, with the same sums:
// - a nearly level or upright line whose minor sum is an exact progression: its runs of one row
//   (or column) are found in closed form, and a run longer than the canvas is plotted once;
// - once the canvas is full, the rest of a line changes no pixel: only its last pixel is worked
//   out, the minor sum jumped along its progressions.
// The major sum moves by exactly one each step, so it is known at every step without summing.
MonoMap::Pixel MonoMap::steppedLine(std::int64_t x1, std::int64_t y1, std::int64_t dx,
                                    std::int64_t dy, std::int64_t steps) {
  const double stepX = static_cast<double>(dx) / static_cast<double>(steps);
  const double stepY = static_cast<double>(dy) / static_cast<double>(steps);
  double x = static_cast<double>(x1) + 0.5;
  double y = static_cast<double>(y1) + 0.5;

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // The fuzzer looks for faults, not for pixels: a line of more than 2 x 2^8 steps plots only
  // its first and last 2^4 and skips the middle, so that one of 2^32 steps does not stall it.
  constexpr std::int64_t kLongest = 1 << 8;
  constexpr std::int64_t kEnds = 1 << 4;
  if (steps > 2 * kLongest) {
    const auto plotSteps = [&] {
      for (std::int64_t i = 0; i < kEnds; ++i) {
        plotWide(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
        x = x + stepX;
        y = y + stepY;
      }
    };
    plotSteps();
    x = (static_cast<double>(x1) + 0.5) + static_cast<double>(steps - kEnds) * stepX;
    y = (static_cast<double>(y1) + 0.5) + static_cast<double>(steps - kEnds) * stepY;
    plotSteps();
    return {static_cast<std::int64_t>(x - stepX), static_cast<std::int64_t>(y - stepY)};
  }
#endif

  const bool xMajor = std::llabs(dx) == steps;
  const std::int64_t majorStart = xMajor ? x1 : y1;  // the major position is this + 0.5 + k * sign
  const std::int64_t majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const double minorStep = xMajor ? stepY : stepX;
  const std::int64_t period = xMajor ? kWidth : kHeight;
  const auto pixelAt = [&](std::int64_t k, std::int64_t minorPixel) {
    const std::int64_t major = truncatedHalf(majorStart + k * majorSign);
    return xMajor ? Pixel{major, minorPixel} : Pixel{minorPixel, major};
  };
  const auto setMinor = [&](double value) { (xMajor ? y : x) = value; };
  const auto minor = [&] { return xMajor ? y : x; };
  const auto setMajor = [&](std::int64_t k) {
    (xMajor ? x : y) = static_cast<double>(majorStart + k * majorSign) + 0.5;
  };
  constexpr std::int64_t kChunk = kWidth * kHeight;  // steps between looks at a full canvas
  const bool longRuns = std::fabs(minorStep) * 256 < 1;

  Pixel last{};
  std::int64_t k = 0;
  while (k < steps) {
    // A line that has more steps left than one chunk may find the canvas full.
    if (steps - k > kChunk && isFull(pixels.get())) {
      // Nothing left to set: walk the minor sum to the last step and plot that pixel alone.
      while (k < steps - 1) {
        Progression p;
        const double sign = minor() < 0 ? -1.0 : 1.0;
        if (progressionFrom(minor(), minorStep, p) && p.length > 0) {
          const std::int64_t jump = std::min(p.length, steps - 1 - k);
          setMinor(valueAt(p, jump, sign));
          k += jump;
        } else {
          setMinor(minor() + minorStep);
          ++k;
        }
      }
      setMajor(k);
      last = pixelAt(k, static_cast<std::int64_t>(minor()));
      plotWide(last.x, last.y);
      return last;
    }
    Progression p;
    if (longRuns && progressionFrom(minor(), minorStep, p)) {
      // Positions k .. k + count - 1 lie on the progression; each run keeps one minor pixel.
      const double sign = minor() < 0 ? -1.0 : 1.0;
      const std::int64_t count = std::min(p.length, steps - k - 1) + 1;
      std::int64_t j = 0;
      for (std::int64_t runs = 0; j < count && runs < kChunk; ++runs) {
        Progression at = p;
        at.magnitude = p.magnitude + j * p.step;
        const std::int64_t minorPixel =
            static_cast<std::int64_t>(sign) * (at.magnitude >> at.shift);
        const std::int64_t majorPosition = majorStart + (k + j) * majorSign;
        const std::int64_t length =
            std::min({count - j, nextWholeChange(at), stepsToSignChange(majorPosition, majorSign)});
        const std::int64_t once = std::min(length, period);
        for (std::int64_t i = 0; i < once; ++i) {
          const Pixel pixel = pixelAt(k + j + i, minorPixel);
          plotWide(pixel.x, pixel.y);
        }
        last = pixelAt(k + j + length - 1, minorPixel);
        if (length > once) plotWide(last.x, last.y);
        j += length;
      }
      // On to the position after the last one plotted: on the progression, or one plain step
      // past its end.
      setMinor(j < count ? valueAt(p, j, sign) : valueAt(p, j - 1, sign) + minorStep);
      k += j;
      setMajor(k);
      continue;
    }
    const std::int64_t majorPosition = majorStart + k * majorSign;
    const std::int64_t count =
        std::min({steps - k, kChunk, stepsToSignChange(majorPosition, majorSign)});
    const std::int64_t majorPixel = truncatedHalf(majorPosition);
    if (xMajor) {
      last = majorSign > 0 ? majorRun<true, 1>(majorPixel, y, stepY, count)
                           : majorRun<true, -1>(majorPixel, y, stepY, count);
    } else {
      last = majorSign > 0 ? majorRun<false, 1>(majorPixel, x, stepX, count)
                           : majorRun<false, -1>(majorPixel, x, stepX, count);
    }
    k += count;
    setMajor(k);
  }
  return last;
}

// `count` steps of the plain loop from a step whose major pixel is `major`, none of them
// crossing zero on the major axis, so that the major pixel moves by kSign each step; `minorSum`
// is the minor running sum at the first step, left one step past the last. Returns the last
// pixel and leaves the cursor on it. The canvas row follows the pixel without a remainder, and
// on a level-ish line the pixels of one byte gather in `bits` until the line leaves that byte.
template <bool kXMajor, int kSign>
MonoMap::Pixel MonoMap::majorRun(std::int64_t major, double& minorSum, double minorStep,
                                 std::int64_t count) {
  constexpr std::int64_t sign = kSign;
  std::uint8_t* const canvas = pixels.get();
  std::uint8_t* const lastRow = canvas + (kHeight - 1) * kBytesPerRow;
  // A local copy: the canvas bytes could alias the sum, which would keep it in memory.
  double minor = minorSum;
  std::int64_t truncated = static_cast<std::int64_t>(minor);
  Pixel last{};
  if constexpr (kXMajor) {
    std::uint8_t* rowBytes = canvas + rowOf(truncated) * kBytesPerRow;
    std::int64_t column = columnOf(major);
    std::uint8_t* byte = rowBytes + column / 8;
    unsigned mask = 0x80u >> (column % 8);
    unsigned bits = 0;
    for (std::int64_t i = 0; i < count; ++i) {
      const std::int64_t next = static_cast<std::int64_t>(minor);
      if (next != truncated) {
        *byte |= static_cast<std::uint8_t>(bits);
        bits = 0;
        rowBytes += (next - truncated) * kBytesPerRow;
        rowBytes = rowBytes > lastRow ? canvas : rowBytes < canvas ? lastRow : rowBytes;
        byte = rowBytes + column / 8;
        truncated = next;
      }
      bits |= mask;
      column += sign;
      mask = kSign > 0 ? mask >> 1 : mask << 1;
      if (mask == (kSign > 0 ? 0 : 0x100)) {  // on to the next byte of the row
        *byte |= static_cast<std::uint8_t>(bits);
        bits = 0;
        column = columnOf(column);
        mask = kSign > 0 ? 0x80 : 0x01;
        byte = rowBytes + column / 8;
      }
      minor = minor + minorStep;
    }
    *byte |= static_cast<std::uint8_t>(bits);
    last = {major + (count - 1) * sign, truncated};
  } else {
    std::uint8_t* rowBytes = canvas + rowOf(major) * kBytesPerRow;
    const std::int64_t rowStep = sign * kBytesPerRow;
    for (std::int64_t i = 0; i < count; ++i) {
      truncated = static_cast<std::int64_t>(minor);
      const std::int64_t column = columnOf(truncated);
      rowBytes[column / 8] |= static_cast<std::uint8_t>(0x80u >> (column % 8));
      rowBytes += rowStep;
      rowBytes = rowBytes > lastRow ? canvas : rowBytes < canvas ? lastRow : rowBytes;
      minor = minor + minorStep;
    }
    last = {truncated, major + (count - 1) * sign};
  }
  minorSum = minor;
  cursorX = static_cast<std::int32_t>(last.x % kWidth);
  cursorY = static_cast<std::int32_t>(last.y % kHeight);
  return last;
}

// A run longer than the canvas repeats its pixels: each column (or row) is plotted once, then the
// run's last pixel, where the cursor ends, so that the cost does not grow with the length.
void MonoMap::hLineWide(std::int64_t x, std::int64_t y, std::int64_t length) {
  const std::int64_t once = std::min<std::int64_t>(length, kWidth);
  for (std::int64_t i = x; i < x + once; ++i) plotWide(i, y);
  if (length > once) plotWide(x + length - 1, y);
}

void MonoMap::vLineWide(std::int64_t x, std::int64_t y, std::int64_t length) {
  const std::int64_t once = std::min<std::int64_t>(length, kHeight);
  for (std::int64_t j = y; j < y + once; ++j) plotWide(x, j);
  if (length > once) plotWide(x, y + length - 1);
}

}  // namespace borvale
