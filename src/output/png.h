#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "output/calculator_model.h"

namespace borvale {

class MonoMap;

// The screen as the calculator shows it, as a PNG: every canvas pixel a block of image pixels,
// 6 x 7 on the TI-85/86 (whose pixels are taller than wide), 768 x 441 in all, a set pixel dark
// on a light grey-green screen. The last column and row of each block are a slightly darker grid
// line, as between the pixels of an LCD; the rest of the block is the pixel's colour.
//
// Layout (numbers big-endian): the 8-byte PNG signature, then chunks of a 4-byte length, a
// 4-byte type, the data and a CRC-32 of type and data:
//   IHDR  width 768, height 441, bit depth 2, colour type 3 (palette), deflate, no interlace
//   PLTE  the three colours: screen, grid line, set pixel
//   IDAT  the zlib stream (output/deflate.h) of 441 scanlines, each a filter byte and 192
//         bytes of 2-bit palette indices, leftmost pixel in the top bits (the last byte's unused
//         bits zero): every line unfiltered (0), or each line under the filter whose bytes carry
//         the least information, whichever compresses smaller
//   IEND
inline constexpr PngBlock kDefaultBlock{6, 7};  // of the TI-85/86: 768 x 441 pixels

// The whole PNG file of `picture`, each pixel a `block` (2 x 2 to 16 x 16).
std::vector<std::uint8_t> encodePng(const MonoMap& picture, PngBlock block = kDefaultBlock);

// The colour screen of `picture` in `ink`, as the TI-84 Plus CE shows it (output/colour_screen.h):
// 265 x 165 pixels, transparent as white, in the palette of the colours it uses, or in greys
// (encodePalettePng).
std::vector<std::uint8_t> encodeColourPng(const MonoMap& picture, std::uint8_t ink);

// The screen of `model`'s picture as --png writes it: encodePng's in the model's blocks, or the
// colour screen's in `ink`.
std::vector<std::uint8_t> encodeScreenPng(const MonoMap& picture, const CalculatorModel& model,
                                          std::uint8_t ink);

// A palette PNG of `width` x `height` pixels from their `rows` of `bitDepth` bits a pixel (each
// row width x bitDepth bits rounded up to whole bytes, leftmost pixel in the top bits) and the
// `colours` of their indices (0xRRGGBB): the same pixels in a palette of only the colours they
// use, in the order of their indices, of the fewest bits a pixel (1, 2, 4 or 8) that holds it;
// or, when every colour used is a grey of that many bits (black, white and evenly between), as
// those greys (colour type 0) without a palette. Compressed as encodePng's.
std::vector<std::uint8_t> encodePalettePng(int width, int height, int bitDepth,
                                           std::span<const std::uint32_t> colours,
                                           std::span<const std::uint8_t> rows);

}  // namespace borvale
