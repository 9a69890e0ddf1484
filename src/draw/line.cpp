// Lines and runs, drawn by the line engine.
#include "canvas/mono_map.h"
#include "draw/line_engine.h"

namespace borvale {

void MonoMap::line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  drawLine(*this, {x1, y1}, {x2, y2});
}

void MonoMap::lineTo(std::int32_t x, std::int32_t y) {
  drawLine(*this, {cursorX, cursorY}, {x, y});
}

void MonoMap::hLine(std::int32_t x, std::int32_t y, std::int32_t length) {
  drawRow(*this, {x, y}, length);
}

void MonoMap::vLine(std::int32_t x, std::int32_t y, std::int32_t length) {
  drawColumn(*this, {x, y}, length);
}

}  // namespace borvale
