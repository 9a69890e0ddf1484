// Lines and runs, drawn by the line engine.
#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "draw/line_engine.h"

namespace borvale {

void line(MonoMap& map, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
          LineWork* work) {
  // Equal end points give zero steps, so nothing is drawn and the cursor stays.
  drawLine(map, {x1, y1}, {x2, y2}, nullptr, work);
}

void lineTo(MonoMap& map, std::int32_t x, std::int32_t y, LineWork* work) {
  // The end is never plotted: from (0, 0) to (10, 0) the cursor stops at (9, 0), where the next
  // lineTo starts.
  drawLine(map, {map.cursorX, map.cursorY}, {x, y}, nullptr, work);
}

void hLine(MonoMap& map, std::int32_t x, std::int32_t y, std::int32_t length) {
  // A length of zero or less plots nothing and leaves the cursor.
  drawRow(map, {x, y}, length);
}

void vLine(MonoMap& map, std::int32_t x, std::int32_t y, std::int32_t length) {
  drawColumn(map, {x, y}, length);
}

}  // namespace borvale
