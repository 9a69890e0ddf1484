#pragma once

#include <cstddef>
#include <vector>

#include "canvas/mono_map.h"

namespace borvale {

// A note longer than one screen, flowing onto pages: text never runs over itself. A line break,
// or the wrap at the right edge, that would put the text cursor on a row where a whole text line
// no longer fits above the bottom edge starts the next page, and so does a form feed at once.
// Drawing commands draw on the current page and never start one.
//
// The flow keeps at most two pages more than `mostPages`: so many that a note one page past the
// limit still has its exact count, even when a final form feed or line break has started one
// more, blank page. A note that would start a page after those has overflowed: it stops there,
// so that its time and memory are bounded by the limit whatever its length.
class PageFlow {
 public:
  explicit PageFlow(std::size_t mostPages);

  // The page that text and drawings go to now.
  MonoMap& current() { return pages_.back(); }

  // Places the characters of `run` up to its first colon or NUL, each as drawChar places it,
  // but where one would take the text to a new text line that does not fit: there a page starts
  // first, and the byte goes on from (0, 0) of the new page. Returns where it stopped: at the
  // colon or NUL, or at the byte that would start a page past the limit.
  const char* drawRun(const char* run);

  // True once the note has asked for more pages than the flow may keep.
  bool overflowed() const { return overflowed_; }

  // The pages, first to last, without the blank page that a note ending with a form feed or with
  // line breaks past the bottom leaves last (unless it is the only page, or the note overflowed).
  std::vector<MonoMap> finish() &&;

 private:
  // Starts a blank page with the cursor at (0, 0); false, and overflowed, past the limit.
  bool startNextPage();

  std::vector<MonoMap> pages_;
  std::size_t mostPages_;
  // True while the current page is one the text flowed onto, with nothing on it yet.
  bool flowedOntoPage_ = false;
  bool overflowed_ = false;
};

}  // namespace borvale
