#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "output/deflate_codes.h"
#include "output/deflate_matches.h"

// The cheapest parse of deflate: the data as literals and matches, the fewest bits under given
// costs of each symbol.
namespace borvale::deflate {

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

// The tokens of the cheapest parse under `costs` of the bytes [begin, end) of the data, among
// the literals and the `matches` (which may reach back before `begin`): every place reached by
// a literal or by a match of any length up to any of its place's reaches, the cheapest way kept
// (ties to the first found), then followed back from the end.
std::vector<Token> cheapestParse(std::span<const std::uint8_t> data, const Matches& matches,
                                 const Costs& costs, std::size_t begin, std::size_t end);

}  // namespace borvale::deflate
