#include "output/ti_pic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "canvas/mono_map.h"
#include "support.h"

namespace borvale {
namespace {

std::vector<std::uint8_t> encode(const MonoMap& map, const char* name) {
  const std::vector<std::uint8_t> file = encodeTiPic(map.pixels.get(), name);
  EXPECT_EQ(file.size(), 1080u);
  return file;
}

TEST(TiPic, HeaderOfABlankCanvas) {
  const MonoMap map;
  const std::vector<std::uint8_t> file = encode(map, "pic00000.86i");
  const std::string head(file.begin(), file.begin() + 70);
  const std::string expected =
      std::string("**TI85**\x1A\x0C\0", 11) + "Picture File written by ZERVIK 2.0" +
      std::string("\0\0\xAC\x26\x7B\x51\xB8\x9A", 8) +
      std::string("\xFF\x03\x09\x00\xF2\x03\x11\x05", 8) + "pic00" + "\xF2\x03\xF0\x03";
  EXPECT_EQ(head, expected);
  for (std::size_t i = 70; i < 1078; ++i) ASSERT_EQ(file[i], 0) << i;
  EXPECT_EQ(file[1078], 0x98);  // 764 + 'p' 'i' 'c' '0' '0' = 0x0498
  EXPECT_EQ(file[1079], 0x04);
  EXPECT_EQ(storedChecksum(file), 0x0498);
}

TEST(TiPic, CornerPixelsAndAFullCanvas) {
  MonoMap topLeft;
  topLeft.plot(0, 0);
  std::vector<std::uint8_t> file = encode(topLeft, "pic00000.86i");
  EXPECT_EQ(file[70], 0x80);
  EXPECT_EQ(storedChecksum(file), 0x0518);

  MonoMap bottomRight;
  bottomRight.plot(127, 62);
  file = encode(bottomRight, "pic00000.86i");
  EXPECT_EQ(file[1077], 0x01);
  EXPECT_EQ(file[1076], 0x00);
  EXPECT_EQ(storedChecksum(file), 0x0498 + 1);

  MonoMap full;
  std::memset(full.pixels.get(), 0xFF, kPixelBytes);
  file = encode(full, "pic00000.86i");
  EXPECT_EQ(storedChecksum(file), 0xF0A8);  // 258216 wraps in 16 bits
  // The lengths never follow the picture.
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 53, file.begin() + 59),
            (std::vector<std::uint8_t>{0xFF, 0x03, 0x09, 0x00, 0xF2, 0x03}));
}

TEST(TiPic, VariableNameIsTheFirstFiveBytesAsTheyStand) {
  const MonoMap map;
  const struct {
    const char* fileName;
    const char* variable;
    int checksum;
  } cases[] = {
      {"ab00000.86i", "ab000", 764 + 'a' + 'b' + 3 * '0'},
      {"abcde.86i", "abcde", 764 + 'a' + 'b' + 'c' + 'd' + 'e'},
      {"abcdefgh.86i", "abcde", 764 + 'a' + 'b' + 'c' + 'd' + 'e'},
      {"out/p.86i", "out/p", 764 + 'o' + 'u' + 't' + '/' + 'p'},
      {"\x80\xFFXyz.86i", "\x80\xFFXyz", 764 + 0x80 + 0xFF + 'X' + 'y' + 'z'},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> file = encode(map, c.fileName);
    EXPECT_EQ(std::string(file.begin() + 61, file.begin() + 66), c.variable);
    EXPECT_EQ(storedChecksum(file), c.checksum) << c.fileName;
  }
}

}  // namespace
}  // namespace borvale
