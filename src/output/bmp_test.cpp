#include "output/bmp.h"

#include <gtest/gtest.h>

#include <random>

#include "canvas/mono_map.h"
#include "draw/line_engine.h"
#include "output/little_endian.h"
#include "pixels.h"

namespace borvale {
namespace {

std::vector<std::uint8_t> encode(const MonoMap& map) {
  const std::vector<std::uint8_t> file = encodeBmp(map, kWidth, kHeight, 4);
  EXPECT_EQ(file.size(), 4150u);
  return file;
}

// The pixel-data bytes that are not zero, as (file offset, value).
std::vector<std::pair<int, int>> nonZeroPixelBytes(const std::vector<std::uint8_t>& file) {
  std::vector<std::pair<int, int>> found;
  for (std::size_t i = 118; i < file.size(); ++i) {
    if (file[i] != 0) found.emplace_back(static_cast<int>(i), file[i]);
  }
  return found;
}

TEST(Bmp, HeaderFieldsInFileOrder) {
  const MonoMap map;
  const std::vector<std::uint8_t> file = encode(map);
  // clang-format off
  const std::vector<std::uint8_t> expected = {
      'B', 'M', 0x36, 0x10, 0, 0, 0, 0, 0, 0, 118, 0, 0, 0,  // file header: 4150 bytes, pixels at 118
      40, 0, 0, 0, 128, 0, 0, 0, 63, 0, 0, 0,                // header size, width, height
      1, 0, 4, 0, 0, 0, 0, 0, 0xC0, 0x0F, 0, 0,              // planes, depth, no compression, 4032
      0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0,      // resolution, colours used
      0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00,        // red, white
  };
  // clang-format on

  EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 62), expected);
  for (int i = 62; i < 118; ++i) EXPECT_EQ(file[i], 0) << i;
  EXPECT_TRUE(nonZeroPixelBytes(file).empty());  // red all over
}

TEST(Bmp, SinglePixelsLandBottomUpHighNibbleLeft) {
  const struct {
    std::vector<std::pair<int, int>> pixels;
    std::vector<std::pair<int, int>> bytes;
  } cases[] = {
      {{{0, 0}}, {{4086, 0x10}}},   {{{0, 0}, {1, 0}}, {{4086, 0x11}}},
      {{{0, 62}}, {{118, 0x10}}},   {{{127, 62}}, {{181, 0x01}}},
      {{{127, 0}}, {{4149, 0x01}}}, {{{2, 1}, {5, 1}}, {{4022 + 1, 0x10}, {4022 + 2, 0x01}}},
  };
  for (const auto& c : cases) {
    MonoMap map;
    for (const auto& [x, y] : c.pixels) map.plot(x, y);
    EXPECT_EQ(nonZeroPixelBytes(encode(map)), c.bytes);
  }
}

TEST(Bmp, RefusesSizesThePackingCannotServe) {
  const MonoMap map;
  EXPECT_TRUE(encodeBmp(map, kWidth, kHeight, 8).empty());
  EXPECT_TRUE(encodeBmp(map, kWidth + 1, kHeight, 4).empty());
  EXPECT_TRUE(encodeBmp(map, kWidth, kHeight + 1, 4).empty());
  EXPECT_TRUE(encodeBmp(map, kWidth, -1, 4).empty());
}

// The preview's pixels against the plain reading of the canvas, one testPixel per pixel, on
// random canvases.
TEST(Bmp, PixelsMatchTheCanvasReadPixelByPixel) {
  std::mt19937 random(1222);
  for (int i = 0; i < 50; ++i) {
    MonoMap map;
    for (int b = 0; b < kPixelBytes; ++b) {
      map.pixels[b] = static_cast<std::uint8_t>(i == 0 ? 0xFF : random());
    }
    const std::vector<std::uint8_t> file = encodeBmp(map, kWidth, kHeight, 4);
    ASSERT_EQ(std::vector<std::uint8_t>(file.begin() + 118, file.end()),
              testing_support::plainBmpPixels(map));
  }
}

// On every canvas: the header's size fields, and rows of an odd width filled to four bytes,
// against the plain reading of random canvases.
TEST(Bmp, EveryCanvasIsItsOwnSizeWithRowsFilledToFourBytes) {
  const struct {
    CanvasSize size;
    std::uint32_t imageSize;  // 4-byte rows of ceil(width / 2) bytes
  } canvases[] = {{{128, 63}, 64 * 63},
                  {{95, 63}, 48 * 63},
                  {{159, 77}, 80 * 77},
                  {{239, 103}, 120 * 103},
                  {{132, 82}, 68 * 82}};
  ASSERT_EQ(std::size(canvases), std::size(kSteppedCanvases));
  std::mt19937 random(1225);
  for (const auto& c : canvases) {
    for (int i = 0; i < 10; ++i) {
      MonoMap map(c.size);
      testing_support::fillCanvas(map, 0xFF);  // every pixel, but none right of the last column
      for (std::uint8_t& byte : map.pixels) byte &= static_cast<std::uint8_t>(random());
      const std::vector<std::uint8_t> file = encodeBmp(map, c.size.width, c.size.height, 4);
      ASSERT_EQ(file.size(), 118 + c.imageSize) << c.size.width;
      EXPECT_EQ(getU32(file.data(), 2), 118 + c.imageSize);
      EXPECT_EQ(getU32(file.data(), 18), static_cast<std::uint32_t>(c.size.width));
      EXPECT_EQ(getU32(file.data(), 22), static_cast<std::uint32_t>(c.size.height));
      EXPECT_EQ(getU32(file.data(), 34), c.imageSize);
      ASSERT_EQ(std::vector<std::uint8_t>(file.begin() + 118, file.end()),
                testing_support::plainBmpPixels(map))
          << c.size.width;
    }
  }
}

}  // namespace
}  // namespace borvale
