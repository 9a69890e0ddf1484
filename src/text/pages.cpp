// Notes longer than one screen: the text flows on to the next page instead of over itself.
#include "text/pages.h"

#include <algorithm>

#include "text/draw_char.h"
#include "text/text_layout.h"

namespace borvale {
namespace {

constexpr int kFormFeed = 0x0C;
constexpr std::int32_t kTextLineRows = kGlyphRows - 1;  // the rows a text line draws on

// The lowest row on which a whole text line still fits above the bottom edge: 59 of 63.
std::int32_t lastTextLineRow(const MonoMap& page) { return page.height() - kTextLineRows; }

bool isBlank(const MonoMap& page) {
  return std::all_of(page.pixels.begin(), page.pixels.end(),
                     [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

PageFlow::PageFlow(std::size_t mostPages, CanvasSize size) : mostPages_(mostPages), size_(size) {
  pages_.reserve(mostPages + 2);
  pages_.emplace_back(size);
}

bool PageFlow::startNextPage() {
  if (pages_.size() >= mostPages_ + 2) {
    overflowed_ = true;
    return false;
  }
  pages_.emplace_back(size_);
  return true;
}

void PageFlow::resume(const Place& place) {
  while (pages_.size() > place.page + 1) pages_.pop_back();
  pages_.back() = place.current;
  askedFor_ = place.askedFor;
  overflowed_ = false;
}

bool PageFlow::endsInLeftOverPage() const {
  return !overflowed_ && pages_.size() > 1 && isBlank(pages_.back());
}

std::vector<MonoMap> PageFlow::pages() const {
  return {pages_.begin(), pages_.end() - (endsInLeftOverPage() ? 1 : 0)};
}

std::vector<MonoMap> PageFlow::finish() && {
  if (endsInLeftOverPage()) pages_.pop_back();
  return std::move(pages_);
}

bool PageFlow::formFeed() {
  if (!askedFor_ && isBlank(current())) {
    current().moveTo(0, 0);  // the page nothing is on yet is the one the form feed asks for
  } else if (!startNextPage()) {
    return false;
  }
  askedFor_ = true;
  return true;
}

bool PageFlow::breakLine(std::int32_t lineHeight) {
  MonoMap& page = current();
  if (page.cursorY + lineHeight > page.height() - lineHeight) {
    if (!startNextPage()) return false;
    askedFor_ = false;
    return true;
  }
  page.moveTo(0, page.cursorY + lineHeight);
  return true;
}

const char* PageFlow::drawRun(const char* run) {
  for (; *run != '\0' && *run != ':'; ++run) {
    const MonoMap& page = current();  // the flow reserves its pages: no start moves them
    const int character = static_cast<signed char>(*run);
    if (character == kFormFeed) {
      if (!formFeed()) return run;
      continue;
    }
    const bool lineBreak = character <= kLastLineBreakCode;
    const bool space = character == ' ';
    const bool wraps = !space && !lineBreak && wrapsAtRightEdge(page.cursorX, page.width());
    const bool carries = space && page.cursorX + kSpaceWidth >= page.width();
    const std::int32_t lastRow = lastTextLineRow(page);
    const bool tooLow = (lineBreak || wraps) ? page.cursorY + kLineHeight > lastRow
                                             : carries && page.cursorY + 1 > lastRow;
    if (tooLow) {
      if (!startNextPage()) return run;
      askedFor_ = false;
      if (lineBreak) continue;  // the break itself is the new page's start
    }
    drawChar(current(), character);
  }
  return run;
}

}  // namespace borvale
