#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "canvas/mono_map.h"

namespace borvale::testing_support {

using Pixels = std::vector<std::pair<int, int>>;

// The pixels in the order setPixels lists them (row by row), duplicates removed, each wrapped
// onto the canvas as plot wraps it.
inline Pixels canvasOrder(Pixels pixels) {
  for (auto& [x, y] : pixels) {
    x = ((x % kWidth) + kWidth) % kWidth;
    y = ((y % kHeight) + kHeight) % kHeight;
  }
  std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) {
    return std::pair(a.second, a.first) < std::pair(b.second, b.first);
  });
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  return pixels;
}

}  // namespace borvale::testing_support
