#include "output/png.h"

#include <array>
#include <cstddef>

#include "canvas/mono_map.h"
#include "output/calculator_model.h"
#include "output/colour_screen.h"
#include "output/deflate.h"

namespace borvale {
namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kScreen = 0;  // palette indices
constexpr std::uint8_t kGrid = 1;
constexpr std::uint8_t kSet = 2;
constexpr std::uint8_t kPalette[] = {
    0xB8, 0xC4, 0xA6,  // screen: light grey-green
    0xA6, 0xB3, 0x94,  // grid line between pixels
    0x24, 0x2E, 0x26,  // set pixel: dark
};

void putU32BigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size) {
  putU32BigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  putU32BigEndian(out, crc32Of(std::span(out).subspan(typeAt, 4 + size)));
}

// The image's scanlines, each with its filter byte.
std::vector<std::uint8_t> scanlines(const MonoMap& picture, PngBlock block, int width, int height) {
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 2 + 7) / 8;  // 4 pixels a byte
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(height) * (1 + rowBytes), 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* const line = raw.data() + static_cast<std::size_t>(y) * (1 + rowBytes) + 1;
    const int canvasRow = y / block.height;
    const bool gridRow = y % block.height == block.height - 1;
    for (int x = 0; x < width; ++x) {
      const int canvasColumn = x / block.width;
      const PixelPlace place = picture.placeOf(canvasColumn, canvasRow);
      const bool set = (picture.pixels[place.byte] & place.mask) != 0;
      const bool grid = gridRow || x % block.width == block.width - 1;
      const std::uint8_t index = grid ? kGrid : set ? kSet : kScreen;
      line[x / 4] |= static_cast<std::uint8_t>(index << (6 - 2 * (x % 4)));
    }
  }
  return raw;
}

// The PNG of `raw`, its scanlines with their filter bytes, in the palette of `paletteSize` bytes
// (three a colour).
std::vector<std::uint8_t> palettePng(int width, int height, int bitDepth,
                                     const std::uint8_t* palette, std::size_t paletteSize,
                                     const std::vector<std::uint8_t>& raw) {
  const std::vector<std::uint8_t> zlib = zlibStream(raw);

  std::vector<std::uint8_t> header;
  putU32BigEndian(header, static_cast<std::uint32_t>(width));
  putU32BigEndian(header, static_cast<std::uint32_t>(height));
  // Bit depth, colour type 3 (palette), deflate, filter method 0, no interlace.
  header.insert(header.end(), {static_cast<std::uint8_t>(bitDepth), 3, 0, 0, 0});

  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  putChunk(out, "IHDR", header.data(), header.size());
  putChunk(out, "PLTE", palette, paletteSize);
  putChunk(out, "IDAT", zlib.data(), zlib.size());
  putChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const MonoMap& picture, PngBlock block) {
  const int width = picture.width() * block.width;
  const int height = picture.height() * block.height;
  return palettePng(width, height, 2, kPalette, sizeof kPalette,
                    scanlines(picture, block, width, height));
}

std::vector<std::uint8_t> encodePalettePng(int width, int height, int bitDepth,
                                           std::span<const std::uint32_t> colours,
                                           std::span<const std::uint8_t> rows) {
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitDepth + 7) / 8;
  const auto indexAt = [&](int x, int y) {
    const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bitDepth);
    const std::uint8_t byte = rows[static_cast<std::size_t>(y) * rowBytes + bit / 8];
    return static_cast<unsigned>(byte >> (8 - bitDepth - bit % 8)) & ((1u << bitDepth) - 1);
  };
  // The palette of the colours the pixels use, in their order, at the fewest bits that number
  // them: the image's pixels are the same, its rows fewer bytes.
  std::array<int, 256> newIndex;
  newIndex.fill(-1);
  std::vector<std::uint8_t> palette;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) newIndex[indexAt(x, y)] = 0;
  }
  int used = 0;
  for (std::size_t index = 0; index < colours.size(); ++index) {
    if (newIndex[index] < 0) continue;
    newIndex[index] = used++;
    const std::uint32_t colour = colours[index];
    palette.insert(palette.end(),
                   {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                    static_cast<std::uint8_t>(colour)});
  }
  const int depth = used <= 2 ? 1 : used <= 4 ? 2 : used <= 16 ? 4 : 8;
  const std::size_t newRowBytes = (static_cast<std::size_t>(width) * depth + 7) / 8;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(height) * (1 + newRowBytes), 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* const line = raw.data() + static_cast<std::size_t>(y) * (1 + newRowBytes) + 1;
    for (int x = 0; x < width; ++x) {
      const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(depth);
      line[bit / 8] |= static_cast<std::uint8_t>(newIndex[indexAt(x, y)] << (8 - depth - bit % 8));
    }
  }
  return palettePng(width, height, depth, palette.data(), palette.size(), raw);
}

std::vector<std::uint8_t> encodeColourPng(const MonoMap& picture, std::uint8_t ink) {
  return encodePalettePng(kColourScreen.width, kColourScreen.height, 4, colourScreenPalette(),
                          colourScreenOf(picture, ink));
}

std::vector<std::uint8_t> encodeScreenPng(const MonoMap& picture, const CalculatorModel& model,
                                          std::uint8_t ink) {
  if (model.pictureFormat == PictureFormat::kColour) return encodeColourPng(picture, ink);
  return encodePng(picture, model.screenBlock);
}

}  // namespace borvale
