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

bool isSet(const std::uint8_t* pixels, int x, int y) {
  return y < kHeight && (pixels[y * kBytesPerRow + x / 8] & (0x80u >> (x % 8))) != 0;
}

}  // namespace

std::string halfBlocks(const std::uint8_t* pixels) {
  std::string out;
  for (int y = 0; y < kHeight; y += 2) {
    for (int x = 0; x < kWidth; ++x) {
      out += kCells[(isSet(pixels, x, y) ? 1 : 0) | (isSet(pixels, x, y + 1) ? 2 : 0)];
    }
    out += '\n';
  }
  return out;
}

}  // namespace borvale
