#include "output/byte_sum.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace borvale {
namespace {

// The plain sum, one byte at a time.
std::uint16_t plainSum(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
  std::uint16_t sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += bytes[i];
  return sum;
}

TEST(ByteSum, IsThePlainSumAtEveryLengthAndOffset) {
  std::mt19937 random(29);
  std::vector<std::uint8_t> bytes(3000);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  for (std::size_t from = 0; from < 9; ++from) {
    for (std::size_t to = from; to <= bytes.size(); to += to < from + 40 ? 1 : 97) {
      ASSERT_EQ(byteSum(bytes.data() + from, to - from), plainSum(bytes, from, to))
          << from << " to " << to;
    }
  }
}

// All 0xFF: the lanes at their fullest, over many lane sums and the largest colour file.
TEST(ByteSum, FullBytesWrapInSixteenBits) {
  for (const std::size_t size : {1023u, 1024u, 1025u, 8 * 128u, 8 * 128u + 8, 21'945u, 70'000u}) {
    const std::vector<std::uint8_t> bytes(size, 0xFF);
    EXPECT_EQ(byteSum(bytes.data(), size), plainSum(bytes, 0, size)) << size;
  }
  const std::uint8_t none[1] = {};
  EXPECT_EQ(byteSum(none, 0), 0);
}

}  // namespace
}  // namespace borvale
