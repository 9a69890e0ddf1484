#include "output/png.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/mono_map.h"

namespace borvale {
namespace {

std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

TEST(Png, ChecksumsOfKnownInputs) {
  const std::string digits = "123456789";
  const auto* data = reinterpret_cast<const std::uint8_t*>(digits.data());
  EXPECT_EQ(crc32(data, digits.size()), 0xCBF43926u);
  const std::string word = "Wikipedia";
  EXPECT_EQ(adler32(reinterpret_cast<const std::uint8_t*>(word.data()), word.size()), 0x11E60398u);
}

// The chunks in order with valid lengths and CRCs, and the image read back from the stored
// blocks: a set pixel is a dark block with a grid line on its right and below.
TEST(Png, ChunksAndBlocks) {
  MonoMap map;
  map.plot(0, 0);
  map.plot(127, 62);
  const std::vector<std::uint8_t> png = encodePng(map.pixels.get());
  ASSERT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

  std::vector<std::string> types;
  std::vector<std::uint8_t> zlib;
  for (std::size_t at = 8; at < png.size();) {
    const std::uint32_t length = bigEndianAt(png, at);
    ASSERT_LE(at + 12 + length, png.size());
    types.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                       png.begin() + static_cast<std::ptrdiff_t>(at) + 8);
    EXPECT_EQ(crc32(png.data() + at + 4, 4 + length), bigEndianAt(png, at + 8 + length));
    if (types.back() == "IHDR") {
      EXPECT_EQ(bigEndianAt(png, at + 8), 768u);
      EXPECT_EQ(bigEndianAt(png, at + 12), 441u);
      EXPECT_EQ(png[at + 16], 2);  // bits per pixel
      EXPECT_EQ(png[at + 17], 3);  // palette
    }
    if (types.back() == "IDAT") zlib.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));

  ASSERT_GE(zlib.size(), 6u);
  EXPECT_EQ(zlib[0], 0x78);
  std::vector<std::uint8_t> raw;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    last = (zlib[at] & 1) != 0;
    ASSERT_EQ(zlib[at] & 6, 0);  // stored
    const std::size_t length = zlib[at + 1] | zlib[at + 2] << 8;
    ASSERT_EQ(length ^ 0xFFFF, std::size_t(zlib[at + 3] | zlib[at + 4] << 8));
    raw.insert(raw.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + length);
    at += 5 + length;
  }
  ASSERT_EQ(raw.size(), 441u * 193);
  EXPECT_EQ(adler32(raw.data(), raw.size()), bigEndianAt(zlib, at));
  const auto index = [&](int x, int y) {
    return (raw[y * 193 + 1 + x / 4] >> (6 - 2 * (x % 4))) & 3;
  };
  EXPECT_EQ(index(0, 0), 2);  // the set pixel (0, 0)
  EXPECT_EQ(index(4, 5), 2);
  EXPECT_EQ(index(5, 0), 1);              // its grid line on the right
  EXPECT_EQ(index(2, 6), 1);              // and below
  EXPECT_EQ(index(6, 0), 0);              // the clear pixel (1, 0)
  EXPECT_EQ(index(767 - 3, 440 - 3), 2);  // the set pixel (127, 62)
  EXPECT_EQ(index(767, 440), 1);
}

}  // namespace
}  // namespace borvale
