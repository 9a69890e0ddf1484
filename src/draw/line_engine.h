#pragma once

#include <cstdint>
#include <memory>

#include "canvas/mono_map.h"

namespace borvale {

// The canvases whose stepping the engine builds with their sizes as constants: the calculators'
// graph screens. A canvas of any other size is drawn as exactly, its stepping a little slower.
inline constexpr CanvasSize kSteppedCanvases[] = {
    kDefaultCanvas,  // TI-85, TI-86
    {95, 63},        // TI-82, TI-83, TI-83 Plus, TI-84 Plus
    {159, 77},       // TI-89
    {239, 103},      // TI-92, TI-92 Plus, Voyage 200
    {132, 82},       // TI-84 Plus CE, TI-84 Plus C Silver Edition: 2 x 2 screen pixels each
};

// A pixel before it is wrapped onto the canvas. Shapes keep their pens in this form, so that a
// side or a stroke that runs past an edge goes on from where it really ended.
struct Pixel {
  std::int64_t x;
  std::int64_t y;
};

// The largest coordinate the engine takes in size: every sum and difference of two stays an
// exact double, and a line has at most 2^41 steps. Shapes of 32-bit arguments stay far inside.
inline constexpr std::int64_t kLargestCoordinate = std::int64_t{1} << 40;

// Sets the pixel, each coordinate wrapped as plot wraps it, and moves the cursor onto it.
void plotPixel(MonoMap& map, Pixel pixel);

// What lines cost, in the line engine's own operations, summed over the lines drawn with it.
// Each is a piece of work of bounded size: the slowest commands known take 50 to 115 machine
// instructions an operation (borvale_bench, BM_WorstCommand).
struct LineWork {
  std::int64_t steps = 0;      // pixels of the plain loop
  std::int64_t looks = 0;      // stretches whose closed form was looked at
  std::int64_t plots = 0;      // pixels of a run, plotted once a period
  std::int64_t groups = 0;     // groups of the stretches drawn whole, P each
  std::int64_t chainEnds = 0;  // chain ends of those stretches, at most 3 d each
  std::int64_t stored = 0;     // canvas lines stored from the stretches drawn whole

  std::int64_t total() const { return steps + looks + plots + groups + chainEnds + stored; }
  LineWork& operator+=(const LineWork& more) {
    steps += more.steps;
    looks += more.looks;
    plots += more.plots;
    groups += more.groups;
    chainEnds += more.chainEnds;
    stored += more.stored;
    return *this;
  }
};

// The most operations a line of at most kLargestCoordinate takes on a canvas of `size`, derived
// from the code in line_engine.cpp (lineWorkBound).
std::int64_t mostLineWorkOn(CanvasSize size);

// The most operations a line of at most kLargestCoordinate takes, on any canvas of
// kSteppedCanvases: 114,350, derived from the code in line_engine.cpp (lineWorkBound). A line is
// at most 341 walks of the minor sum's binades, which step at most 12 T + 345 pixels (T, the
// longest stretch stepped, is below 12 times a canvas side), plot runs of at most P pixels
// each, and draw at most 83 stretches whole in P groups and 3 Q chain ends each.
extern const std::int64_t kMostLineWork;

struct LineCovers;

// Lines drawn one after the other as one shape (a circle's sides, an arrow's strokes): the
// pixels of their stretches drawn whole are gathered across them and written into the canvas
// once, as the batch ends, rather than once a line. The canvas is complete only then.
class LineBatch {
 public:
  explicit LineBatch(MonoMap& map, LineWork* work = nullptr);
  ~LineBatch();
  LineBatch(const LineBatch&) = delete;
  LineBatch& operator=(const LineBatch&) = delete;

  LineCovers& covers();  // made when first asked for

 private:
  MonoMap& map_;
  LineWork* work_;
  std::unique_ptr<LineCovers> covers_;
};

// The line from `from` towards `to`, pixel for pixel and with the final cursor of the plain
// loop: from the centre of the first pixel, one step along the longer axis at a time, the
// position carried as two running double sums and truncated toward zero; the end point is not
// plotted. Returns false when the two points are the same (nothing drawn, cursor unchanged);
// otherwise true, with the last pixel in `last` when it is given. Its time is bounded whatever
// the length; `work`, when given, adds up what it cost. With a batch, the pixels of its
// stretches drawn whole reach the canvas when the batch ends.
bool drawLine(MonoMap& map, Pixel from, Pixel to, Pixel* last = nullptr, LineWork* work = nullptr,
              LineBatch* batch = nullptr);

// `length` pixels from `from` to the right (drawRow) or downwards (drawColumn); nothing for a
// length below 1. The cursor ends on the last one.
void drawRow(MonoMap& map, Pixel from, std::int64_t length);
void drawColumn(MonoMap& map, Pixel from, std::int64_t length);

}  // namespace borvale
