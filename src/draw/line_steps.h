// The line engine's stepping: a stretch of a line drawn step by step, as the plain loop draws it,
// with the canvas row and column followed without a remainder. A part of the line engine,
// included by line_engine.cpp and the tests alone.
#pragma once

#include <bit>
#include <cstdint>

#include "canvas/mono_map.h"
#include "draw/line_engine.h"

namespace borvale {
namespace {

// x modulo m, counted up from 0 for a negative x as well.
constexpr std::int64_t floorMod(std::int64_t x, std::int64_t m) {
  const std::int64_t r = x % m;
  return r < 0 ? r + m : r;
}

// The truncation of (v + 0.5) for an integer v: v + 0.5 is never zero, and trunc moves it
// toward zero.
constexpr std::int64_t truncatedHalf(std::int64_t v) { return v >= 0 ? v : v + 1; }

// Steps from position v (an integer; the position is v + 0.5) moving by s in {-1, 1} until
// v + 0.5 changes sign, or a huge count when it never does.
constexpr std::int64_t stepsToSignChange(std::int64_t v, std::int64_t s) {
  constexpr std::int64_t kNever = INT64_MAX;
  if (s > 0) return v < 0 ? -v : kNever;
  return v >= 0 ? v + 1 : kNever;
}

template <bool kXMajor>
constexpr Pixel pixelOf(std::int64_t major, std::int64_t minor) {
  return kXMajor ? Pixel{major, minor} : Pixel{minor, major};
}

// A canvas's geometry, as the engine's outer parts read it.
struct Geometry {
  explicit Geometry(CanvasSize size)
      : width(size.width),
        height(size.height),
        bytesPerRow(size.bytesPerRow()),
        lastBits(size.width - 8 * (size.bytesPerRow() - 1)) {}

  std::int64_t width;
  std::int64_t height;
  std::int64_t bytesPerRow;
  std::int64_t lastBits;  // the pixels in a row's last byte: 8 for a width that is a multiple of 8
};

// The cursor plot leaves on the pixel, on a canvas of geometry `c` (a Geometry or a Canvas).
template <class C>
void setCursor(MonoMap& map, const C& c, Pixel pixel) {
  map.cursorX = static_cast<std::int32_t>(pixel.x % c.width);  // what moveTo gives, |x| < width
  map.cursorY = static_cast<std::int32_t>(pixel.y % c.height);
}

// Sets the pixel in canvas column `column` (0 to width - 1) and row `row` (0 to height - 1).
template <class C>
void setPixel(std::uint8_t* canvas, const C& c, std::int64_t column, std::int64_t row) {
  const PixelPlace place =
      pixelPlace(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row),
                 static_cast<std::int32_t>(c.bytesPerRow));
  canvas[place.byte] |= place.mask;
}

// True when every pixel of the canvas is set.
inline bool isFull(const std::uint8_t* canvas, const Geometry& g) {
  const auto lastByte = static_cast<std::uint8_t>(0xFF00u >> g.lastBits);
  std::uint8_t all = 0xFF;
  for (std::int64_t row = 0; row < g.height; ++row) {
    const std::uint8_t* bytes = canvas + row * g.bytesPerRow;
    for (std::int64_t c = 0; c + 1 < g.bytesPerRow; ++c) all &= bytes[c];
    all &= static_cast<std::uint8_t>(bytes[g.bytesPerRow - 1] | ~lastByte);
    if (all != 0xFF) return false;
  }
  return true;
}

// A canvas size's geometry as constants, for the stepping loop, which is built for each canvas:
// it reads them as it reads a Geometry's, and the compiler folds them in.
template <CanvasSize kSize>
struct Canvas {
  static constexpr std::int64_t width = kSize.width;
  static constexpr std::int64_t height = kSize.height;
  static constexpr std::int64_t bytesPerRow = kSize.bytesPerRow();
  static constexpr std::int64_t lastBits = width - 8 * (bytesPerRow - 1);
};

// The geometry the stepping loop reads: a canvas's constants, or the Geometry itself.
template <class C>
const C& canvasOf(const Geometry&) {
  static constexpr C kCanvas{};
  return kCanvas;
}
template <>
[[maybe_unused]] const Geometry& canvasOf<Geometry>(const Geometry& g) {
  return g;
}

// The plain loop for `count` steps from a step whose major pixel is `major`, none of them
// crossing zero on the major axis; `minor` is the minor sum at the first step, left one step
// past the last. The canvas row and column are followed without a remainder, and on an x-major
// line the pixels of one byte gather in `bits` until the line leaves that byte. Returns the last
// pixel and leaves the cursor on it.
template <class C, bool kXMajor, int kSign>
Pixel stepRunIn(MonoMap& map, const Geometry& g, std::int64_t major, double& minor,
                double minorStep, std::int64_t count) {
  const C& c = canvasOf<C>(g);
  std::uint8_t* const canvas = map.pixels.data();
  double sum = minor;  // a local copy: the canvas bytes could alias it
  std::int64_t truncated = static_cast<std::int64_t>(sum);
  Pixel last{};
  if constexpr (kXMajor) {
    std::int64_t row = floorMod(truncated, c.height);
    const std::int64_t column = floorMod(major, c.width);
    // The place of the first pixel, then its neighbours' places as pixelPlace lays them out:
    // the next byte of a row is the next byte of the buffer, the next row a row's bytes on.
    const PixelPlace first = pixelPlace(static_cast<std::int32_t>(column),
                                        static_cast<std::int32_t>(row), c.bytesPerRow);
    std::int64_t byteColumn = column / 8;  // the byte of the row the line is in
    std::int64_t byte = first.byte;
    unsigned mask = first.mask;
    unsigned bits = 0;
    for (std::int64_t i = 0; i < count; ++i) {
      const auto next = static_cast<std::int64_t>(sum);
      if (next != truncated) {  // one row up or down: the step is at most 1 in size
        canvas[byte] |= static_cast<std::uint8_t>(bits);
        bits = 0;
        row += next > truncated ? 1 : -1;
        row = row == c.height ? 0 : row < 0 ? c.height - 1 : row;
        truncated = next;
        byte = row * c.bytesPerRow + byteColumn;
      }
      bits |= mask;
      mask = kSign > 0 ? mask >> 1 : mask << 1;
      if (c.lastBits == 8) {
        if (mask == (kSign > 0 ? 0u : 0x100u)) {  // on to the next byte of the row
          canvas[byte] |= static_cast<std::uint8_t>(bits);
          bits = 0;
          mask = kSign > 0 ? 0x80u : 0x01u;
          byteColumn = std::has_single_bit(static_cast<std::uint64_t>(c.bytesPerRow))
                           ? (byteColumn + kSign) & (c.bytesPerRow - 1)
                           : floorMod(byteColumn + kSign, c.bytesPerRow);
          byte = row * c.bytesPerRow + byteColumn;
        }
      } else {
        // The last byte of a row holds kLastBits pixels: past its last one the row wraps.
        const unsigned pastLast = 0x80u >> c.lastBits;
        const unsigned lastMask = 0x80u >> (c.lastBits - 1);
        const bool leaves = kSign > 0
                                ? mask == 0 || (byteColumn == c.bytesPerRow - 1 && mask == pastLast)
                                : mask == 0x100u;
        if (leaves) {
          canvas[byte] |= static_cast<std::uint8_t>(bits);
          bits = 0;
          if (kSign > 0) {
            mask = 0x80u;
            byteColumn = byteColumn == c.bytesPerRow - 1 ? 0 : byteColumn + 1;
          } else {
            mask = byteColumn == 0 ? lastMask : 0x01u;
            byteColumn = byteColumn == 0 ? c.bytesPerRow - 1 : byteColumn - 1;
          }
          byte = row * c.bytesPerRow + byteColumn;
        }
      }
      sum = sum + minorStep;
    }
    canvas[byte] |= static_cast<std::uint8_t>(bits);
    last = {major + (count - 1) * kSign, truncated};
  } else {
    std::int64_t row = floorMod(major, c.height);
    if (std::has_single_bit(static_cast<std::uint64_t>(c.width))) {
      for (std::int64_t i = 0; i < count; ++i) {
        truncated = static_cast<std::int64_t>(sum);
        setPixel(canvas, c, truncated & (c.width - 1), row);
        row += kSign;
        row = row == c.height ? 0 : row < 0 ? c.height - 1 : row;
        sum = sum + minorStep;
      }
    } else {
      // The column followed as the row is: the minor pixel moves by at most one a step.
      std::int64_t column = floorMod(truncated, c.width);
      for (std::int64_t i = 0; i < count; ++i) {
        const auto next = static_cast<std::int64_t>(sum);
        if (next != truncated) {
          column += next > truncated ? 1 : -1;
          column = column == c.width ? 0 : column < 0 ? c.width - 1 : column;
          truncated = next;
        }
        setPixel(canvas, c, column, row);
        row += kSign;
        row = row == c.height ? 0 : row < 0 ? c.height - 1 : row;
        sum = sum + minorStep;
      }
    }
    last = {truncated, major + (count - 1) * kSign};
  }
  minor = sum;
  setCursor(map, c, last);
  return last;
}
// The stepping loop's addressing is pixelPlace's, taken apart: every pixel of a canvas is bit
// 0x80 >> b of byte column c of its row, row * bytesPerRow + c, where x = 8 c + b.
static_assert([] {
  for (const CanvasSize size : {kDefaultCanvas, CanvasSize{95, 63}, kLargestCanvas}) {
    for (std::int32_t row = 0; row < size.height; ++row) {
      for (std::int32_t x = 0; x < size.width; ++x) {
        const PixelPlace place = pixelPlace(x, row, size.bytesPerRow());
        if (place.byte != row * size.bytesPerRow() + x / 8 || place.mask != (0x80u >> (x % 8))) {
          return false;
        }
      }
    }
  }
  return true;
}());

// The stepping loops of one canvas and axis, for either direction.
struct StepRuns {
  using Function = Pixel (*)(MonoMap&, const Geometry&, std::int64_t, double&, double,
                             std::int64_t);
  Function forwards;
  Function backwards;
};

}  // namespace
}  // namespace borvale
