#include "output/byte_sum.h"

#include <algorithm>
#include <cstring>

namespace borvale {

std::uint16_t byteSum(const std::uint8_t* bytes, std::size_t size) {
  // Eight bytes a step: a word's even and odd bytes are added into four 16-bit lanes. Each step
  // adds at most 2 x 255 to a lane, so 128 steps (65,280) cannot carry out of one; the lanes are
  // then added into the total and start again. The order of the bytes in a word does not matter.
  constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FF;
  constexpr std::size_t kStepsPerLaneSum = 128;
  std::uint32_t total = 0;
  std::size_t at = 0;
  while (size - at >= 8) {
    const std::size_t end = at + 8 * std::min(kStepsPerLaneSum, (size - at) / 8);
    std::uint64_t lanes = 0;
    for (; at < end; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at, 8);
      lanes += (word & kLowBytes) + (word >> 8 & kLowBytes);
    }
    total += static_cast<std::uint32_t>((lanes & 0xFFFF) + (lanes >> 16 & 0xFFFF) +
                                        (lanes >> 32 & 0xFFFF) + (lanes >> 48));
  }
  for (; at < size; ++at) total += bytes[at];
  return static_cast<std::uint16_t>(total);
}

}  // namespace borvale
