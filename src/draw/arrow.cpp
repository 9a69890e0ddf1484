#include "draw/arrow.h"

#include <cmath>
#include <cstdint>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "draw/line_engine.h"

namespace borvale {
namespace {

constexpr double kHeadBase = 0.9;   // the head's base lies 9/10 of the way along the shaft
constexpr double kHeadWidth = 5.0;  // from the base to the far end of each stroke

// Truncates toward zero; false for a NaN or a value beyond the engine's largest coordinate,
// which no arrow of 32-bit coordinates reaches (its stroke ends stay within about 2^33).
bool toPixel(double value, std::int64_t& pixel) {
  constexpr auto kLimit = static_cast<double>(kLargestCoordinate);
  if (!(std::fabs(value) < kLimit)) return false;
  pixel = static_cast<std::int64_t>(value);
  return true;
}

}  // namespace

void lineThrough(double x1, double y1, double x2, double y2, double& slope, double& intercept,
                 double& length, double& direction) {
  const double dy = y1 - y2;
  const double dx = x1 - x2;
  slope = dy / dx;
  intercept = y1 - (x1 * slope);
  length = std::sqrt((dx * dx) + (dy * dy));
  if (slope > 0) {
    direction = y2 < y1 ? -1.0 : 1.0;
  } else {
    direction = y2 < y1 ? 1.0 : -1.0;
  }
}

void pointAlong(double y0, double slope, double intercept, double direction, double distance,
                double& x, double& y) {
  y = (((distance * direction) * slope) / std::sqrt((slope * slope) + 1)) + y0;
  x = (y - intercept) / slope;
}

void perpendicular(double x, double y, double slope, double& perpendicularSlope,
                   double& perpendicularIntercept) {
  perpendicularSlope = -(1 / slope);
  perpendicularIntercept = y - (perpendicularSlope * x);
}

// The shaft, then two strokes from its last pixel (the tip, taken before it was wrapped onto the
// canvas) to the points five pixels either side of the head's base, the one with the smaller x
// first. Level and upright arrows get no head. The cursor ends on the tip as plot left it.
void arrow(MonoMap& map, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
           LineWork* work) {
  Pixel tip{};
  LineBatch strokes(map, work);  // the strokes' stretches drawn whole, written once at the end
  drawLine(map, {x1, y1}, {x2, y2}, &tip, work, &strokes);
  const std::int32_t tipX = map.cursorX;
  const std::int32_t tipY = map.cursorY;
  if (x1 != x2 && y1 != y2) {
    double slope, intercept, length, direction;
    lineThrough(x1, y1, x2, y2, slope, intercept, length, direction);
    double baseX, baseY;
    pointAlong(y1, slope, intercept, direction, length * kHeadBase, baseX, baseY);
    double headSlope, headIntercept;
    perpendicular(baseX, baseY, slope, headSlope, headIntercept);
    for (const double side : {-1.0, 1.0}) {
      double endX, endY;
      pointAlong(baseY, headSlope, headIntercept, side, kHeadWidth, endX, endY);
      std::int64_t pixelX, pixelY;
      if (toPixel(endX, pixelX) && toPixel(endY, pixelY))
        drawLine(map, tip, {pixelX, pixelY}, nullptr, work, &strokes);
    }
  }
  map.moveTo(tipX, tipY);
}

}  // namespace borvale
