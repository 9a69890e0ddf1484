#include "output/colour_screen.h"

#include "output/bmp.h"
#include "output/calculator_model.h"

namespace borvale {

std::vector<std::uint8_t> colourScreenOf(const MonoMap& picture, std::uint8_t ink) {
  std::vector<std::uint8_t> screen(
      static_cast<std::size_t>(kColourRowBytes) * static_cast<std::size_t>(kColourScreen.height),
      0);
  const auto inks = static_cast<std::uint8_t>(ink << 4 | ink);  // both nibbles of a byte
  for (std::int32_t y = 0; y < picture.height(); ++y) {
    for (std::int32_t x = 0; x < picture.width(); ++x) {
      const PixelPlace place = picture.placeOf(x, y);
      if ((picture.pixels[place.byte] & place.mask) == 0) continue;
      // Screen columns 2 x and 2 x + 1 are the two nibbles of byte x of their row.
      for (const std::int32_t row : {2 * y, 2 * y + 1}) {
        screen[static_cast<std::size_t>(row * kColourRowBytes + x)] = inks;
      }
    }
  }
  return screen;
}

void readColourScreen(const std::uint8_t* bytes, MonoMap& picture) {
  for (std::int32_t y = 0; y < picture.height(); ++y) {
    for (std::int32_t x = 0; x < picture.width(); ++x) {
      const bool set = bytes[2 * y * kColourRowBytes + x] != 0 ||
                       bytes[(2 * y + 1) * kColourRowBytes + x] != 0;  // not transparent
      if (set) {
        const PixelPlace place = picture.placeOf(x, y);
        picture.pixels[place.byte] |= place.mask;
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
  if (model.pictureFormat == PictureFormat::kColour2x2) return encodeColourBmp(picture, ink);
  return encodeBmp(picture, picture.width(), picture.height(), 4);
}

std::int32_t previewImageSize(const CalculatorModel& model) {
  const CanvasSize size =
      model.pictureFormat == PictureFormat::kColour2x2 ? kColourScreen : model.canvas;
  return bmpImageSize(size.width, size.height, 4);
}

}  // namespace borvale
