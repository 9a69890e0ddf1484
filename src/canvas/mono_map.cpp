#include "canvas/mono_map.h"

#include <cstdlib>

namespace borvale {

MonoMap::MonoMap(CanvasSize size) : size_(size) {
  // Every caller passes a canvas size; any other is a fault that must stop the program before a
  // pixel is written.
  if (!isCanvasSize(size)) std::abort();
  pixels.assign(static_cast<std::size_t>(size.pixelBytes()), 0);
}

void MonoMap::plot(std::int32_t x, std::int32_t y) {
  const std::int32_t px = x % size_.width;
  const std::int32_t py = y % size_.height;
  cursorX = px;  // what moveTo(px, py) gives, since |px| < width
  cursorY = py;
  const PixelPlace place = wrappedPlace(px, py, size_);
  pixels[place.byte] |= place.mask;
}

std::uint8_t MonoMap::testPixel(std::int32_t x, std::int32_t y) const {
  const PixelPlace place = wrappedPlace(x % size_.width, y % size_.height, size_);
  return pixels[place.byte] & place.mask;
}

}  // namespace borvale
