#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "canvas/mono_map.h"
#include "output/calculator_model.h"

namespace borvale {

// The picture of the colour screens (the TI-84 Plus CE and C Silver Edition): 165 rows of 265
// colour indices, a nibble each, the left pixel of a byte in its high nibble, each row filled
// to 133 bytes by a last nibble. Index 0 is transparent, 1 to 15 the inks of kInkColours. The
// canvas (kColourCanvas) is 132 x 82 pixels, each of them 2 x 2 of the screen's, in its
// 264 x 164 top left, the last column and row transparent; at --scale 1 it is the whole screen
// (kColourScreen), a pixel a nibble. The picture's size says which.

// The screen's nibbles of `picture` (of either canvas): each set pixel its nibbles of `ink`,
// the rest transparent.
std::vector<std::uint8_t> colourScreenOf(const MonoMap& picture, std::uint8_t ink);
// The same into the kColourScreenBytes bytes at `screen`, which are all zero (transparent).
void writeColourScreen(const MonoMap& picture, std::uint8_t ink, std::uint8_t* screen);

// A screen's nibbles read into `picture` (of either canvas): a canvas pixel is set when any of
// its nibbles is not transparent, whatever its colour.
void readColourScreen(const std::uint8_t* bytes, MonoMap& picture);

// The screen's colours as its previews show them: transparent as white, then the inks.
std::array<std::uint32_t, 16> colourScreenPalette();

// The screen of `picture` in `ink`, as the calculator shows it: a BMP of 265 x 165 pixels of 4
// bits (the PNG of the same pixels is encodeColourPng, in output/png.h).
std::vector<std::uint8_t> encodeColourBmp(const MonoMap& picture, std::uint8_t ink);

// The preview of `model`'s picture: encodeBmp's of the whole canvas, or the colour screen's in
// `ink`; and the number of its pixel bytes, as the progress line reports it.
std::vector<std::uint8_t> encodePreview(const MonoMap& picture, const CalculatorModel& model,
                                        std::uint8_t ink);
std::int32_t previewImageSize(const CalculatorModel& model);

}  // namespace borvale
