// Sixteen columns of a text line turned into the canvas's rows: the clear font gathers a line's
// glyphs by columns, a byte a column, and puts them into the canvas sixteen columns at a time.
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

#if defined(__SSE2__)
// The same in vector operations: the bytes turned over within each half, so that column j of a
// half is byte 7 - j; then for each row k, bit k of every byte moved to its top bit and the
// sixteen top bits gathered (movemask), the first half's in the low byte. Only the first `kRows`
// rows are made.
template <std::size_t kRows>
inline ColumnRows columnRowsByVectors(const std::uint8_t* columns) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns));
  bytes = _mm_or_si128(_mm_slli_epi16(bytes, 8), _mm_srli_epi16(bytes, 8));  // within 16 bits
  bytes = _mm_shufflelo_epi16(bytes, _MM_SHUFFLE(0, 1, 2, 3));               // within 64 bits
  bytes = _mm_shufflehi_epi16(bytes, _MM_SHUFFLE(0, 1, 2, 3));
  ColumnRows rows{};
  // Bit k of a byte to its top bit: a shift of its 64-bit lane by 7 - k, which moves no other
  // byte's bit there.
  // (Each shift's count a constant: one instruction.)
  [&]<std::size_t... kRow>(std::index_sequence<kRow...>) {
    ((rows[kRow] =
          [&] {
            const int gathered =
                _mm_movemask_epi8(_mm_slli_epi64(bytes, 7 - static_cast<int>(kRow)));
            return std::array<std::uint8_t, 2>{static_cast<std::uint8_t>(gathered),
                                               static_cast<std::uint8_t>(gathered >> 8)};
          }()),
     ...);
  }
  (std::make_index_sequence<kRows>{});
  return rows;
}
#endif

// The rows of the sixteen columns at `columns`, the first kRows of them (the rest zero when the
// columns' bits above kRows are).
template <std::size_t kRows>
inline ColumnRows columnRowsOf(const std::uint8_t* columns) {
#if defined(__SSE2__)
  return columnRowsByVectors<kRows>(columns);
#else
  return columnRowsByTurns(columns);
#endif
}

}  // namespace borvale
