// Notes longer than one screen: the text flows on to the next page instead of over itself.
#include <algorithm>
#include <cstring>

#include "canvas/mono_map.h"

namespace borvale {
namespace {

constexpr int kFormFeed = 0x0C;
constexpr int kLastLineBreakCode = 12;     // as in draw_char.cpp: codes below 13 break the line
constexpr std::int32_t kCellWidth = 4;     // as in draw_char.cpp
constexpr std::int32_t kLineHeight = 5;    // pixel rows from one text line to the next
constexpr std::int32_t kTextLineRows = 4;  // the glyph rows of a text line
// The lowest row on which a whole text line still fits above the bottom edge: 59.
constexpr std::int32_t kLastTextLineRow = kHeight - kTextLineRows;

}  // namespace

void MonoMap::startNextPage() {
  auto blank = std::make_unique<std::uint8_t[]>(kPixelBytes);
  earlierPages.push_back(std::move(pixels));
  pixels = std::move(blank);
  moveTo(0, 0);
}

void MonoMap::dropBlankLastPage() {
  if (earlierPages.empty()) return;
  for (int i = 0; i < kPixelBytes; ++i) {
    if (pixels[i] != 0) return;
  }
  pixels = std::move(earlierPages.back());
  earlierPages.pop_back();
}

// Each byte as drawChar places it, but where it would take the text to a new text line that does
// not fit: there a page starts first, and the byte goes on from (0, 0) of the new page.
const char* MonoMap::drawPagedRun(const char* run) {
  for (; *run != '\0' && *run != ':'; ++run) {
    int character = static_cast<signed char>(*run);
    if (character == kFormFeed) {
      // A page the text has just flowed onto is already the next page, unless a command has
      // drawn on it or moved the cursor.
      const bool untouched = flowedOntoPage_ && cursorX == 0 && cursorY == 0 &&
                             std::all_of(pixels.get(), pixels.get() + kPixelBytes,
                                         [](std::uint8_t byte) { return byte == 0; });
      if (!untouched) startNextPage();
      flowedOntoPage_ = false;
      continue;
    }
    const bool lineBreak = character <= kLastLineBreakCode;
    const bool wraps = character != ' ' && !lineBreak && cursorX + kCellWidth > kWidth - 1;
    if ((lineBreak || wraps) && cursorY + kLineHeight > kLastTextLineRow) {
      startNextPage();
      flowedOntoPage_ = true;
      if (lineBreak) continue;  // the break itself is the new page's start
    }
    flowedOntoPage_ = false;
    drawChar(character);
  }
  return run;
}

}  // namespace borvale
