#pragma once

#include <cstdint>

namespace borvale {

// An 8 x 8 block of pixels as a word, bit 8 r + c its row r and column c, turned about its
// diagonal: its columns become its rows. Drawing that gathers a canvas line's pixels by columns
// (the line engine's columns, the clear font's glyphs) puts them into canvas rows with it.
constexpr std::uint64_t transposed(std::uint64_t x) {
  std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
  return x ^ t ^ (t << 28);
}
static_assert(transposed(0x0102040810204080u) == 0x0102040810204080u);
static_assert(transposed(0xFFu) == 0x0101010101010101u);
static_assert(transposed(std::uint64_t{1} << 10) == std::uint64_t{1} << 17);

}  // namespace borvale
