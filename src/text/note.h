#pragma once

#include <cstddef>
#include <vector>

#include "canvas/mono_map.h"

namespace borvale {

// How a note is laid out: on one screen, or flowing onto pages.
struct NoteLayout {
  bool paging = false;                 // --pages: a page for each screen the text fills
  std::size_t mostPages = 1;           // with paging, the most pages the note may have
  CanvasSize canvas = kDefaultCanvas;  // the screen each page is, one of kCanvasSizes
};

// A note turned into pictures, one a page.
struct NotePages {
  std::vector<MonoMap> pages;  // at least one; with paging, at most mostPages + 2
  // The note needs more than mostPages + 1 pages; those after the last one here were not drawn.
  bool overflowed = false;
};

// Interprets the NUL-terminated `text` from a blank canvas and a scanner of its own: characters
// and commands in source order. Without paging the note is one page and nothing limits it; with
// paging the pages stop at the first one past the limit, so that the time and memory of a note
// of any length stay bounded by the limit.
NotePages interpretNote(const char* text, const NoteLayout& layout = {});

}  // namespace borvale
