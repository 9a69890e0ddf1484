// Rectangle and circle outlines, built from runs and lines.
#include "canvas/mono_map.h"
#include "draw/circle_directions.h"
#include "draw/drawing.h"
#include "draw/line_engine.h"

namespace borvale {
namespace {

constexpr double kCircleStretch = 1.16;  // horizontal stretch: calculator pixels are not square

}  // namespace

// The bottom and top edges, then the left edge and a right edge one pixel longer, which sets
// the bottom right corner. Negative sizes are drawn as each run's own rule gives.
void box(MonoMap& map, std::int32_t x, std::int32_t y, std::int32_t boxWidth,
         std::int32_t boxHeight) {
  drawRow(map, {x, std::int64_t{y} + boxHeight}, boxWidth);
  drawRow(map, {x, y}, boxWidth);
  drawColumn(map, {x, y}, boxHeight);
  drawColumn(map, {std::int64_t{x} + boxWidth, y}, std::int64_t{boxHeight} + 1);
}

// A polygon of 22 vertices from the rightmost point clockwise; vertices are truncated, not
// rounded. Each side starts on the last pixel the side before it plotted, taken before it was
// wrapped onto the canvas, so a circle across an edge stays a circle cut by the edge. The cursor
// ends where plot left it.
void circle(MonoMap& map, std::int32_t cx, std::int32_t cy, std::int32_t radius, LineWork* work) {
  const double r = radius;
  LineBatch sides(map, work);  // the sides' stretches drawn whole, written once at the end
  Pixel pen{};
  bool first = true;
  for (const Direction& direction : kCircleDirections) {  // a = 0, 0.3, ... while a < 6.4
    // |r| * 1.16 + |cx| < 2^33: the vertex fits 64 bits.
    const auto px = static_cast<std::int64_t>(((direction.cos * r) * kCircleStretch) + cx);
    const auto py = static_cast<std::int64_t>((direction.sin * r) + cy);
    if (first) {
      plotPixel(map, {px, py});
      pen = {px, py};
      first = false;
    } else {
      drawLine(map, pen, {px, py}, &pen, work, &sides);  // a side that plots nothing leaves the pen
    }
  }
}

}  // namespace borvale
