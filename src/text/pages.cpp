// Notes longer than one screen: the text flows on to the next page instead of over itself.
#include "text/pages.h"

#include <algorithm>

#include "text/draw_char.h"
#include "text/text_layout.h"

namespace borvale {
namespace {

constexpr int kFormFeed = 0x0C;
constexpr std::int32_t kTextLineRows = kGlyphRows - 1;  // the rows a text line draws on
// The lowest row on which a whole text line still fits above the bottom edge: 59.
constexpr std::int32_t kLastTextLineRow = kHeight - kTextLineRows;

bool isBlank(const MonoMap& page) {
  return std::all_of(page.pixels.begin(), page.pixels.end(),
                     [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

PageFlow::PageFlow(std::size_t mostPages) : mostPages_(mostPages) {
  pages_.reserve(mostPages + 2);
  pages_.emplace_back();
}

bool PageFlow::startNextPage() {
  if (pages_.size() >= mostPages_ + 2) {
    overflowed_ = true;
    return false;
  }
  pages_.emplace_back();
  return true;
}

std::vector<MonoMap> PageFlow::finish() && {
  if (!overflowed_ && pages_.size() > 1 && isBlank(pages_.back())) pages_.pop_back();
  return std::move(pages_);
}

const char* PageFlow::drawRun(const char* run) {
  for (; *run != '\0' && *run != ':'; ++run) {
    const MonoMap& page = current();
    int character = static_cast<signed char>(*run);
    if (character == kFormFeed) {
      // A page the text has just flowed onto is already the next page, unless a command has
      // drawn on it or moved the cursor.
      const bool untouched =
          flowedOntoPage_ && page.cursorX == 0 && page.cursorY == 0 && isBlank(page);
      if (!untouched && !startNextPage()) return run;
      flowedOntoPage_ = false;
      continue;
    }
    const bool lineBreak = character <= kLastLineBreakCode;
    const bool wraps = character != ' ' && !lineBreak && wrapsAtRightEdge(page.cursorX);
    if ((lineBreak || wraps) && page.cursorY + kLineHeight > kLastTextLineRow) {
      if (!startNextPage()) return run;
      flowedOntoPage_ = true;
      if (lineBreak) continue;  // the break itself is the new page's start
    }
    flowedOntoPage_ = false;
    drawChar(current(), character);
  }
  return run;
}

}  // namespace borvale
