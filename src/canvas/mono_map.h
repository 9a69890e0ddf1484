#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace borvale {

// The size of a canvas, in pixels: the part of a calculator's picture that its graph screen
// shows. Each row is stored in whole bytes, the leftmost pixel in the top bit, so a width that
// is not a multiple of 8 leaves the last bits of every row clear.
struct CanvasSize {
  std::int32_t width;
  std::int32_t height;

  constexpr std::int32_t bytesPerRow() const { return (width + 7) / 8; }
  constexpr std::int32_t pixelBytes() const { return height * bytesPerRow(); }
  friend constexpr bool operator==(CanvasSize, CanvasSize) = default;
};

// The canvas of the TI-85 and TI-86, which a run without --model draws on.
inline constexpr CanvasSize kDefaultCanvas{128, 63};

// The largest canvas a MonoMap holds: a row's pixels and a column's fit the masks the line
// engine gathers them in, and a line's pixels are counted in bytes. Any size from 1 x 1 to this
// one is a canvas.
inline constexpr CanvasSize kLargestCanvas{265, 165};

constexpr bool isCanvasSize(CanvasSize size) {
  return size.width >= 1 && size.height >= 1 && size.width <= kLargestCanvas.width &&
         size.height <= kLargestCanvas.height;
}

// The default canvas's geometry, for the code and the tests that draw on it alone.
inline constexpr std::int32_t kWidth = kDefaultCanvas.width;    // pixels per row
inline constexpr std::int32_t kHeight = kDefaultCanvas.height;  // rows (63, not 64)
inline constexpr std::int32_t kBytesPerRow = kDefaultCanvas.bytesPerRow();
inline constexpr std::int32_t kPixelBytes = kDefaultCanvas.pixelBytes();
static_assert(kBytesPerRow == 16 && kPixelBytes == 1008);

// A cursor position, as moveTo leaves it.
struct Cursor {
  std::int32_t x;
  std::int32_t y;
};

// Where moveTo(x, y) puts the cursor on a canvas of `size`: whole widths of x carry into the
// rows, and both wrap with the truncating remainder. The row sum is carried in 64 bits:
// y + x / width may leave 32 bits.
constexpr Cursor cursorAt(std::int32_t x, std::int32_t y, CanvasSize size) {
  return {x % size.width,
          static_cast<std::int32_t>((std::int64_t{y} + x / size.width) % size.height)};
}

// The byte of the pixel buffer that holds a pixel, and its bit in that byte.
struct PixelPlace {
  std::int32_t byte;
  std::uint8_t mask;
};

// The one definition of the pixel layout: pixel (x, y) of a canvas whose rows are
// `bytesPerRow` bytes, 0 <= x < width and 0 <= y < height, is bit 0x80 >> (x % 8) of byte
// y * bytesPerRow + x / 8. Row 0 is the top row, and the leftmost pixel of a byte is its most
// significant bit. Every reader and writer of pixels addresses them through this function.
constexpr PixelPlace pixelPlace(std::int32_t x, std::int32_t y, std::int32_t bytesPerRow) {
  return {y * bytesPerRow + x / 8, static_cast<std::uint8_t>(0x80u >> (x % 8))};
}

// The place of the pixel whose truncated remainders are px (-width < px < width) and py
// (-height < py < height): a negative remainder counts from the opposite edge.
constexpr PixelPlace wrappedPlace(std::int32_t px, std::int32_t py, CanvasSize size) {
  return pixelPlace(px < 0 ? px + size.width : px, py < 0 ? py + size.height : py,
                    size.bytesPerRow());
}

// The one-bit picture of a canvas and the cursor that text and drawing share: a plain value,
// made blank with the cursor at (0, 0), copied and compared like any other.
//
// Coordinates wrap with the truncating remainder (-1 rem 128 is -1); a pixel whose remainder is
// negative lands on the opposite edge.
class MonoMap {
 public:
  // A blank canvas of `size`, which must be a canvas size (the program aborts otherwise).
  explicit MonoMap(CanvasSize size = kDefaultCanvas);

  // Moves the cursor, carrying whole widths of x into the rows.
  void moveTo(std::int32_t x, std::int32_t y) {
    const Cursor cursor = cursorAt(x, y, size_);
    cursorX = cursor.x;
    cursorY = cursor.y;
  }
  // Sets one pixel, each coordinate wrapped on its own, and moves the cursor onto it.
  void plot(std::int32_t x, std::int32_t y);
  // Non-zero exactly when the pixel is set; the cursor stays.
  std::uint8_t testPixel(std::int32_t x, std::int32_t y) const;

  CanvasSize size() const { return size_; }
  std::int32_t width() const { return size_.width; }
  std::int32_t height() const { return size_.height; }
  std::int32_t bytesPerRow() const { return size_.bytesPerRow(); }
  // The place of pixel (x, y), 0 <= x < width and 0 <= y < height.
  PixelPlace placeOf(std::int32_t x, std::int32_t y) const {
    return pixelPlace(x, y, size_.bytesPerRow());
  }

  friend bool operator==(const MonoMap&, const MonoMap&) = default;

  // height * bytesPerRow bytes, row 0 first, as pixelPlace lays them out; the bits right of the
  // last column stay clear.
  std::vector<std::uint8_t> pixels;
  std::int32_t cursorX = 0;
  std::int32_t cursorY = 0;

 private:
  CanvasSize size_;
};

}  // namespace borvale
