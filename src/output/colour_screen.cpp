#include "output/colour_screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "output/bmp.h"
#include "output/calculator_model.h"

namespace borvale {
namespace {

// `word` as it must be in memory for its least significant byte to come first.
constexpr std::uint64_t littleEndian(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(word);
  return word;
}

// A canvas of the whole screen: canvas pixel x of row y is nibble x of screen row y, the high
// nibble of byte x / 2 for an even x. A canvas byte is four screen bytes, the last of a row
// fewer: its pixels past the width are clear, and the row ends at the width's nibble.
void writeWholeScreen(const MonoMap& picture, std::uint8_t ink, std::uint8_t* screen) {
  // Four canvas bits, 0x8 >> k at nibble k, as two screen bytes.
  std::array<std::array<std::uint8_t, 2>, 16> twoBytes{};
  for (unsigned bits = 0; bits < 16; ++bits) {
    for (unsigned k = 0; k < 4; ++k) {
      if ((bits & (0x8u >> k)) != 0) twoBytes[bits][k / 2] |= k % 2 == 0 ? ink << 4 : ink;
    }
  }
  for (std::int32_t y = 0; y < picture.height(); ++y) {
    const std::uint8_t* canvasRow =
        &picture.pixels[static_cast<std::size_t>(picture.placeOf(0, y).byte)];
    std::uint8_t* row = screen + y * kColourRowBytes;
    for (std::int32_t byte = 0; byte < picture.bytesPerRow(); ++byte) {
      const std::uint8_t bits = canvasRow[byte];
      if (bits == 0) continue;
      const std::uint8_t four[4] = {twoBytes[bits >> 4][0], twoBytes[bits >> 4][1],
                                    twoBytes[bits & 0xF][0], twoBytes[bits & 0xF][1]};
      const std::int32_t at = 4 * byte;
      std::memcpy(row + at, four, static_cast<std::size_t>(std::min(4, kColourRowBytes - at)));
    }
  }
}

}  // namespace

std::vector<std::uint8_t> colourScreenOf(const MonoMap& picture, std::uint8_t ink) {
  std::vector<std::uint8_t> screen(kColourScreenBytes, 0);
  writeColourScreen(picture, ink, screen.data());
  return screen;
}

void writeColourScreen(const MonoMap& picture, std::uint8_t ink, std::uint8_t* screen) {
  if (picture.size() == kColourScreen) {
    writeWholeScreen(picture, ink, screen);
    return;
  }
  const auto inks = static_cast<std::uint8_t>(ink << 4 | ink);  // both nibbles of a byte
  const std::uint64_t eightInks = inks * std::uint64_t{0x0101010101010101};
  // Canvas pixel x of a row is bit 0x80 >> (x % 8) of its byte x / 8; screen columns 2 x and
  // 2 x + 1 are the two nibbles of byte x of screen rows 2 y and 2 y + 1.
  const std::int32_t wholeBytes = picture.width() / 8;
  for (std::int32_t y = 0; y < picture.height(); ++y) {
    const std::uint8_t* canvasRow =
        &picture.pixels[static_cast<std::size_t>(picture.placeOf(0, y).byte)];
    std::uint8_t* top = screen + 2 * y * kColourRowBytes;
    // A whole canvas byte is eight screen bytes: byte k holds bit 0x80 >> k, which adding 0x7F
    // carries into its top bit alone; the top bits, spread over their bytes, select the inks.
    for (std::int32_t byte = 0; byte < wholeBytes; ++byte) {
      if (canvasRow[byte] == 0) continue;
      const std::uint64_t bits =
          (canvasRow[byte] * std::uint64_t{0x0101010101010101}) & std::uint64_t{0x0102040810204080};
      const std::uint64_t set =
          ((bits + std::uint64_t{0x7F7F7F7F7F7F7F7F}) >> 7) & std::uint64_t{0x0101010101010101};
      const std::uint64_t eight = littleEndian(set * 0xFF & eightInks);
      std::memcpy(top + 8 * byte, &eight, 8);
      std::memcpy(top + 8 * byte + kColourRowBytes, &eight, 8);
    }
    for (std::int32_t byte = wholeBytes; byte < picture.bytesPerRow(); ++byte) {
      for (unsigned bits = canvasRow[byte]; bits != 0; bits &= bits - 1) {
        const std::int32_t x = 8 * byte + 7 - std::countr_zero(bits);
        top[x] = inks;
        top[x + kColourRowBytes] = inks;
      }
    }
  }
}

void readColourScreen(const std::uint8_t* bytes, MonoMap& picture) {
  if (picture.size() == kColourScreen) {  // a nibble a pixel
    for (std::int32_t y = 0; y < picture.height(); ++y) {
      const std::uint8_t* row = bytes + y * kColourRowBytes;
      for (std::int32_t x = 0; x < picture.width(); ++x) {
        const std::uint8_t nibble = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF;
        if (nibble == kTransparent) continue;
        const PixelPlace place = picture.placeOf(x, y);
        picture.pixels[static_cast<std::size_t>(place.byte)] |= place.mask;
      }
    }
    return;
  }
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  const std::int32_t wholeBytes = picture.width() / 8;
  for (std::int32_t y = 0; y < picture.height(); ++y) {
    const std::uint8_t* top = bytes + 2 * y * kColourRowBytes;
    const std::uint8_t* bottom = top + kColourRowBytes;
    std::uint8_t* canvasRow = &picture.pixels[static_cast<std::size_t>(picture.placeOf(0, y).byte)];
    // Eight columns at a time: byte k of the two rows' eight bytes is column 8 byte + k, which
    // is set when either is not transparent. The top bit of each byte that is not zero, then
    // those eight bits gathered into the top byte (byte k's to bit 7 - k), is the canvas byte.
    for (std::int32_t byte = 0; byte < wholeBytes; ++byte) {
      std::uint64_t upper;
      std::uint64_t lower;
      std::memcpy(&upper, top + 8 * byte, 8);
      std::memcpy(&lower, bottom + 8 * byte, 8);
      const std::uint64_t any = littleEndian(upper | lower);
      const std::uint64_t set = (((any & kLow7) + kLow7) | any) & ~kLow7;
      canvasRow[byte] |= static_cast<std::uint8_t>(((set >> 7) * 0x8040201008040201) >> 56);
    }
    for (std::int32_t x = 8 * wholeBytes; x < picture.width(); ++x) {
      if ((top[x] | bottom[x]) != 0) {  // not transparent
        const PixelPlace place = picture.placeOf(x, y);
        picture.pixels[static_cast<std::size_t>(place.byte)] |= place.mask;
      }
    }
  }
}

std::array<std::uint32_t, 16> colourScreenPalette() {
  std::array<std::uint32_t, 16> palette{};
  palette[kTransparent] = kTransparentShownAs;
  for (const InkColour& ink : kInkColours) palette[ink.index] = ink.rgb;
  return palette;
}

std::vector<std::uint8_t> encodeColourBmp(const MonoMap& picture, std::uint8_t ink) {
  return encodeNibbleBmp(kColourScreen.width, kColourScreen.height, colourScreenPalette(),
                         colourScreenOf(picture, ink));
}

std::vector<std::uint8_t> encodePreview(const MonoMap& picture, const CalculatorModel& model,
                                        std::uint8_t ink) {
  if (model.pictureFormat == PictureFormat::kColour) return encodeColourBmp(picture, ink);
  return encodeBmp(picture, picture.width(), picture.height(), 4);
}

std::int32_t previewImageSize(const CalculatorModel& model) {
  const CanvasSize size =
      model.pictureFormat == PictureFormat::kColour ? kColourScreen : model.canvas;
  return bmpImageSize(size.width, size.height, 4);
}

}  // namespace borvale
