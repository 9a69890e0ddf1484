#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "text/pages.h"
#include "text/scanner.h"
#include "text/source_text.h"
#include "text/text_layout.h"

namespace borvale {

// How a note is laid out: on one screen, or flowing onto pages.
struct NoteLayout {
  bool paging = false;                 // --pages: a page for each screen the text fills
  std::size_t mostPages = 1;           // with paging, the most pages the note may have
  CanvasSize canvas = kDefaultCanvas;  // the screen each page is
  Font font = Font::kTiny;             // of the text

  friend bool operator==(const NoteLayout&, const NoteLayout&) = default;
};

// A place in a note's text: its line and its column, from 1, the column in characters (in the
// clear font, UTF-8 characters; each byte of a broken one counts as one).
struct TextPlace {
  std::int64_t line = 0;
  std::int64_t column = 0;

  friend bool operator==(const TextPlace&, const TextPlace&) = default;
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

  friend bool operator==(const NoteWarnings&, const NoteWarnings&) = default;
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

// The notes of one editor, interpreted one change after another. It keeps the interpretation's
// state at places along the note (each just after a line feed or a colon, where the text breaks
// cleanly), kSpacing bytes or a kMostKept-th of the note apart, and interprets a changed note
// again from the last of them before its first changed byte. Its pages and warnings are
// interpretNote's for every note.
class EditedNote {
 public:
  static constexpr std::size_t kSpacing = 1024;
  static constexpr std::size_t kMostKept = 256;
  // A longer note is interpreted whole, and nothing of it is kept.
  static constexpr std::size_t kLongestKept = std::size_t{1} << 20;

  // Interprets the note `text`, which it keeps for the next change. It reads on from its last
  // kept state before the change and stops at a kept place once it has read `budget` bytes:
  // then it returns nothing, and a call with the same note goes on from there. A note longer
  // than kLongestKept is only read with a budget that covers it.
  std::optional<NotePages> interpret(SourceText text, const NoteLayout& layout,
                                     std::size_t budget = SIZE_MAX);

 private:
  // The interpretation's state just before byte `at` of the note.
  struct Kept {
    std::size_t at = 0;
    Scanner scanner;
    Scanner::Places places;  // the scanner's, in the note
    PageFlow::Place place;
  };
  void keep(std::size_t at);

  SourceText text_;
  std::size_t length_ = 0;
  NoteLayout layout_;
  std::size_t start_ = 0;  // past a byte-order mark
  std::vector<Kept> kept_;
  // The interpretation itself, at the last kept place or past it. On one screen the flow's one
  // page is the screen, and no run of text starts another.
  Scanner scanner_;
  PageFlow flow_{1};
};

}  // namespace borvale
