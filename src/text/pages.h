#pragma once

#include <cstddef>
#include <vector>

#include "canvas/mono_map.h"

namespace borvale {

// A note longer than one screen, flowing onto pages: text never runs over itself. A line break,
// the wrap at the right edge, or a space carried past it onto the next pixel row, that would put
// the text cursor on a row where a whole text line no longer fits above the bottom edge starts
// the next page. A form feed starts the next page at once, unless nothing has been drawn on the
// current one and no form feed started it: then the text goes on from (0, 0) of that page. So
// a note that starts with a form feed, or has one just after a page filled up, gets no empty
// page, and two form feeds in a row still give one. Drawing commands draw on the current page
// and never start one.
//
// The flow keeps at most two pages more than `mostPages`: so many that a note one page past the
// limit still has its exact count, even when a final form feed or line break has started one
// more, blank page. A note that would start a page after those has overflowed: it stops there,
// so that its time and memory are bounded by the limit whatever its length.
class PageFlow {
 public:
  // Pages of canvas `size`.
  explicit PageFlow(std::size_t mostPages, CanvasSize size = kDefaultCanvas);

  // The page that text and drawings go to now.
  MonoMap& current() { return pages_.back(); }

  // Places the characters of `run` up to its first colon or NUL, each as drawChar places it,
  // but where one would take the text to a row that does not fit: there a page starts first,
  // and the byte goes on from (0, 0) of the new page (a line break is the new page's start).
  // Returns where it stopped: at the colon or NUL, or at the byte that would start a page past
  // the limit.
  const char* drawRun(const char* run);

  // Ends the text line whose top is the cursor's row, for text lines `lineHeight` rows apart that
  // draw on all of them: the cursor goes to the start of the next one, or to (0, 0) of the next
  // page where a whole line no longer fits above the bottom edge. False, and overflowed, where
  // that page would be past the limit.
  bool breakLine(std::int32_t lineHeight);
  // A form feed: the next page, or the current one when nothing has been drawn on it and no form
  // feed started it. False, and overflowed, past the limit.
  bool formFeed();

  // True once the note has asked for more pages than the flow may keep.
  bool overflowed() const { return overflowed_; }

  // Where the flow is between two bytes of the note: the current page and its number, from 0.
  // The pages before it are done, since nothing draws on them again.
  struct Place {
    std::size_t page = 0;
    MonoMap current;
    bool askedFor = false;
  };
  Place place() const { return {pages_.size() - 1, pages_.back(), askedFor_}; }
  // Goes back to `place`, where this flow was before and had not overflowed.
  void resume(const Place& place);

  // The pages so far, as finish() gives them.
  std::vector<MonoMap> pages() const;

  // The pages, first to last, without the blank page that a note ending with a form feed or with
  // line breaks past the bottom leaves last (unless it is the only page, or the note overflowed).
  std::vector<MonoMap> finish() &&;

 private:
  // Starts a blank page with the cursor at (0, 0); false, and overflowed, past the limit.
  bool startNextPage();
  // True when the last page is the blank one that finish() leaves out.
  bool endsInLeftOverPage() const;

  std::vector<MonoMap> pages_;
  std::size_t mostPages_;
  CanvasSize size_;
  // True when a form feed started the current page, or claimed it as its own.
  bool askedFor_ = false;
  bool overflowed_ = false;
};

}  // namespace borvale
