#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/progress.h"
#include "output/pic_model.h"

namespace borvale {

// Canvas geometry, the same for every MonoMap.
inline constexpr std::int32_t kWidth = 128;       // pixels per row
inline constexpr std::int32_t kHeight = 63;       // rows (63, not 64)
inline constexpr std::int32_t kBitsPerPixel = 1;  // one bit per pixel, 1 = set
inline constexpr std::int32_t kBytesPerRow = kWidth * kBitsPerPixel / 8;
inline constexpr std::int32_t kPixelBytes = kHeight * kBytesPerRow;
static_assert(kBytesPerRow == 16 && kPixelBytes == 1008);

// Longest text a MonoMap holds: textLength is a signed 32-bit count.
inline constexpr std::size_t kMaxTextLength = INT32_MAX - 1;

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

// The 128 x 63 one-bit picture, the cursor shared by text and drawing, and the source text.
//
// Pixel (x, y) is bit 0x80 >> (x % 8) of byte y * 16 + x / 8: row 0 is the top row, and the
// leftmost pixel of a byte is its most significant bit. Coordinates wrap with the truncating
// remainder (-1 rem 128 is -1); a pixel whose remainder is negative lands on the opposite edge.
//
// The operations are defined beside the subsystem they belong to; each group below names its file.
class MonoMap {
 public:
  // canvas/mono_map.cpp: a blank canvas with no text, reporting nowhere.
  MonoMap();
  // text/load_text.cpp: loads the text of `fileName` (null: no file) and reports "Size of
  // MonoMap is 1008" to `progress`, which also takes the writers' lines and must outlive the
  // canvas.
  MonoMap(const char* fileName, Progress& progress);
  MonoMap(const MonoMap&) = delete;
  MonoMap& operator=(const MonoMap&) = delete;

  // The loaded text, NUL-terminated; null when the file could not be opened or read.
  const char* getText() const { return text.get(); }
  // text/text_rules.cpp: takes the `size` bytes at `bytes` as the text, as loading a file of
  // those bytes does.
  void setText(const char* bytes, std::size_t size);

  // canvas/mono_map.h (inline) and canvas/mono_map.cpp: the cursor and single pixels.
  // Moves the cursor, carrying whole widths of x into the rows.
  void moveTo(std::int32_t x, std::int32_t y);
  // Sets one pixel, each coordinate wrapped on its own, and moves the cursor onto it.
  void plot(std::int32_t x, std::int32_t y);
  // Non-zero exactly when the pixel is set; the cursor stays.
  std::uint8_t testPixel(std::int32_t x, std::int32_t y) const;

  // text/scanner.cpp: runs the loaded text, characters and commands, onto the canvas.
  void interpret();
  void scanText(const char* source);
  void executeCommand(const char* command);
  // text/draw_char.cpp: places one text byte (taken as signed) at the cursor and moves the
  // cursor on.
  void drawChar(int character);

  // text/pages.cpp: notes longer than one screen. With `paging` set, text never runs over
  // itself: a line break, or the wrap at the right edge, that would put the text cursor on a
  // row where a whole text line no longer fits above the bottom edge starts the next page, and
  // so does a form feed at once. Drawing commands draw on the current page and never start one.
  bool paging = false;
  // The pages before the current one (whose pixels are `pixels`), each kPixelBytes bytes.
  std::vector<std::unique_ptr<std::uint8_t[]>> earlierPages;
  // Puts the current page after the earlier ones and starts a blank one, the cursor at (0, 0).
  void startNextPage();
  // Drops the blank page that a note ending with a form feed or with line breaks past the
  // bottom leaves last, unless it is the only page.
  void dropBlankLastPage();

  // draw/line.cpp: lines and runs, drawn by the line engine (draw/line_engine.h). A line never
  // plots its end point; each operation leaves the cursor on the last pixel it set.
  void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void lineTo(std::int32_t x, std::int32_t y);
  void hLine(std::int32_t x, std::int32_t y, std::int32_t length);
  void vLine(std::int32_t x, std::int32_t y, std::int32_t length);
  // draw/shapes.cpp: outlines built from runs and lines.
  void box(std::int32_t x, std::int32_t y, std::int32_t boxWidth, std::int32_t boxHeight);
  void circle(std::int32_t cx, std::int32_t cy, std::int32_t radius);
  // draw/arrow.cpp: a line with a head of two strokes at its second end.
  void arrow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

  // output/ti_pic.cpp and output/bmp.cpp. Each reports its progress line and returns false
  // when the file could not be written completely; an existing file of that name is then left
  // as it was. The calculator file is in the layout of `model` (output/ti_pic.h), its variable
  // named by `variable`.
  bool writeTiPic(const char* name, const char* variable, PicModel model = PicModel::kTi85) const;
  bool writeBmp(const char* name) const;
  // output/png.cpp: the screen as the calculator shows it, as a PNG; prints nothing.
  bool writePng(const char* name) const;

  // The sink this canvas reports to.
  Progress& progress() const { return progress_; }

  const std::int32_t width = kWidth;
  const std::int32_t height = kHeight;
  const std::int32_t bitsPerPixel = kBitsPerPixel;
  const std::int32_t bytesPerRow = kBytesPerRow;
  std::unique_ptr<std::uint8_t[]> pixels;  // kPixelBytes bytes, row 0 first
  std::int32_t cursorX = 0;
  std::int32_t cursorY = 0;
  std::unique_ptr<char[]> text;  // textLength + 1 bytes, or null
  std::int32_t textLength = 0;   // size of the file in bytes; meaningful when text is set

 private:
  // text/load_text.cpp: reads the whole file and applies the text rules; text stays null when
  // the file cannot be read or held.
  void loadText(const char* fileName);

  // text/draw_char.cpp: places the characters of `run` up to its first colon or NUL, each as
  // drawChar places it; returns where it stopped.
  const char* drawTextRun(const char* run);
  // text/pages.cpp: the same with paging, starting pages where the text asks for them.
  const char* drawPagedRun(const char* run);
  // True while the current page is one the text flowed onto, with nothing on it yet.
  bool flowedOntoPage_ = false;

  Progress& progress_;
};

// The byte and bit of the pixel whose truncated remainders are px (-128 < px < 128) and
// py (-63 < py < 63); a negative remainder counts from the opposite edge.
struct PixelPlace {
  std::int32_t byte;
  std::uint8_t mask;
};
constexpr PixelPlace placeOf(std::int32_t px, std::int32_t py) {
  const std::int32_t column = px < 0 ? px + kWidth : px;
  const std::int32_t row = py < 0 ? py + kHeight : py;
  return {row * kBytesPerRow + column / 8, static_cast<std::uint8_t>(0x80u >> (column % 8))};
}

inline void MonoMap::moveTo(std::int32_t x, std::int32_t y) {
  const Cursor cursor = cursorAt(x, y);
  cursorX = cursor.x;
  cursorY = cursor.y;
}

}  // namespace borvale
