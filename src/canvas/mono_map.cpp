#include "canvas/mono_map.h"

namespace borvale {

MonoMap::MonoMap() : MonoMap(nullptr, Progress::quiet()) {}

MonoMap::MonoMap(const char* fileName, Progress& progress) : progress_(progress) {
  loadText(fileName);
  pixels = std::make_unique<std::uint8_t[]>(kPixelBytes);
  progress_.mapSize(height * bytesPerRow);
}

void MonoMap::plot(std::int32_t x, std::int32_t y) { plotWide(x, y); }

std::uint8_t MonoMap::testPixel(std::int32_t x, std::int32_t y) const {
  const PixelPlace place = placeOf(x % kWidth, y % kHeight);
  return pixels[place.byte] & place.mask;
}

}  // namespace borvale
