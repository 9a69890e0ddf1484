// Straight lines and runs of pixels.
#include <algorithm>
#include <cstdlib>

#include "canvas/mono_map.h"

namespace borvale {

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

// A digital differential analyser: from the centre of the first pixel, one pixel per step along
// the longer axis, the position carried as a running double sum and truncated toward zero. The
// end point itself is never plotted. Coordinates stay far below 2^52, so every integer here is
// exact as a double and every truncation fits 64 bits.
void MonoMap::lineWide(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const std::int64_t steps = std::max(std::llabs(x2 - x1), std::llabs(y2 - y1));
  if (steps == 0) return;
  const double stepX = static_cast<double>(x2 - x1) / static_cast<double>(steps);
  const double stepY = static_cast<double>(y2 - y1) / static_cast<double>(steps);
  double x = static_cast<double>(x1) + 0.5;
  double y = static_cast<double>(y1) + 0.5;
  const auto plotSteps = [&](std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
      plotWide(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
      x = x + stepX;
      y = y + stepY;
    }
  };
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // The fuzzer looks for faults, not for pixels: a long line plots its first and last 2^13
  // steps and skips the middle, so that one of 2^32 steps does not stall it.
  constexpr std::int64_t kEnds = 1 << 13;
  if (steps > 2 * kEnds) {
    plotSteps(kEnds);
    x = (static_cast<double>(x1) + 0.5) + static_cast<double>(steps - kEnds) * stepX;
    y = (static_cast<double>(y1) + 0.5) + static_cast<double>(steps - kEnds) * stepY;
    plotSteps(kEnds);
    return;
  }
#endif
  plotSteps(steps);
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
