#include "output/png.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "canvas/mono_map.h"
#include "output/calculator_model.h"
#include "output/colour_screen.h"
#include "output/deflate.h"
#include "output/fixed_log2.h"
#include "output/png_filter.h"

namespace borvale {
namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kScreen = 0;  // palette indices
constexpr std::uint8_t kGrid = 1;
constexpr std::uint8_t kSet = 2;
// An index in the scanlines is the position of a colour here, so the order must stay that of
// kScreen, kGrid and kSet. Two bits could also hold index 3, which has no colour and is not used.
constexpr std::uint8_t kPalette[] = {
    0xB8, 0xC4, 0xA6,  // screen: light grey-green
    0xA6, 0xB3, 0x94,  // grid line between pixels
    0x24, 0x2E, 0x26,  // set pixel: dark
};

// Shifts of 24, 16, 8 and 0 put the top byte first: 768 becomes 00 00 03 00.
void putU32BigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data; typeAt is
// therefore taken after the length is written. `type` is a literal of four letters, whose closing
// zero is left out.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              std::size_t size) {
  putU32BigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  // IEND passes a null pointer with size 0, so nothing is inserted for it.
  if (size > 0) out.insert(out.end(), data, data + size);
  putU32BigEndian(out, crc32Of(std::span(out).subspan(typeAt, 4 + size)));
}

// The image's scanlines, each with its filter byte.
std::vector<std::uint8_t> scanlines(const MonoMap& picture, PngBlock block, int width, int height) {
  // Rounded up to whole bytes: 768 pixels give (1536 + 7) / 8 = 192.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 2 + 7) / 8;  // 4 pixels a byte
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(height) * (1 + rowBytes), 0);
  for (int y = 0; y < height; ++y) {
    // Points past the row's filter byte, which keeps the 0 (no filter) the vector was filled with.
    std::uint8_t* const line = raw.data() + static_cast<std::size_t>(y) * (1 + rowBytes) + 1;
    const int canvasRow = y / block.height;
    const bool gridRow = y % block.height == block.height - 1;
    for (int x = 0; x < width; ++x) {
      const int canvasColumn = x / block.width;
      const PixelPlace place = picture.placeOf(canvasColumn, canvasRow);
      const bool set = (picture.pixels[place.byte] & place.mask) != 0;
      const bool grid = gridRow || x % block.width == block.width - 1;
      // The grid wins over a set pixel, so a set pixel in a 6 x 7 block shows as 5 x 6 dark
      // pixels.
      const std::uint8_t index = grid ? kGrid : set ? kSet : kScreen;
      // The OR relies on the zeroed buffer. For x = 5 the index goes into byte 1, shifted left by
      // 4.
      line[x / 4] |= static_cast<std::uint8_t>(index << (6 - 2 * (x % 4)));
    }
  }
  return raw;
}

// n log2 n in units of 2^-16.
std::uint64_t timesLog2(std::uint32_t n) { return n <= 1 ? 0 : std::uint64_t{n} * log2Of(n); }

// The scanlines of `raw` (each a filter byte 0 and `rowBytes` bytes) with each line under the
// filter whose bytes carry the least information (n log n less the sum of c log c over the
// counts c of their values): the fewer and more uneven the values, the better they compress.
std::vector<std::uint8_t> filteredByLine(const std::vector<std::uint8_t>& raw,
                                         std::size_t rowBytes) {
  const std::size_t lines = raw.size() / (1 + rowBytes);
  const std::vector<std::uint8_t> zeros(rowBytes, 0);
  std::vector<std::uint8_t> chosen(raw.size());
  std::vector<std::uint8_t> trial(rowBytes);
  for (std::size_t y = 0; y < lines; ++y) {
    const std::uint8_t* const line = raw.data() + y * (1 + rowBytes) + 1;
    const std::uint8_t* const above = y > 0 ? line - (1 + rowBytes) : zeros.data();
    std::uint8_t* const out = chosen.data() + y * (1 + rowBytes);
    std::uint64_t least = UINT64_MAX;
    for (int type = 0; type < 5; ++type) {
      filterLine(type, line, above, rowBytes, trial.data());
      std::array<std::uint32_t, 256> counts{};
      for (const std::uint8_t byte : trial) ++counts[byte];
      std::uint64_t information = timesLog2(static_cast<std::uint32_t>(rowBytes));
      for (const std::uint32_t count : counts) information -= timesLog2(count);
      if (information < least) {
        least = information;
        out[0] = static_cast<std::uint8_t>(type);
        std::copy(trial.begin(), trial.end(), out + 1);
      }
    }
  }
  return chosen;
}

// The PNG of `raw`, its scanlines with their filter bytes 0 and `rowBytes` bytes: in the
// palette of `palette` (three bytes a colour), or in greys (colour type 0) when it is empty.
std::vector<std::uint8_t> pngOf(int width, int height, int bitDepth,
                                std::span<const std::uint8_t> palette,
                                const std::vector<std::uint8_t>& raw) {
  // The lines unfiltered, or filtered line by line: whichever compresses smaller.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitDepth + 7) / 8;
  std::vector<std::uint8_t> zlib = zlibStream(raw);
  if (std::vector<std::uint8_t> filtered = zlibStream(filteredByLine(raw, rowBytes));
      filtered.size() < zlib.size()) {
    zlib = std::move(filtered);
  }

  std::vector<std::uint8_t> header;
  putU32BigEndian(header, static_cast<std::uint32_t>(width));
  putU32BigEndian(header, static_cast<std::uint32_t>(height));
  // Bit depth, colour type 3 (palette) or 0 (grey), deflate, filter method 0, no interlace.
  const std::uint8_t colourType = palette.empty() ? 0 : 3;
  header.insert(header.end(), {static_cast<std::uint8_t>(bitDepth), colourType, 0, 0, 0});

  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  putChunk(out, "IHDR", header.data(), header.size());
  if (!palette.empty()) putChunk(out, "PLTE", palette.data(), palette.size());
  putChunk(out, "IDAT", zlib.data(), zlib.size());
  putChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const MonoMap& picture, PngBlock block) {
  const int width = picture.width() * block.width;
  const int height = picture.height() * block.height;
  return pngOf(width, height, 2, kPalette, scanlines(picture, block, width, height));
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
  // When every colour used is a grey of that depth (black, white, and evenly between), each
  // pixel is its grey and no palette is needed.
  const unsigned greyStep = 255 / ((1u << depth) - 1);
  std::array<std::uint8_t, 256> grey{};
  bool greys = true;
  for (int index = 0; index < used; ++index) {
    const std::uint8_t* const colour = &palette[3 * static_cast<std::size_t>(index)];
    greys = greys && colour[0] == colour[1] && colour[1] == colour[2] && colour[0] % greyStep == 0;
    grey[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(colour[0] / greyStep);
  }
  const std::size_t newRowBytes = (static_cast<std::size_t>(width) * depth + 7) / 8;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(height) * (1 + newRowBytes), 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* const line = raw.data() + static_cast<std::size_t>(y) * (1 + newRowBytes) + 1;
    for (int x = 0; x < width; ++x) {
      const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(depth);
      const auto index = static_cast<std::size_t>(newIndex[indexAt(x, y)]);
      line[bit / 8] |=
          static_cast<std::uint8_t>((greys ? grey[index] : index) << (8 - depth - bit % 8));
    }
  }
  if (greys) palette.clear();
  return pngOf(width, height, depth, palette, raw);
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
