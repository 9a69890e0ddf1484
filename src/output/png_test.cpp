#include "output/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <random>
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

// Scanlines with their filters undone, as a PNG reader undoes them (a pixel a byte or less: the
// byte to the left is the one before); the filter bytes 0 then.
std::vector<std::uint8_t> unfiltered(std::vector<std::uint8_t> raw, std::size_t rowBytes) {
  for (std::size_t at = 0; at < raw.size(); at += 1 + rowBytes) {
    const int type = raw[at];
    EXPECT_LE(type, 4);
    for (std::size_t i = 1; i <= rowBytes; ++i) {
      const int left = i > 1 ? raw[at + i - 1] : 0;
      const int up = at > 0 ? raw[at - 1 - rowBytes + i] : 0;
      const int upLeft = at > 0 && i > 1 ? raw[at - 1 - rowBytes + i - 1] : 0;
      const int p = left + up - upLeft;
      const int paeth =
          std::abs(p - left) <= std::abs(p - up) && std::abs(p - left) <= std::abs(p - upLeft)
              ? left
          : std::abs(p - up) <= std::abs(p - upLeft) ? up
                                                     : upLeft;
      const int prediction[5] = {0, left, up, (left + up) / 2, paeth};
      raw[at + i] = static_cast<std::uint8_t>(raw[at + i] + prediction[type]);
    }
    raw[at] = 0;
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
  raw = unfiltered(raw, 192);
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

// Images of every kind of line (random, smooth, repeated, shifted), in 1 to 16 colours of a
// palette of 16: read back through zlib, their filters undone and their palette (or their
// greys) looked up, every pixel is its colour. Colours that are all greys of the bits a pixel
// has are written as greys, without a palette; others, nearly grey ones too, in a palette.
TEST(Png, PalettePixelsReadBackUnderAnyFilter) {
  std::mt19937 random(2027);
  const auto sixteen = [](std::vector<std::uint32_t> first, std::uint32_t base,
                          std::uint32_t step) {
    for (std::uint32_t i = 0; first.size() < 16; ++i) first.push_back(base + step * i);
    return first;
  };
  struct Colours {
    const char* what;
    std::vector<std::uint32_t> colours;
    std::vector<int> greyWhen;  // the numbers of its colours used that are written as greys
  };
  const Colours palettes[] = {
      {"colours", sixteen({}, 0x405060u, 0x010203u), {}},
      // white, black and the greys between them at 2 and then 4 bits a pixel
      {"greys",
       sixteen({0xFFFFFF, 0x000000, 0x555555, 0xAAAAAA}, 0x111111u, 0x111111u),
       {1, 2, 3, 4, 5, 16}},
      // 0x111111 is a grey of 4 bits, not 2
      {"a grey of 4 bits among 3 colours",
       sixteen({0xFFFFFF, 0x000000, 0x111111}, 0x222222u, 0x111111u),
       {1, 2, 5, 16}},
      {"nearly greys", sixteen({0xFFFFFE, 0x000000}, 0x404040u, 0x010101u), {}},
  };
  for (const Colours& given : palettes) {
    const std::vector<std::uint32_t>& colours = given.colours;
    for (const int used : {1, 2, 3, 4, 5, 16}) {
      SCOPED_TRACE(std::string(given.what) + ", " + std::to_string(used) + " used");
      const int width = 37 + used;
      const int height = 23;
      const std::size_t rowBytes = (static_cast<std::size_t>(width) * 4 + 7) / 8;
      std::vector<std::uint8_t> rows(rowBytes * height, 0);
      std::vector<int> pixels(static_cast<std::size_t>(width) * height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int kind = y % 4;  // random, a gradient, the line above, the line above shifted
          const int index =
              kind == 0   ? static_cast<int>(random() % used)
              : kind == 1 ? (x / 3) % used
              : kind == 2 ? pixels[static_cast<std::size_t>((y - 1) * width + x)]
                          : pixels[static_cast<std::size_t>((y - 1) * width + (x + 1) % width)];
          pixels[static_cast<std::size_t>(y * width + x)] = index;
          rows[static_cast<std::size_t>(y) * rowBytes + x / 2] |=
              static_cast<std::uint8_t>(index << (x % 2 == 0 ? 4 : 0));
        }
      }
      const std::vector<std::uint8_t> png = encodePalettePng(width, height, 4, colours, rows);
      int depth = 0;
      int colourType = -1;
      std::vector<std::uint8_t> palette;
      std::vector<std::uint8_t> zlib;
      for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t length = bigEndianAt(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                               png.begin() + static_cast<std::ptrdiff_t>(at) + 8);
        const auto data = png.begin() + static_cast<std::ptrdiff_t>(at) + 8;
        if (type == "IHDR") {
          depth = png[at + 16];
          colourType = png[at + 17];
        }
        if (type == "PLTE") palette.assign(data, data + length);
        if (type == "IDAT") zlib.assign(data, data + length);
        at += 12 + length;
      }
      ASSERT_TRUE(depth == 1 || depth == 2 || depth == 4) << depth;
      EXPECT_LE(1 << depth, used <= 2 ? 2 : used <= 4 ? 4 : 16);
      const bool greys =
          std::find(given.greyWhen.begin(), given.greyWhen.end(), used) != given.greyWhen.end();
      EXPECT_EQ(colourType, greys ? 0 : 3);
      EXPECT_EQ(palette.empty(), greys);
      const std::size_t stored = (static_cast<std::size_t>(width) * depth + 7) / 8;
      std::vector<std::uint8_t> raw((1 + stored) * height + 1);
      uLongf size = raw.size();
      ASSERT_EQ(uncompress(raw.data(), &size, zlib.data(), zlib.size()), Z_OK);
      ASSERT_EQ(size, (1 + stored) * height);
      raw.resize(size);
      raw = unfiltered(raw, stored);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::size_t bit = static_cast<std::size_t>(x) * depth;
          const unsigned sample = (raw[static_cast<std::size_t>(y) * (1 + stored) + 1 + bit / 8] >>
                                   (8 - depth - bit % 8)) &
                                  ((1u << depth) - 1);
          std::uint32_t colour = 0;
          if (colourType == 0) {
            colour = sample * (255 / ((1u << depth) - 1)) * 0x010101u;
          } else {
            ASSERT_LT(3 * sample + 2, palette.size());
            colour = std::uint32_t{palette[3 * sample]} << 16 |
                     std::uint32_t{palette[3 * sample + 1]} << 8 | palette[3 * sample + 2];
          }
          ASSERT_EQ(
              colour,
              colours[static_cast<std::size_t>(pixels[static_cast<std::size_t>(y * width + x)])])
              << "(" << x << ", " << y << ")";
        }
      }
    }
  }
}

}  // namespace
}  // namespace borvale
