#include "output/colour_screen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "output/calculator_model.h"
#include "output/little_endian.h"
#include "output/ti_pic.h"

namespace borvale {
namespace {

const CalculatorModel& kCe = *findModel("84pce");

// The nibble of screen pixel (x, y).
int nibbleAt(const std::vector<std::uint8_t>& screen, std::size_t at, int x, int y) {
  const std::uint8_t byte = screen[at + static_cast<std::size_t>(y * 133 + x / 2)];
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// The file field by field: the entry of the TI-83 Plus layout with its version 0A and flag 80,
// the length 21945, then 165 rows of 133 bytes whose canvas pixels are 2 x 2 nibbles of the
// ink; the last column, the last row and each row's last nibble are transparent.
TEST(ColourScreen, TheFileFieldByField) {
  MonoMap picture(kCe.canvas);
  picture.plot(0, 0);
  picture.plot(131, 81);
  picture.plot(7, 40);
  const std::vector<std::uint8_t> file = encodeTiPic(picture, "Pic2", kCe, 2);  // red
  ASSERT_EQ(file.size(), 22021u);
  const std::string head(file.begin() + 53, file.begin() + 74);
  EXPECT_EQ(head, std::string("\xCC\x55\x0D\x00\xBB\x55\x07\x60\x01\0\0\0\0\0\0\x0A\x80\xBB\x55"
                              "\xB9\x55",
                              21));
  constexpr std::size_t kScreen = 74;
  int set = 0;
  for (int y = 0; y < 165; ++y) {
    for (int x = 0; x < 266; ++x) {  // 266 nibbles: the 265 pixels and the row's last nibble
      const int nibble = nibbleAt(file, kScreen, x, y);
      const bool inCanvas = x < 264 && y < 164;
      const bool expected = inCanvas && picture.testPixel(x / 2, y / 2) != 0;
      ASSERT_EQ(nibble, expected ? 2 : 0) << x << "," << y;
      set += nibble != 0;
    }
  }
  EXPECT_EQ(set, 3 * 4);
  EXPECT_EQ(kScreen + 165 * 133 + 2, file.size());
  // The checksum: the data section's bytes.
  std::uint16_t sum = 0;
  for (std::size_t i = 55; i < file.size() - 2; ++i) sum += file[i];
  EXPECT_EQ(storedChecksum(file), sum);

  PictureFile read;
  ASSERT_EQ(readPictureFile(file.data(), file.size(), read), nullptr);
  EXPECT_EQ(read.picture.size(), kCe.canvas);
  EXPECT_EQ(read.picture.pixels, picture.pixels);
  EXPECT_STREQ(read.variable, "Pic2");
}

// The screen against its plain form, pixel by pixel, for pictures sparse, dense and full, in
// every ink: each canvas pixel is two nibbles of two rows, the rest transparent.
TEST(ColourScreen, TheScreenIsThePictureInTwoByTwoNibbles) {
  std::mt19937 random(1225);
  for (const int percent : {0, 3, 50, 97, 100}) {
    for (const std::uint8_t ink : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{15}}) {
      MonoMap picture(kCe.canvas);
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          if (static_cast<int>(random() % 100) < percent) picture.plot(x, y);
        }
      }
      const std::vector<std::uint8_t> screen = colourScreenOf(picture, ink);
      std::vector<std::uint8_t> plain(133 * 165, 0);
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          if (picture.testPixel(x, y) == 0) continue;
          for (const int row : {2 * y, 2 * y + 1}) plain[row * 133 + x] = ink << 4 | ink;
        }
      }
      EXPECT_EQ(screen, plain) << percent << "% of the pixels, ink " << int{ink};
    }
  }
}

// A picture of other colours, or of pixels that are not 2 x 2 blocks, reads as ink and
// background: any nibble that is not transparent sets its canvas pixel.
TEST(ColourScreen, AnyColourReadsAsInk) {
  std::vector<std::uint8_t> file = encodeTiPic(MonoMap(kCe.canvas), "Pic1", kCe);
  constexpr std::size_t kScreen = 74;
  const auto setNibble = [&](int x, int y, int colour) {
    std::uint8_t& byte = file[kScreen + static_cast<std::size_t>(y * 133 + x / 2)];
    byte = static_cast<std::uint8_t>(x % 2 == 0 ? (byte & 0x0F) | colour << 4
                                                : (byte & 0xF0) | colour);
  };
  setNibble(3, 0, 5);     // one screen pixel of canvas pixel (1, 0), green
  setNibble(10, 21, 15);  // (5, 10), dark grey
  setNibble(264, 5, 3);   // the last column: no canvas pixel
  setNibble(40, 164, 3);  // the last row: none
  std::uint16_t sum = 0;
  for (std::size_t i = 55; i < file.size() - 2; ++i) sum += file[i];
  file[file.size() - 2] = static_cast<std::uint8_t>(sum);
  file[file.size() - 1] = static_cast<std::uint8_t>(sum >> 8);
  PictureFile read;
  ASSERT_EQ(readPictureFile(file.data(), file.size(), read), nullptr);
  MonoMap expected(kCe.canvas);
  expected.plot(1, 0);
  expected.plot(5, 10);
  EXPECT_EQ(read.picture.pixels, expected.pixels);
}

// Reading against its plain form, nibble by nibble, on screens of random nibbles: few, half and
// nearly all of them coloured, each in any of the 15 colours, in every byte of the screen.
TEST(ColourScreen, ReadingIsNibbleByNibble) {
  std::mt19937 random(1226);
  for (const int percent : {1, 10, 50, 90, 100}) {
    std::vector<std::uint8_t> screen(kColourScreenBytes);
    for (std::uint8_t& byte : screen) {
      const auto nibble = [&] {
        return static_cast<int>(random() % 100) < percent ? 1 + random() % 15 : 0;
      };
      byte = static_cast<std::uint8_t>(nibble() << 4 | nibble());
    }
    MonoMap read(kCe.canvas);
    readColourScreen(screen.data(), read);
    MonoMap plain(kCe.canvas);
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        bool coloured = false;
        for (const int row : {2 * y, 2 * y + 1}) {
          for (const int column : {2 * x, 2 * x + 1}) coloured |= nibbleAt(screen, 0, column, row);
        }
        if (coloured) plain.plot(x, y);
      }
    }
    plain.moveTo(0, 0);
    EXPECT_EQ(read, plain) << percent << "% of the nibbles coloured";
  }
}

// A canvas of the whole screen (--scale 1), written and read against the plain form, nibble
// by nibble: each canvas pixel is its own nibble, in every column to the last (the high nibble
// of a row's last byte) and every row; read back, it is the same canvas.
TEST(ColourScreen, TheWholeScreenIsANibbleAPixel) {
  const CalculatorModel& whole = *atScale(&kCe, 1);
  ASSERT_EQ(whole.canvas, kColourScreen);
  std::mt19937 random(1227);
  for (const int percent : {0, 3, 50, 97, 100}) {
    for (const std::uint8_t ink : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{15}}) {
      MonoMap picture(whole.canvas);
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          if (static_cast<int>(random() % 100) < percent) picture.plot(x, y);
        }
      }
      picture.moveTo(0, 0);
      const std::vector<std::uint8_t> screen = colourScreenOf(picture, ink);
      std::vector<std::uint8_t> plain(133 * 165, 0);
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          if (picture.testPixel(x, y) == 0) continue;
          plain[y * 133 + x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? ink << 4 : ink);
        }
      }
      EXPECT_EQ(screen, plain) << percent << "% of the pixels, ink " << int{ink};
      MonoMap read(whole.canvas);
      readColourScreen(screen.data(), read);
      EXPECT_EQ(read, picture) << percent << "% of the pixels, ink " << int{ink};
    }
  }
  // Through the file: its layout and length are the 2 x 2 canvas's, and the file reads back at
  // the scale it was written at.
  MonoMap corner(whole.canvas);
  corner.plot(264, 164);
  corner.plot(1, 0);
  corner.moveTo(0, 0);
  const std::vector<std::uint8_t> file = encodeTiPic(corner, "Pic3", whole);
  EXPECT_EQ(file.size(), encodeTiPic(MonoMap(kCe.canvas), "Pic3", kCe).size());
  EXPECT_EQ(file[74 + 164 * 133 + 132], 0x30);  // the last pixel: the high nibble of its byte
  EXPECT_EQ(file[74], 0x03);
  PictureFile read;
  ASSERT_EQ(readPictureFile(file.data(), file.size(), read, wholeScreenModels()), nullptr);
  EXPECT_EQ(read.picture, corner);
  // At scale 2 the same file is 2 x 2 blocks: pixel (1, 0) is part of canvas pixel (0, 0).
  ASSERT_EQ(readPictureFile(file.data(), file.size(), read), nullptr);
  EXPECT_EQ(read.picture.size(), kColourCanvas);
  EXPECT_NE(read.picture.testPixel(0, 0), 0);
}

// Every model's row at each scale: only the colour screens change their canvas, and a row at
// one scale and back is the row it was.
TEST(ColourScreen, OnlyTheColourScreensTakeAScale) {
  for (const CalculatorModel& model : kModels) {
    const bool colour = model.pictureFormat == PictureFormat::kColour;
    EXPECT_EQ(atScale(&model, 2), &model) << model.calculator;
    EXPECT_EQ(atScale(&model, 1)->canvas, colour ? kColourScreen : model.canvas)
        << model.calculator;
    EXPECT_EQ(atScale(&model, 1) == &model, !colour) << model.calculator;
    EXPECT_EQ(atScale(atScale(&model, 1), 2), &model) << model.calculator;
    EXPECT_STREQ(atScale(&model, 1)->option, model.option);
  }
}

// The previews: 265 x 165 pixels of 4 bits, the screen's nibbles in the palette of the inks,
// transparent as white.
TEST(ColourScreen, ThePreviewIsTheScreen) {
  MonoMap picture(kCe.canvas);
  picture.plot(2, 1);
  const std::vector<std::uint8_t> bmp = encodeColourBmp(picture, 9);  // light blue
  ASSERT_EQ(bmp.size(), 118u + 136 * 165);
  EXPECT_EQ(getU32(bmp.data(), 18), 265u);
  EXPECT_EQ(getU32(bmp.data(), 22), 165u);
  EXPECT_EQ(getU32(bmp.data(), 54), 0xFFFFFFu);          // 0: white
  EXPECT_EQ(getU32(bmp.data(), 54 + 4 * 3), 0x000000u);  // 3: black
  EXPECT_EQ(getU32(bmp.data(), 54 + 4 * 9), 0x0090FFu);  // 9: light blue
  // Screen rows 2 and 3 are the BMP's rows 162 and 161 from the bottom; columns 4 and 5 are
  // byte 2 of a row.
  for (int row = 0; row < 165; ++row) {
    for (int b = 0; b < 136; ++b) {
      const int screenRow = 164 - row;
      const bool ink = (screenRow == 2 || screenRow == 3) && b == 2;
      ASSERT_EQ(bmp[118 + static_cast<std::size_t>(row * 136 + b)], ink ? 0x99 : 0)
          << row << "," << b;
    }
  }
  EXPECT_EQ(colourScreenPalette()[0], kTransparentShownAs);
}

TEST(ColourScreen, InksAreNamedInEitherSpelling) {
  EXPECT_EQ(findInk("black")->index, 3);
  EXPECT_EQ(findInk("lightgray"), findInk("lightgrey"));
  EXPECT_EQ(findInk("gray")->index, 14);
  EXPECT_EQ(findInk("darkgray")->index, 15);
  for (const char* unknown : {"", "Black", "purple", "grey ", "transparent"}) {
    EXPECT_EQ(findInk(unknown), nullptr) << unknown;
  }
  for (std::size_t i = 0; i < std::size(kInkColours); ++i) {
    EXPECT_EQ(kInkColours[i].index, i + 1);  // the order of TI's colours
  }
}

}  // namespace
}  // namespace borvale
