#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "text/text_layout.h"

namespace borvale {

// How a note is laid out: on one screen, or flowing onto pages.
struct NoteLayout {
  bool paging = false;                 // --pages: a page for each screen the text fills
  std::size_t mostPages = 1;           // with paging, the most pages the note may have
  CanvasSize canvas = kDefaultCanvas;  // the screen each page is
  Font font = Font::kTiny;             // of the text
};

// A place in a note's text: its line and its column, from 1, the column in characters (in the
// clear font, UTF-8 characters; each byte of a broken one counts as one).
struct TextPlace {
  std::int64_t line = 0;
  std::int64_t column = 0;
};

// What a note's text holds that is not drawn as written.
struct NoteWarnings {
  // Colons that start no command: their text up to the closing colon or line end is not drawn.
  std::int64_t swallowed = 0;
  TextPlace firstSwallowed;        // the first one's colon
  std::string firstSwallowedText;  // its text, the colon first
  // Characters the clear font has no glyph for, and bytes of broken UTF-8.
  std::int64_t missingGlyphs = 0;
  TextPlace firstMissing;
  char32_t firstMissingCode = 0;  // its code point, or its byte when it is broken
  bool firstMissingBroken = false;
};

// A note turned into pictures, one a page.
struct NotePages {
  std::vector<MonoMap> pages;  // at least one; with paging, at most mostPages + 2
  // The note needs more than mostPages + 1 pages; those after the last one here were not drawn.
  bool overflowed = false;
  NoteWarnings warnings;
};

// Interprets the NUL-terminated `text` from a blank canvas and a scanner of its own: characters
// and commands in source order. Without paging the note is one page and nothing limits it; with
// paging the pages stop at the first one past the limit, so that the time and memory of a note
// of any length stay bounded by the limit. In the clear font a byte-order mark at the start is
// passed over.
NotePages interpretNote(const char* text, const NoteLayout& layout = {});

}  // namespace borvale
