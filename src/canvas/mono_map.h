#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace borvale {

// Canvas geometry, the same for every MonoMap.
inline constexpr std::int32_t kWidth = 128;       // pixels per row
inline constexpr std::int32_t kHeight = 63;       // rows (63, not 64)
inline constexpr std::int32_t kBitsPerPixel = 1;  // one bit per pixel, 1 = set
inline constexpr std::int32_t kBytesPerRow = kWidth * kBitsPerPixel / 8;
inline constexpr std::int32_t kPixelBytes = kHeight * kBytesPerRow;
static_assert(kBytesPerRow == 16 && kPixelBytes == 1008);

// A cursor position, as moveTo leaves it.
struct Cursor {
  std::int32_t x;
  std::int32_t y;
};

// Where moveTo(x, y) puts the cursor: whole widths of x carry into the rows, and both wrap with
// the truncating remainder. The row sum is carried in 64 bits: y + x / 128 may leave 32 bits.
constexpr Cursor cursorAt(std::int32_t x, std::int32_t y) {
  return {x % kWidth, static_cast<std::int32_t>((std::int64_t{y} + x / kWidth) % kHeight)};
}

// The byte of the pixel buffer that holds a pixel, and its bit in that byte.
struct PixelPlace {
  std::int32_t byte;
  std::uint8_t mask;
};

// The one definition of the pixel layout: pixel (x, y) of the canvas, 0 <= x < 128 and
// 0 <= y < 63, is bit 0x80 >> (x % 8) of byte y * 16 + x / 8. Row 0 is the top row, and the
// leftmost pixel of a byte is its most significant bit. Every reader and writer of pixels
// addresses them through this function.
constexpr PixelPlace pixelPlace(std::int32_t x, std::int32_t y) {
  return {y * kBytesPerRow + x / 8, static_cast<std::uint8_t>(0x80u >> (x % 8))};
}

// The place of the pixel whose truncated remainders are px (-128 < px < 128) and py
// (-63 < py < 63): a negative remainder counts from the opposite edge.
constexpr PixelPlace wrappedPlace(std::int32_t px, std::int32_t py) {
  return pixelPlace(px < 0 ? px + kWidth : px, py < 0 ? py + kHeight : py);
}

// The 128 x 63 one-bit picture and the cursor that text and drawing share: a plain value, made
// blank with the cursor at (0, 0), copied and compared like any other.
//
// Coordinates wrap with the truncating remainder (-1 rem 128 is -1); a pixel whose remainder is
// negative lands on the opposite edge.
class MonoMap {
 public:
  // Moves the cursor, carrying whole widths of x into the rows.
  void moveTo(std::int32_t x, std::int32_t y) {
    const Cursor cursor = cursorAt(x, y);
    cursorX = cursor.x;
    cursorY = cursor.y;
  }
  // Sets one pixel, each coordinate wrapped on its own, and moves the cursor onto it.
  void plot(std::int32_t x, std::int32_t y);
  // Non-zero exactly when the pixel is set; the cursor stays.
  std::uint8_t testPixel(std::int32_t x, std::int32_t y) const;

  friend bool operator==(const MonoMap&, const MonoMap&) = default;

  static constexpr std::int32_t width = kWidth;
  static constexpr std::int32_t height = kHeight;
  static constexpr std::int32_t bitsPerPixel = kBitsPerPixel;
  static constexpr std::int32_t bytesPerRow = kBytesPerRow;
  std::array<std::uint8_t, kPixelBytes> pixels{};  // row 0 first, as pixelPlace lays them out
  std::int32_t cursorX = 0;
  std::int32_t cursorY = 0;
};

}  // namespace borvale
