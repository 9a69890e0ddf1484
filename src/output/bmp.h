#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace borvale {

class MonoMap;

// BMP preview: an uncompressed Windows bitmap, 4 bits per pixel, little-endian throughout.
//
//   offset size  field            value
//      0     2   bfType           "BM"
//      2     4   bfSize           118 + image_size (4150)
//      6     4   bfReserved1/2    0
//     10     4   bfOffBits        118: the pixels follow the header record
//     14     4   biSize           40
//     18     4   biWidth          the canvas width: 128 on the default canvas
//     22     4   biHeight         the canvas height, 63, positive: rows are stored bottom-up
//     26     2   biPlanes         1
//     28     2   biBitCount       4
//     30     4   biCompression    0
//     34     4   biSizeImage      image_size: the rows' bytes, each a multiple of 4, x height
//                                  (4032)
//     38     4   biXPelsPerMeter  0
//     42     4   biYPelsPerMeter  0
//     46     4   biClrUsed        16
//     50     4   biClrImportant   16
//     54    64   colour table     entry 0 red (clear pixel), entry 1 white (set pixel), 2..15
//                                  zero
//    118  4032   pixels           canvas row 62 first; high nibble = even x, low nibble = odd x
//
// BMPMAP is that 118-byte header record, field by field.
struct BMPMAP {
  std::uint16_t bfType = 0;
  std::uint32_t bfSize = 0;
  std::uint16_t bfReserved1 = 0;
  std::uint16_t bfReserved2 = 0;
  std::uint32_t bfOffBits = 0;
  std::uint32_t biSize = 0;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
  std::uint32_t colours[16] = {};  // 0x00RRGGBB, stored blue, green, red, reserved
};
inline constexpr std::int32_t kBmpHeaderSize = 14 + 40 + 16 * 4;
static_assert(kBmpHeaderSize == 118);

// The whole preview file of the top left `width` x `height` pixels of `map`, or an empty vector
// for a size the packing cannot serve: it packs 4 bits per pixel, and no more pixels than the
// canvas has. Each row is filled with zero bytes to a multiple of four bytes.
std::vector<std::uint8_t> encodeBmp(const MonoMap& map, std::int32_t width, std::int32_t height,
                                    std::int32_t bitsPerPixel);

// A BMP of `width` x `height` pixels of 4 bits from `rows` of nibbles, top row first, each row
// (width + 1) / 2 bytes with the leftmost pixel in the high nibble, in the 16 `colours`
// (0xRRGGBB); its header as encodeBmp's but for the colours.
std::vector<std::uint8_t> encodeNibbleBmp(std::int32_t width, std::int32_t height,
                                          std::span<const std::uint32_t, 16> colours,
                                          std::span<const std::uint8_t> rows);

// The number of pixel bytes of a preview of that size: the rows of width x bitsPerPixel bits,
// each filled to a multiple of four bytes, times height.
std::int32_t bmpImageSize(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel);

}  // namespace borvale
