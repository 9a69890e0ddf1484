#include "output/half_blocks.h"

#include "canvas/mono_map.h"

namespace borvale {
namespace {

constexpr const char* kCells[] = {
    " ",             // neither row set
    "\xE2\x96\x80",  // U+2580 upper half block: the upper row
    "\xE2\x96\x84",  // U+2584 lower half block: the lower row
    "\xE2\x96\x88",  // U+2588 full block: both
};

bool isSet(const MonoMap& picture, int x, int y) {
  if (y >= picture.height()) return false;
  const PixelPlace place = picture.placeOf(x, y);
  return (picture.pixels[place.byte] & place.mask) != 0;
}

}  // namespace

std::string halfBlocks(const MonoMap& picture) {
  std::string out;
  for (int y = 0; y < picture.height(); y += 2) {
    for (int x = 0; x < picture.width(); ++x) {
      out += kCells[(isSet(picture, x, y) ? 1 : 0) | (isSet(picture, x, y + 1) ? 2 : 0)];
    }
    out += '\n';
  }
  return out;
}

}  // namespace borvale
