#include "canvas/mono_map.h"

namespace borvale {

void MonoMap::plot(std::int32_t x, std::int32_t y) {
  const std::int32_t px = x % kWidth;
  const std::int32_t py = y % kHeight;
  cursorX = px;  // what moveTo(px, py) gives, since |px| < kWidth
  cursorY = py;
  const PixelPlace place = wrappedPlace(px, py);
  pixels[place.byte] |= place.mask;
}

std::uint8_t MonoMap::testPixel(std::int32_t x, std::int32_t y) const {
  const PixelPlace place = wrappedPlace(x % kWidth, y % kHeight);
  return pixels[place.byte] & place.mask;
}

}  // namespace borvale
