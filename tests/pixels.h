#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "canvas/mono_map.h"
#include "text/clear_font.h"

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

// The clear font's rule in its plain form, for text of words, spaces, tabs and line feeds
// without commands or escapes: each glyph's pixels plotted one by one where the rule puts them.
// A word fits when its last glyph ends within the line; one that does not fit moves whole to
// the next line unless it is longer than a line, which breaks before the first glyph that
// would pass the edge. A space that does not fit is dropped; a tab goes to the next multiple of
// 16 columns, or to the next line.
inline MonoMap plainClearText(const std::u32string& text, CanvasSize size) {
  MonoMap map(size);
  std::int32_t x = 0;
  std::int32_t y = 0;
  const auto newLine = [&] {
    map.moveTo(0, y + kClearRows);
    x = map.cursorX;
    y = map.cursorY;
  };
  const auto glyphOf = [](char32_t c) {
    const ClearGlyph* glyph = findClearGlyph(c);
    return glyph != nullptr ? glyph : &clearReplacementGlyph();
  };
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = text[i];
    if (c == U'\n') {
      newLine();
      ++i;
    } else if (c == U' ') {
      if (x + 3 <= size.width) x += 3;
      ++i;
    } else if (c == U'\t') {
      const std::int32_t stop = (x / 16 + 1) * 16;
      if (stop < size.width) {
        x = stop;
      } else {
        newLine();
      }
      ++i;
    } else {
      std::size_t end = i;
      std::int32_t columns = -1;
      while (end < text.size() && text[end] != U' ' && text[end] != U'\n' && text[end] != U'\t') {
        columns += glyphOf(text[end])->width + 1;
        ++end;
      }
      if (columns <= size.width && x > 0 && x + columns > size.width) newLine();
      for (; i < end; ++i) {
        const ClearGlyph& glyph = *glyphOf(text[i]);
        if (x > 0 && x + glyph.width > size.width) newLine();
        for (int r = 0; r < kClearRows; ++r) {
          for (int col = 0; col < glyph.width; ++col) {
            if ((glyph.rows[static_cast<std::size_t>(r)] & (0x80u >> col)) != 0) {
              map.plot(x + col, y + r);
            }
          }
        }
        x += glyph.width + 1;
      }
    }
  }
  if (x >= size.width) newLine();
  map.cursorX = x;
  map.cursorY = y;
  return map;
}

inline std::string utf8Of(const std::u32string& text) {
  std::string bytes;
  for (const char32_t c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

}  // namespace borvale::testing_support
