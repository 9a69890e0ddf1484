#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "output/deflate_matches.h"

// The cheapest parse of deflate: the data as literals and matches, the fewest bits under given
// costs of each symbol.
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

// A match or a literal: a literal byte when distance is 0.
struct Token {
  std::uint16_t value;  // the byte, or the match's length
  std::uint16_t distance;
};

// The symbols of a code: 288 in the literal/length alphabet (of which the last two are never
// used, but have codes in the fixed code), fewer in the others.
inline constexpr std::size_t kMostSymbols = 288;
// What each literal, length and distance costs, in 1/65536ths of a bit, its extra bits
// included.
inline constexpr std::uint32_t kBit = 1u << 16;
using SymbolBits = std::array<std::uint32_t, kMostSymbols>;
struct Costs {
  Costs(const SymbolBits& symbols, const SymbolBits& distances);

  std::array<std::uint32_t, 259> length{};  // of a match of each length
  std::array<std::uint32_t, 256> literal{};
  std::array<std::uint32_t, 30> distance{};  // of each distance code
  // The lengths after which the next costs more (lengths within a code cost alike), shortest
  // first, and by how much more; 258 last, for no match is longer.
  std::array<std::uint16_t, 29> dearer{};
  std::array<std::uint32_t, 29> rise{};
  std::size_t dearerCount = 0;
};

// The tokens of the cheapest parse under `costs` of the bytes [begin, end) of the data, whose
// matches may reach back before `begin`: every place reached by a literal or by a match of any
// length from any place before it, the cheapest way kept (ties to the first found), then
// followed back from the end.
std::vector<Token> cheapestParse(std::span<const std::uint8_t> data, const AllMatches& all,
                                 const Costs& costs, std::size_t begin, std::size_t end);

}  // namespace borvale::deflate
