// The line engine: every line, lineTo, circle side and arrow stroke is drawn here.
//
// A line is a digital differential analyser: from the centre of its first pixel, one pixel per
// step along the longer (major) axis, the position carried as two running double sums and
// truncated toward zero. The major sum moves by exactly +1 or -1 and stays a whole number plus
// one half (coordinates are far below 2^52), so it is known at every step without summing.
// The minor sum is the one that rounds.
//
// The minor sum is an exact arithmetic progression of whole units wherever it stays in one
// binade (draw/running_sum.h), and a line's minor sum is monotone, so it passes each binade
// once: every line is at most a few hundred stretches (binades of the minor sum, the one sign
// change of the major sum, and single plain steps at their borders). A short stretch is stepped
// (stepRun); a long one is drawn from its closed form (drawStretch), in time that does not
// depend on its length: P + 3 d steps at most (StretchCover::cover), P the canvas lines of the
// major axis and d <= Q those of the minor. The pixels and the final cursor are those of the
// plain loop.
//
// What a line costs is counted in LineWork, and bounded by kMostLineWork: the derivation is at
// lineWorkBound, below. On the largest canvas that is 114,350 operations a line.
//
// One engine serves every canvas size (kCanvasSizes). The stepping of a run is built for each
#include "draw/line_engine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

#include "canvas/mono_map.h"
#include "draw/line_chains.h"
#include "draw/line_masks.h"
#include "draw/line_steps.h"
#include "draw/running_sum.h"
#include "draw/stretch_cover.h"
#include "line_form.h"  // the build's form of the engine: draw/native/ or draw/compact/

namespace borvale {
namespace {

// A value made only when first asked for, in storage of its own that nothing clears: a line's
// StretchCover is kilobytes of masks, and most lines never need one (std::optional clears its
// storage as it is made).
template <class T>
class Deferred {
 public:
  static_assert(std::is_trivially_destructible_v<T>);
  Deferred() = default;
  Deferred(const Deferred&) = delete;
  Deferred& operator=(const Deferred&) = delete;

  explicit operator bool() const { return value_ != nullptr; }
  T* operator->() const { return value_; }
  template <class... Arguments>
  void emplace(Arguments&&... arguments) {
    value_ = new (storage_) T(std::forward<Arguments>(arguments)...);
  }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
  T* value_ = nullptr;
};

// Draws a stretch of `count` steps from major pixel `major` whose minor sums are the
// progression p, of sign `sign`, in time independent of count, when that is cheaper than
// stepping it: every pixel it sets, then its last pixel, where the cursor ends. Returns false,
// drawing nothing, when it is not.
template <bool kXMajor, class Mask>
bool drawStretch(MonoMap& map, const Geometry& g, Deferred<StretchCover<Mask>>& cover,
                 std::int64_t major, std::int64_t majorSign, const Progression& p, double sign,
                 std::int64_t count, Pixel& last, LineWork& work, int& canvasFull) {
  const std::int64_t majorPeriod = kXMajor ? g.width : g.height;
  const std::int64_t minorPeriod = kXMajor ? g.height : g.width;
  const std::int64_t minorSign = sign < 0 ? -1 : 1;
  const std::int64_t firstWhole = wholePart(p.magnitude, p.shift);
  const std::int64_t lastWhole = wholePart(p.magnitude + (count - 1) * p.step, p.shift);
  if (firstWhole == lastWhole) {
    // One minor pixel throughout: a run, whose pixels repeat after one period. A run of a
    // period or more fills its canvas line: a row's bytes, or a column's bit in every row.
    if (count >= majorPeriod) {
      const std::int64_t minor = floorMod(minorSign * firstWhole, minorPeriod);
      std::uint8_t* const canvas = map.pixels.data();
      if constexpr (kXMajor) {
        std::uint8_t* const row = canvas + minor * g.bytesPerRow;
        std::fill_n(row, g.bytesPerRow - 1, std::uint8_t{0xFF});
        row[g.bytesPerRow - 1] |= static_cast<std::uint8_t>(0xFF00u >> g.lastBits);
      } else {
        for (std::int64_t row = 0; row < g.height; ++row) setPixel(canvas, g, minor, row);
      }
      work.plots += kXMajor ? g.bytesPerRow : g.height;
    } else {
      for (std::int64_t j = 0; j < count; ++j) {
        plotPixel(map, pixelOf<kXMajor>(major + j * majorSign, minorSign * firstWhole));
      }
      work.plots += count;
    }
  } else if (!(cover && cover->full()) &&
             (canvasFull < 0 ? canvasFull = isFull(map.pixels.data(), g) : canvasFull) == 0) {
    // A full canvas takes nothing more: only the cursor still moves.
    const Chains chains = chainsOf(p, majorPeriod, minorPeriod);
    if (count < 4 * majorPeriod + 8 * chains.stride) return false;  // stepping is cheaper
    if (!cover) cover.emplace(g, kXMajor);
    work.chainEnds += cover->cover(major, majorSign, p, chains, minorSign, count);
    work.groups += majorPeriod;
  }
  last = pixelOf<kXMajor>(major + (count - 1) * majorSign, minorSign * lastWhole);
  plotPixel(map, last);
  return true;
}

// The whole line along its major axis: stretches of the minor sum drawn whole where they are
// long, everything else stepped. Returns the last pixel. `Mask` holds a major line's minor
// pixels.
template <bool kXMajor, class Mask>
[[gnu::noinline]] Pixel walkLine(MonoMap& map, std::int64_t majorStart, std::int64_t minorStart,
                                 std::int64_t majorDelta, std::int64_t minorDelta,
                                 std::int64_t steps, LineWork& work,
                                 Deferred<StretchCover<Mask>>& cover) {
  const Geometry g(map.size());
  const StepRuns stepRuns = stepRunsOf<kXMajor>(map.size());
  // Stretches shorter than this are stepped without a look at their closed form: the look
  // itself costs about as much as stepping them, and it is twice a period of the major axis,
  // the least for which a stretch drawn whole can save anything.
  const std::int64_t shortestWhole = 2 * g.width;
  const std::int64_t majorSign = majorDelta > 0 ? 1 : -1;
  const double minorStep = static_cast<double>(minorDelta) / static_cast<double>(steps);
  double minor = static_cast<double>(minorStart) + 0.5;
  int canvasFull = -1;  // looked at once, at the first stretch that might draw chains
  Pixel last{};
  for (std::int64_t k = 0; k < steps;) {
    const std::int64_t majorPosition = majorStart + k * majorSign;  // the position + 0.5
    const std::int64_t majorPixel = truncatedHalf(majorPosition);
    std::int64_t count = std::min(steps - k, stepsToSignChange(majorPosition, majorSign));
    if (count >= shortestWhole) {
      Progression p;
      ++work.looks;
      if (!progressionFrom(minor, minorStep, p)) {
        count = 1;  // a plain step leads on to a progression, or into the next binade
      } else {
        count = p.length >= count ? count : p.length + 1;
        const double sign = minor < 0 ? -1.0 : 1.0;
        if (count >= shortestWhole && drawStretch<kXMajor>(map, g, cover, majorPixel, majorSign, p,
                                                           sign, count, last, work, canvasFull)) {
          minor = valueAt(p, count - 1, sign) + minorStep;  // one plain step past the stretch
          k += count;
          continue;
        }
      }
    }
    last = (majorSign > 0 ? stepRuns.forwards : stepRuns.backwards)(map, g, majorPixel, minor,
                                                                    minorStep, count);
    work.steps += count;
    k += count;
  }
  return last;
}

// Writes a cover into the canvas, if it was made.
template <class Mask>
void storeCover(const Deferred<StretchCover<Mask>>& cover, MonoMap& map, LineWork& work) {
  if (!cover) return;
  cover->store(map.pixels.data(), Geometry(map.size()));
  work.stored += cover->majorLines();
}

// walkLine with the batch's cover, or with one of its own, written when the line ends.
template <bool kXMajor, class Mask>
Pixel walkWith(Deferred<StretchCover<Mask>>* shared, MonoMap& map, std::int64_t majorStart,
               std::int64_t minorStart, std::int64_t majorDelta, std::int64_t minorDelta,
               std::int64_t steps, LineWork& work) {
  if (shared != nullptr) {
    return walkLine<kXMajor, Mask>(map, majorStart, minorStart, majorDelta, minorDelta, steps, work,
                                   *shared);
  }
  Deferred<StretchCover<Mask>> cover;  // made at the first stretch drawn whole
  const Pixel last = walkLine<kXMajor, Mask>(map, majorStart, minorStart, majorDelta, minorDelta,
                                             steps, work, cover);
  storeCover(cover, map, work);
  return last;
}

// The bound on a line's operations (LineWork), from the walk above, for coordinates below
// kLargestCoordinate = 2^40 on a canvas whose major axis has P lines and minor axis Q:
// - The minor sum passes each binade once on either side of 0. Its magnitude stays below 2^41,
//   and its step s is 0 (one progression) or at least 2^-41 in size; below |s| / 2 it has at
//   most two values a side. So a side visits at most 84 binades (2^-43 to 2^40) and two
//   strays, and a binade takes at most a plain step (where progressionFrom has none) and one
//   stretch: 170 walks a side, 341 a line with the stretch that the major sign change splits.
//   Each looks once at most: looks <= 341.
// - A stretch is stepped when it is shorter than T = max(2 width, 4 P + 8 d), d <= Q. A side's
//   stepped stretches lie in distinct binades; those that cross a whole binade e have about
//   2^e / |s| steps, less than T + 1, and add up to less than 2 (T + 1); the side's first and
//   last binades and the two halves of the split one are less than T each. With the plain
//   steps: steps <= 2 (6 T + 2) + 341.
// - A run plots at most P pixels, and every stretch may be one: plots <= 171 P.
// - A stretch drawn whole has whole parts of 1 and more (binades 2^0 to 2^40): at most 41 a
//   side and the split one, each of P groups and at most 3 Q chain ends: groups <= 83 P,
//   chain ends <= 249 Q; and the cover stores P canvas lines once.
constexpr std::int64_t lineWorkBound(std::int64_t width, std::int64_t majorLines,
                                     std::int64_t minorLines) {
  const std::int64_t stepped = std::max(2 * width, 4 * majorLines + 8 * minorLines);
  const std::int64_t walks = 341;
  return walks + (2 * (6 * stepped + 2) + walks) + 171 * majorLines + 83 * majorLines +
         249 * minorLines + majorLines;
}

}  // namespace

// A batch's covers, one for each axis and mask.
struct LineCovers {
  Deferred<StretchCover<ShortColumnMask>> shortColumns;
  Deferred<StretchCover<ColumnMask>> columns;
  Deferred<StretchCover<TallColumnMask>> tallColumns;
  Deferred<StretchCover<RowMask>> rows;
  Deferred<StretchCover<WideRowMask>> wideRows;
  Deferred<StretchCover<LargeRowMask>> largeRows;
};

std::int64_t mostLineWorkOn(CanvasSize size) {
  return std::max(lineWorkBound(size.width, size.width, size.height),
                  lineWorkBound(size.width, size.height, size.width));
}

const std::int64_t kMostLineWork = [] {
  std::int64_t most = 0;
  for (const CanvasSize size : kSteppedCanvases) most = std::max(most, mostLineWorkOn(size));
  return most;
}();

// Reduced first, the pixel is one that plot takes, and plot's own wrapping leaves it as it is.
void plotPixel(MonoMap& map, Pixel pixel) {
  map.plot(static_cast<std::int32_t>(pixel.x % map.width()),
           static_cast<std::int32_t>(pixel.y % map.height()));
}

bool drawLine(MonoMap& map, Pixel from, Pixel to, Pixel* last, LineWork* work, LineBatch* batch) {
  const std::int64_t dx = to.x - from.x;
  const std::int64_t dy = to.y - from.y;
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  if (steps == 0) return false;
  LineCovers* covers = batch != nullptr ? &batch->covers() : nullptr;
  // A major line's minor pixels: a column's rows in 64 or 128 bits or a WideMask, a row's
  // columns in 128 bits, a WideMask or a LargeMask.
  LineWork spent;
  Pixel end;
  if (std::llabs(dx) == steps) {
    const auto walk = [&](auto LineCovers::*cover) {
      return walkWith<true>(covers ? &(covers->*cover) : nullptr, map, from.x, from.y, dx, dy,
                            steps, spent);
    };
    end = map.height() <= 64    ? walk(&LineCovers::shortColumns)
          : map.height() <= 128 ? walk(&LineCovers::columns)
                                : walk(&LineCovers::tallColumns);
  } else {
    const auto walk = [&](auto LineCovers::*cover) {
      return walkWith<false>(covers ? &(covers->*cover) : nullptr, map, from.y, from.x, dy, dx,
                             steps, spent);
    };
    end = map.width() <= 128                     ? walk(&LineCovers::rows)
          : map.width() <= kMaskPeriod<WideMask> ? walk(&LineCovers::wideRows)
                                                 : walk(&LineCovers::largeRows);
  }
  if (last != nullptr) *last = end;
  if (work != nullptr) *work += spent;
  return true;
}

LineBatch::LineBatch(MonoMap& map, LineWork* work) : map_(map), work_(work) {}

LineBatch::~LineBatch() {
  if (!covers_) return;
  LineWork spent;
  storeCover(covers_->shortColumns, map_, spent);
  storeCover(covers_->columns, map_, spent);
  storeCover(covers_->tallColumns, map_, spent);
  storeCover(covers_->rows, map_, spent);
  storeCover(covers_->wideRows, map_, spent);
  storeCover(covers_->largeRows, map_, spent);
  if (work_ != nullptr) *work_ += spent;
}

LineCovers& LineBatch::covers() {
  // Made with new, not make_unique, so that the covers' storage is not cleared first: it is
  // tens of kilobytes, and each cover clears what it uses.
  if (!covers_) covers_.reset(new LineCovers);
  return *covers_;
}

// A run longer than the canvas repeats its pixels: each column (or row) is plotted once, then the
// run's last pixel, where the cursor ends, so that the cost does not grow with the length.
void drawRow(MonoMap& map, Pixel from, std::int64_t length) {
  const std::int64_t once = std::min<std::int64_t>(length, map.width());
  for (std::int64_t i = 0; i < once; ++i) plotPixel(map, {from.x + i, from.y});
  if (length > once) plotPixel(map, {from.x + length - 1, from.y});
}

void drawColumn(MonoMap& map, Pixel from, std::int64_t length) {
  const std::int64_t once = std::min<std::int64_t>(length, map.height());
  for (std::int64_t j = 0; j < once; ++j) plotPixel(map, {from.x, from.y + j});
  if (length > once) plotPixel(map, {from.x, from.y + length - 1});
}

}  // namespace borvale
