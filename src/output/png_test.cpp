#include "output/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "draw/drawing.h"

namespace borvale {
namespace {

std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

// The chunks in order with valid lengths and CRCs, and the image read back through zlib, which
// checks the stream's Adler-32: a set pixel is a dark block with a grid line on its right and
// below.

// The scanlines of the screen of `map`, one testPixel per image pixel: a filter byte 0, then
// four pixels a byte, leftmost in the top bits; the last column and row of each 6 x 7 block is
// the grid (1), a set pixel 2, a clear one 0.
std::vector<std::uint8_t> plainScanlines(const MonoMap& map) {
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < 441; ++y) {
    raw.push_back(0);
    for (int x = 0; x < 768; x += 4) {
      std::uint8_t byte = 0;
      for (int i = 0; i < 4; ++i) {
        const int px = x + i;
        const bool grid = px % 6 == 5 || y % 7 == 6;
        const int value = grid ? 1 : map.testPixel(px / 6, y / 7) != 0 ? 2 : 0;
        byte = static_cast<std::uint8_t>(byte | value << (6 - 2 * i));
      }
      raw.push_back(byte);
    }
  }
  return raw;
}

TEST(Png, ChunksAndBlocks) {
  MonoMap map;
  map.plot(0, 0);
  map.plot(127, 62);
  line(map, 3, 60, 120, 2);  // no symmetry: a flip or a shift of a block fails
  const std::vector<std::uint8_t> png = encodePng(map);
  ASSERT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

  std::vector<std::string> types;
  std::vector<std::uint8_t> zlib;
  for (std::size_t at = 8; at < png.size();) {
    const std::uint32_t length = bigEndianAt(png, at);
    ASSERT_LE(at + 12 + length, png.size());
    types.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                       png.begin() + static_cast<std::ptrdiff_t>(at) + 8);
    EXPECT_EQ(crc32(0, png.data() + at + 4, 4 + length), bigEndianAt(png, at + 8 + length));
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
  std::vector<std::uint8_t> raw(441u * 193 + 1);
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, zlib.data(), zlib.size()), Z_OK);
  ASSERT_EQ(rawSize, 441u * 193);
  raw.resize(rawSize);
  EXPECT_LT(png.size(), 8000u);  // compressed: a stored image would be 85 KB
  // Every scanline as the canvas gives it pixel by pixel.
  EXPECT_EQ(raw, plainScanlines(map));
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
