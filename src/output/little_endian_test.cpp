#include "output/little_endian.h"

#include <gtest/gtest.h>

namespace borvale {
namespace {

TEST(LittleEndian, LowByteFirst) {
  std::vector<std::uint8_t> out;
  putU16(out, 0x03F2);
  putU32(out, 0x12345678);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0xF2, 0x03, 0x78, 0x56, 0x34, 0x12}));
}

}  // namespace
}  // namespace borvale
