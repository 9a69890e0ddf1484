// The columns of a text line turned into the canvas's rows: the clear font gathers a line's
// glyphs by columns, a byte a column, and puts them into the canvas's rows when the line is done.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "canvas/pixel_block.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace borvale {

// Row k of sixteen columns as two canvas bytes: column j at 0x80 >> (j % 8) of byte j / 8.
using ColumnRows = std::array<std::array<std::uint8_t, 2>, 8>;

// The rows of the sixteen column bytes at `columns` (column j's row k at bit k of byte j), in two
// turns of 8 x 8 blocks: the form any machine has.
inline ColumnRows columnRowsByTurns(const std::uint8_t* columns) {
  ColumnRows rows{};
  for (std::size_t half = 0; half < 2; ++half) {
    std::uint64_t block = 0;  // byte 7 - j: column 8 half + j, so that bit 7 of a row is column 0
    for (std::size_t j = 0; j < 8; ++j)
      block |= std::uint64_t{columns[8 * half + j]} << (56 - 8 * j);
    block = transposed(block);  // byte k: row k
    for (std::size_t k = 0; k < 8; ++k) rows[k][half] = static_cast<std::uint8_t>(block >> (8 * k));
  }
  return rows;
}

// A line's columns ORed into the canvas: the first kRows rows of the columns from `columns`
// (column j's row k at bit k of byte j), into the `bytes` bytes of each of `rows`, column j at
// 0x80 >> (j % 8) of byte j / 8; the columns are left clear. It reads and clears the columns up
// to 8 `bytes` rounded up to 64, which must be clear past the row's last column.
template <std::size_t kRows>
inline void putColumnRowsByTurns(std::uint8_t* columns, std::size_t bytes,
                                 std::uint8_t* const* rows) {
  for (std::size_t pair = 0; 2 * pair < bytes; ++pair) {
    const ColumnRows turned = columnRowsByTurns(columns + 16 * pair);
    for (std::size_t k = 0; k < kRows; ++k) {
      for (std::size_t half = 0; half < 2 && 2 * pair + half < bytes; ++half)
        rows[k][2 * pair + half] |= turned[k][half];
    }
  }
  std::memset(columns, 0, (bytes + 7) / 8 * 64);
}

#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The same in vector operations, sixty-four columns at a time. Each sixteen: the bytes turned
// over within each half, so that column j of a half is byte 7 - j; then for each row k, bit k of
// every byte moved to its top bit (a shift of its 64-bit lane by 7 - k, which moves no other
// byte's bit there) and the sixteen top bits gathered (movemask), the first half's in the low
// byte. A row's four sixteens make its eight bytes in a register, ORed into the row in one word.
template <std::size_t kRows>
inline void putColumnRowsByVectors(std::uint8_t* columns, std::size_t bytes,
                                   std::uint8_t* const* rows) {
  for (std::size_t word = 0; 8 * word < bytes; ++word) {
    std::array<std::uint64_t, kRows> gathered{};
    for (std::size_t pair = 0; pair < 4; ++pair) {
      std::uint8_t* const sixteen = columns + 64 * word + 16 * pair;
      __m128i turned = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(sixteen), _mm_setzero_si128());
      turned = _mm_or_si128(_mm_slli_epi16(turned, 8), _mm_srli_epi16(turned, 8));
      turned = _mm_shufflelo_epi16(turned, _MM_SHUFFLE(0, 1, 2, 3));
      turned = _mm_shufflehi_epi16(turned, _MM_SHUFFLE(0, 1, 2, 3));
      [&]<std::size_t... kRow>(std::index_sequence<kRow...>) {
        ((gathered[kRow] |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(
                                _mm_slli_epi64(turned, 7 - static_cast<int>(kRow))))}
                            << (16 * pair)),
         ...);
      }
      (std::make_index_sequence<kRows>{});
    }
    const std::size_t at = 8 * word;
    for (std::size_t k = 0; k < kRows; ++k) {
      if (at + 8 <= bytes) {
        std::uint64_t row;
        std::memcpy(&row, rows[k] + at, sizeof row);
        row |= gathered[k];
        std::memcpy(rows[k] + at, &row, sizeof row);
      } else {
        for (std::size_t b = at; b < bytes; ++b)
          rows[k][b] = static_cast<std::uint8_t>(rows[k][b] | (gathered[k] >> (8 * (b - at))));
      }
    }
  }
}
#endif

template <std::size_t kRows>
inline void putColumnRows(std::uint8_t* columns, std::size_t bytes, std::uint8_t* const* rows) {
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  putColumnRowsByVectors<kRows>(columns, bytes, rows);
#else
  putColumnRowsByTurns<kRows>(columns, bytes, rows);
#endif
}

}  // namespace borvale
