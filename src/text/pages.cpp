// Notes longer than one screen: the text flows on to the next page instead of over itself.
#include <algorithm>

#include "canvas/mono_map.h"
#include "text/text_layout.h"

namespace borvale {
namespace {

constexpr int kFormFeed = 0x0C;
constexpr std::int32_t kTextLineRows = kGlyphRows - 1;  // the rows a text line draws on
// The lowest row on which a whole text line still fits above the bottom edge: 59.
constexpr std::int32_t kLastTextLineRow = kHeight - kTextLineRows;

}  // namespace

void MonoMap::startNextPage() {
  auto blank = std::make_unique<std::uint8_t[]>(kPixelBytes);
  earlierPages.push_back(std::move(pixels));
  pixels = std::move(blank);
  moveTo(0, 0);
}

namespace {

bool isBlank(const std::uint8_t* page) {
  return std::all_of(page, page + kPixelBytes, [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

void MonoMap::dropBlankLastPage() {
  if (earlierPages.empty() || !isBlank(pixels.get())) return;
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
      const bool untouched =
          flowedOntoPage_ && cursorX == 0 && cursorY == 0 && isBlank(pixels.get());
      if (!untouched) startNextPage();
      flowedOntoPage_ = false;
      continue;
    }
    const bool lineBreak = character <= kLastLineBreakCode;
    const bool wraps = character != ' ' && !lineBreak && wrapsAtRightEdge(cursorX);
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
