#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Deflate's length and distance codes.
namespace borvale::deflate {

// The first length (or distance) of each code, from the extra bits that the codes before it
// carry.
struct CodeRange {
  std::uint16_t first;
  std::uint8_t extraBits;
};
template <std::size_t kCount, class ExtraBits>
constexpr std::array<CodeRange, kCount> codeRanges(unsigned first, ExtraBits extraBitsOf) {
  std::array<CodeRange, kCount> codes{};
  for (unsigned i = 0; i < kCount; ++i) {
    codes[i] = {static_cast<std::uint16_t>(first), static_cast<std::uint8_t>(extraBitsOf(i))};
    first += 1u << codes[i].extraBits;
  }
  return codes;
}
inline constexpr std::array<CodeRange, 29> kLengthCodes = [] {
  auto codes = codeRanges<29>(3, [](unsigned i) { return i < 8 ? 0 : (i - 4) / 4; });
  codes[28] = {258, 0};  // code 285, not the 259 that code 284's range would lead to
  return codes;
}();
inline constexpr std::array<CodeRange, 30> kDistanceCodes =
    codeRanges<30>(1, [](unsigned i) { return i < 4 ? 0 : (i - 2) / 2; });
static_assert(kLengthCodes[27].first == 227 && kDistanceCodes[29].first == 24577);

// The code of `value` among `codes`: the last whose range starts at or below it.
template <std::size_t kCount>
unsigned codeOf(const std::array<CodeRange, kCount>& codes, unsigned value) {
  unsigned code = 0;
  while (code + 1 < kCount && codes[code + 1].first <= value) ++code;
  return code;
}

// The code of a distance of 1 to 32768: its place among kDistanceCodes, from its bit length.
inline unsigned distanceCodeOf(unsigned distance) {
  const unsigned d = distance - 1;
  if (d < 4) return d;
  const unsigned bits = 31u - static_cast<unsigned>(__builtin_clz(d));  // d >= 2^bits
  return 2 * bits + ((d >> (bits - 1)) & 1u);
}

}  // namespace borvale::deflate
