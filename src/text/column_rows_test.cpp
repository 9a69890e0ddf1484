// The rows of sixteen columns, in each form the build may use, against the bit-by-bit loop.
#include "text/column_rows.h"

#include <gtest/gtest.h>

#include <random>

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

TEST(ColumnRows, EachFormMatchesTheBitByBitLoop) {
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
#if defined(__SSE2__)
    EXPECT_EQ(columnRowsByVectors<8>(columns), plain) << round;
    // The first six rows alone, as the clear font asks for them.
    ColumnRows six = plain;
    six[6] = six[7] = {0, 0};
    EXPECT_EQ(columnRowsByVectors<6>(columns), six) << round;
#endif
  }
}

}  // namespace
}  // namespace borvale
