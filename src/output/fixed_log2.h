#pragma once

#include <bit>
#include <cstdint>

namespace borvale {

// log2(x) for x of 1 or more, in 1/65536ths: the whole part from the highest bit, then each
// fraction bit by squaring what is left, in integers alone, so that every build and machine
// makes the same choices from it.
inline std::uint32_t log2Of(std::uint32_t x) {
  const auto whole = static_cast<std::uint32_t>(std::bit_width(x) - 1);
  std::uint64_t y = std::uint64_t{x} << (31 - whole);  // x / 2^whole, in [1, 2), 31 fraction bits
  std::uint32_t fraction = 0;
  for (int bit = 15; bit >= 0; --bit) {
    y = (y * y) >> 31;  // y is below 2^32, so its square fits
    if (y >= std::uint64_t{1} << 32) {
      y >>= 1;
      fraction |= 1u << bit;
    }
  }
  return whole << 16 | fraction;
}

}  // namespace borvale
