// The filters of PNG scanlines (RFC 2083, 6): each byte less its prediction from its neighbours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace borvale {

// A scanline's bytes under PNG filter `type` (1 Sub, 2 Up, 3 Average, 4 Paeth; 0 None), from the
// line and the one above it (zeros above the first): each byte less its prediction from the
// byte to its left (a pixel is a byte or less at these depths), the one above, and the one above
// that one's left.
inline void filterLine(int type, const std::uint8_t* line, const std::uint8_t* above,
                       std::size_t size, std::uint8_t* out) {
  for (std::size_t i = 0; i < size; ++i) {
    const int left = i > 0 ? line[i - 1] : 0;
    const int up = above[i];
    const int upLeft = i > 0 ? above[i - 1] : 0;
    int prediction = 0;
    if (type == 1) prediction = left;
    if (type == 2) prediction = up;
    if (type == 3) prediction = (left + up) / 2;
    if (type == 4) {
      const int p = left + up - upLeft;
      const int toLeft = std::abs(p - left);
      const int toUp = std::abs(p - up);
      const int toUpLeft = std::abs(p - upLeft);
      prediction = toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
    }
    out[i] = static_cast<std::uint8_t>(line[i] - prediction);
  }
}

}  // namespace borvale
