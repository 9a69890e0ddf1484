#include "canvas/mono_map.h"

namespace borvale {

MonoMap::MonoMap() : MonoMap(nullptr, Progress::quiet()) {}

MonoMap::MonoMap(const char* fileName, Progress& progress) : progress_(progress) {
  loadText(fileName);
  pixels = std::make_unique<std::uint8_t[]>(kPixelBytes);
  progress_.mapSize(height * bytesPerRow);
}

void MonoMap::plot(std::int32_t x, std::int32_t y) {
  const std::int32_t px = x % kWidth;
  const std::int32_t py = y % kHeight;
  cursorX = px;  // what moveTo(px, py) gives, since |px| < kWidth
  cursorY = py;
  const PixelPlace place = placeOf(px, py);
  pixels[place.byte] |= place.mask;
}

std::uint8_t MonoMap::testPixel(std::int32_t x, std::int32_t y) const {
  const PixelPlace place = placeOf(x % kWidth, y % kHeight);
  return pixels[place.byte] & place.mask;
}

}  // namespace borvale
