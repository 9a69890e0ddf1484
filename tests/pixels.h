#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "canvas/mono_map.h"

namespace borvale::testing_support {

using Pixels = std::vector<std::pair<int, int>>;

// The pixels in the order setPixels lists them (row by row), duplicates removed, each wrapped
// onto a canvas of `size` as plot wraps it.
inline Pixels canvasOrder(Pixels pixels, CanvasSize size = kDefaultCanvas) {
  for (auto& [x, y] : pixels) {
    x = ((x % size.width) + size.width) % size.width;
    y = ((y % size.height) + size.height) % size.height;
  }
  std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) {
    return std::pair(a.second, a.first) < std::pair(b.second, b.first);
  });
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  return pixels;
}

}  // namespace borvale::testing_support

namespace borvale::testing_support {

// Every byte of the canvas `fill`, but for the bits right of its last column, which stay clear.
inline void fillCanvas(MonoMap& map, std::uint8_t fill) {
  std::fill(map.pixels.begin(), map.pixels.end(), fill);
  const int lastBits = map.width() - 8 * (map.bytesPerRow() - 1);
  for (int row = 0; row < map.height(); ++row) {
    map.pixels[static_cast<std::size_t>((row + 1) * map.bytesPerRow() - 1)] &=
        static_cast<std::uint8_t>(0xFF00u >> lastBits);
  }
}

// The plain line, kept as the oracle of the line engine: one plot per step of the two running
// double sums, truncated toward zero, each pixel reduced as plot reduces it. Returns false when
// it plots nothing; otherwise true, with the last pixel (before it was wrapped) in `last`.
inline bool plainLine(MonoMap& map, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                      std::int64_t y2, std::pair<std::int64_t, std::int64_t>* last = nullptr) {
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  const std::int64_t steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  if (steps == 0) return false;
  const double stepX = static_cast<double>(dx) / static_cast<double>(steps);
  const double stepY = static_cast<double>(dy) / static_cast<double>(steps);
  double x = static_cast<double>(x1) + 0.5;
  double y = static_cast<double>(y1) + 0.5;
  std::int64_t px = 0;
  std::int64_t py = 0;
  const std::int64_t width = map.width();
  const std::int64_t height = map.height();
  for (std::int64_t i = 0; i < steps; ++i) {
    px = static_cast<std::int64_t>(x);
    py = static_cast<std::int64_t>(y);
    // What plot sets; plot itself is called once, for the cursor, on the last pixel.
    const PixelPlace place = wrappedPlace(static_cast<std::int32_t>(px % width),
                                          static_cast<std::int32_t>(py % height), map.size());
    map.pixels[place.byte] |= place.mask;
    x = x + stepX;
    y = y + stepY;
  }
  map.plot(static_cast<std::int32_t>(px % width), static_cast<std::int32_t>(py % height));
  if (last != nullptr) *last = {px, py};
  return true;
}

}  // namespace borvale::testing_support

namespace borvale::testing_support {

// The preview's pixel bytes as the plain reading of the canvas gives them, pixel by pixel: the
// oracle of the byte table. The bottom row first, two pixels a byte, the left one
// high, each row filled with zero bytes to a multiple of four.
inline std::vector<std::uint8_t> plainBmpPixels(const MonoMap& map) {
  const int rowBytes = (map.width() * 4 + 31) / 32 * 4;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rowBytes * map.height()), 0);
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width(); ++x) {
      const PixelPlace place = map.placeOf(x, y);
      if ((map.pixels[place.byte] & place.mask) != 0) {
        pixels[(map.height() - 1 - y) * rowBytes + x / 2] |= x % 2 == 0 ? 0x10 : 0x01;
      }
    }
  }
  return pixels;
}

}  // namespace borvale::testing_support
