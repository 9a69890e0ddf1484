#include "output/little_endian.h"

#include <gtest/gtest.h>

namespace borvale {
namespace {

TEST(LittleEndian, LowByteFirst) {
  std::vector<std::uint8_t> out;
  putU16(out, 0x03F2);
  putU32(out, 0x12345678);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0xF2, 0x03, 0x78, 0x56, 0x34, 0x12}));
  // getU16 reads what putU16 wrote, low byte first, at any offset.
  EXPECT_EQ(getU16(out.data(), 0), 0x03F2);
  EXPECT_EQ(getU16(out.data(), 1), 0x7803);
  EXPECT_EQ(getU16(out.data(), 4), 0x1234);
  const std::uint8_t high[] = {0x00, 0xFF};
  EXPECT_EQ(getU16(high, 0), 0xFF00);
}

}  // namespace
}  // namespace borvale
