#pragma once

#include <cstdint>

namespace borvale {

class MonoMap;
struct LineWork;

// The drawing operations of the command language, on a canvas. Every pixel is set as plot sets
// it, and each operation leaves the cursor on the last pixel it set.

// draw/line.cpp: lines and runs, drawn by the line engine (draw/line_engine.h). A line never
// plots its end point.
void line(MonoMap& map, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
          LineWork* work = nullptr);
void lineTo(MonoMap& map, std::int32_t x, std::int32_t y,
            LineWork* work = nullptr);  // from the cursor
void hLine(MonoMap& map, std::int32_t x, std::int32_t y, std::int32_t length);
void vLine(MonoMap& map, std::int32_t x, std::int32_t y, std::int32_t length);

// draw/shapes.cpp: outlines built from runs and lines.
void box(MonoMap& map, std::int32_t x, std::int32_t y, std::int32_t boxWidth,
         std::int32_t boxHeight);
void circle(MonoMap& map, std::int32_t cx, std::int32_t cy, std::int32_t radius,
            LineWork* work = nullptr);

// draw/arrow.cpp: a line with a head of two strokes at its second end.
void arrow(MonoMap& map, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
           LineWork* work = nullptr);

}  // namespace borvale
