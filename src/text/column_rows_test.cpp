// The rows of a text line's columns, in each form the build may use, against the bit-by-bit loop.
#include "text/column_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace borvale {
namespace {

ColumnRows plainRows(const std::uint8_t* columns) {
  ColumnRows rows{};
  for (int k = 0; k < 8; ++k) {
    for (int j = 0; j < 16; ++j) {
      if ((columns[j] >> k) & 1) rows[k][j / 8] |= static_cast<std::uint8_t>(0x80 >> (j % 8));
    }
  }
  return rows;
}

TEST(ColumnRows, TurnsMatchTheBitByBitLoop) {
  std::mt19937 random(16);
  for (int round = 0; round < 20000; ++round) {
    std::uint8_t columns[16];
    const int density = round % 4;  // sparse to full
    for (std::uint8_t& column : columns) {
      column = static_cast<std::uint8_t>(random());
      for (int d = 0; d < 3 - density; ++d) column &= static_cast<std::uint8_t>(random());
    }
    const ColumnRows plain = plainRows(columns);
    EXPECT_EQ(columnRowsByTurns(columns), plain) << round;
  }
}

// A line of columns put into canvas rows of every width a canvas has (a byte, an odd number, a
// word and more, the widest), in each form the build may use, against the bit-by-bit loop: the
// bytes past each row's end untouched, what the rows held kept, and the columns left clear.
TEST(ColumnRows, ALineIsPutIntoEachRowWhateverItsWidth) {
  constexpr std::size_t kRows = 6;
  constexpr std::size_t kWidest = 34;  // bytes
  std::mt19937 random(17);
  for (std::size_t bytes = 1; bytes <= kWidest; ++bytes) {
    for (int round = 0; round < 40; ++round) {
      std::vector<std::uint8_t> columns((bytes + 7) / 8 * 64, 0);
      for (std::size_t j = 0; j < 8 * bytes; ++j)  // rows past kRows, columns past the row clear
        columns[j] = static_cast<std::uint8_t>(random() & random() & 0x3F);
      std::vector<std::uint8_t> canvas(kRows * (kWidest + 1));
      for (std::uint8_t& byte : canvas) byte = static_cast<std::uint8_t>(random() & random());
      std::vector<std::uint8_t> expected = canvas;
      for (std::size_t k = 0; k < kRows; ++k) {
        for (std::size_t j = 0; j < 8 * bytes; ++j) {
          if ((columns[j] >> k) & 1)
            expected[k * (kWidest + 1) + j / 8] |= static_cast<std::uint8_t>(0x80 >> (j % 8));
        }
      }
      const auto put = [&](auto form) {
        std::vector<std::uint8_t> line = columns;
        std::vector<std::uint8_t> rows = canvas;
        std::array<std::uint8_t*, kRows> starts;
        for (std::size_t k = 0; k < kRows; ++k) starts[k] = &rows[k * (kWidest + 1)];
        form(line.data(), bytes, starts.data());
        EXPECT_EQ(rows, expected) << bytes << " bytes, round " << round;
        EXPECT_EQ(line, std::vector<std::uint8_t>(line.size(), 0)) << bytes << " bytes";
      };
      put(putColumnRowsByTurns<kRows>);
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      put(putColumnRowsByVectors<kRows>);
#endif
    }
  }
}

}  // namespace
}  // namespace borvale
