#include "output/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>

#include "canvas/mono_map.h"
#include "output/little_endian.h"

namespace borvale {
namespace {

constexpr std::uint32_t kRed = 0x00FF0000;    // colour 0: a clear canvas pixel
constexpr std::uint32_t kWhite = 0x00FFFFFF;  // colour 1: a set canvas pixel

// The bytes of one BMP row: its pixels, filled up to a multiple of four bytes.
std::int32_t rowBytesOf(std::int32_t width, std::int32_t bitsPerPixel) {
  return static_cast<std::int32_t>((std::int64_t{width} * bitsPerPixel + 31) / 32 * 4);
}

// Pixel-data bytes: the rows' bytes x height (4032 for the default canvas).
std::int32_t imageSize(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) {
  return static_cast<std::int32_t>(std::int64_t{rowBytesOf(width, bitsPerPixel)} * height);
}

// The four BMP bytes of one canvas byte, as one word in file order: pixel i (bit 7 - i) is the
// colour index 1 or 0 in the high nibble of byte i / 2 for an even i, in the low one for an odd i.
constexpr std::array<std::uint32_t, 256> kNibbles = [] {
  std::array<std::uint32_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::uint8_t four[4] = {};
    for (unsigned i = 0; i < 8; ++i) {
      // Pixel i of a canvas byte, as the canvas lays out its pixels.
      if ((byte & pixelPlace(static_cast<std::int32_t>(i), 0, 1).mask) != 0) {
        four[i / 2] |= i % 2 == 0 ? 0x10 : 0x01;
      }
    }
    table[byte] = std::bit_cast<std::uint32_t>(four);
  }
  return table;
}();

BMPMAP makeHeader(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                  std::span<const std::uint32_t, 16> colours) {
  const std::int32_t size = imageSize(width, height, bitsPerPixel);
  BMPMAP header;
  header.bfType = 0x4D42;  // "BM"
  header.bfSize = static_cast<std::uint32_t>(kBmpHeaderSize + size);
  header.bfOffBits = kBmpHeaderSize;
  header.biSize = 40;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<std::uint16_t>(bitsPerPixel);
  header.biSizeImage = static_cast<std::uint32_t>(size);
  header.biClrUsed = 16;
  header.biClrImportant = 16;
  std::copy(colours.begin(), colours.end(), header.colours);
  return header;
}

void putHeader(std::vector<std::uint8_t>& out, const BMPMAP& h) {
  putU16(out, h.bfType);                                             //  0
  putU32(out, h.bfSize);                                             //  2
  putU16(out, h.bfReserved1);                                        //  6
  putU16(out, h.bfReserved2);                                        //  8
  putU32(out, h.bfOffBits);                                          // 10
  putU32(out, h.biSize);                                             // 14
  putU32(out, static_cast<std::uint32_t>(h.biWidth));                // 18
  putU32(out, static_cast<std::uint32_t>(h.biHeight));               // 22
  putU16(out, h.biPlanes);                                           // 26
  putU16(out, h.biBitCount);                                         // 28
  putU32(out, h.biCompression);                                      // 30
  putU32(out, h.biSizeImage);                                        // 34
  putU32(out, static_cast<std::uint32_t>(h.biXPelsPerMeter));        // 38
  putU32(out, static_cast<std::uint32_t>(h.biYPelsPerMeter));        // 42
  putU32(out, h.biClrUsed);                                          // 46
  putU32(out, h.biClrImportant);                                     // 50
  for (const std::uint32_t colour : h.colours) putU32(out, colour);  // 54: B, G, R, 0
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const MonoMap& map, std::int32_t width, std::int32_t height,
                                    std::int32_t bitsPerPixel) {
  const bool packable = bitsPerPixel == 4 && width > 0 && width <= map.width() && height > 0 &&
                        height <= map.height();
  if (!packable) return {};

  std::vector<std::uint8_t> out;
  const std::int32_t size = imageSize(width, height, bitsPerPixel);
  out.reserve(static_cast<std::size_t>(kBmpHeaderSize + size));
  constexpr std::uint32_t kColours[16] = {kRed, kWhite};
  putHeader(out, makeHeader(width, height, bitsPerPixel, kColours));
  out.resize(static_cast<std::size_t>(kBmpHeaderSize + size), 0);

  // Each canvas byte, eight pixels with the leftmost in the top bit, becomes four BMP bytes of
  // two nibbles each, through kNibbles, as far as the row's pixels go; rows go bottom-up. A
  // row's fill bytes stay zero, and so does the nibble right of the last column of an odd width:
  // the canvas keeps that bit clear.
  std::uint8_t* const pixels = out.data() + kBmpHeaderSize;
  const std::int32_t bmpRowBytes = rowBytesOf(width, bitsPerPixel);
  const auto pixelBytes = static_cast<std::size_t>((width + 1) / 2);
  const std::size_t wholeBytes = pixelBytes / 4;  // canvas bytes of four BMP bytes each
  const std::size_t rest = pixelBytes % 4;        // BMP bytes of the canvas byte after them
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* const canvasRow = &map.pixels[map.placeOf(0, y).byte];
    std::uint8_t* const bmpRow = pixels + (height - 1 - y) * bmpRowBytes;
    for (std::size_t c = 0; c < wholeBytes; ++c) {
      std::memcpy(bmpRow + 4 * c, &kNibbles[canvasRow[c]], 4);
    }
    if (rest != 0) std::memcpy(bmpRow + 4 * wholeBytes, &kNibbles[canvasRow[wholeBytes]], rest);
  }
  return out;
}

std::vector<std::uint8_t> encodeNibbleBmp(std::int32_t width, std::int32_t height,
                                          std::span<const std::uint32_t, 16> colours,
                                          std::span<const std::uint8_t> rows) {
  const std::int32_t size = imageSize(width, height, 4);
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(kBmpHeaderSize + size));
  putHeader(out, makeHeader(width, height, 4, colours));
  out.resize(static_cast<std::size_t>(kBmpHeaderSize + size), 0);
  const auto rowBytes = static_cast<std::size_t>((width + 1) / 2);
  const std::int32_t bmpRowBytes = rowBytesOf(width, 4);
  for (std::int32_t y = 0; y < height; ++y) {  // bottom-up
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                out.begin() + kBmpHeaderSize + (height - 1 - y) * bmpRowBytes);
  }
  return out;
}

std::int32_t bmpImageSize(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) {
  return imageSize(width, height, bitsPerPixel);
}

}  // namespace borvale
