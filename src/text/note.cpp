#include "text/note.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/pages.h"
#include "text/scanner.h"
#include "text/utf8.h"

namespace borvale {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The line and column of `at` in `text`, counting characters as `font` reads them.
TextPlace placeOf(const char* text, const char* at, Font font) {
  TextPlace place{1, 1};
  for (const char* p = text; p < at;) {
    if (*p == '\n') {
      ++place.line;
      place.column = 1;
      ++p;
      continue;
    }
    p += font == Font::kClear ? decodeUtf8(p).bytes : 1;
    ++place.column;
  }
  return place;
}

NoteWarnings warningsOf(const Scanner& scanner, const char* text) {
  NoteWarnings warnings;
  warnings.swallowed = scanner.swallowed;
  if (scanner.swallowed > 0) {
    warnings.firstSwallowed = placeOf(text, scanner.firstSwallowed, scanner.font);
    warnings.firstSwallowedText = std::string(":") + scanner.firstSwallowedText;
  }
  const MissingGlyphs& missing = scanner.missingGlyphs;
  warnings.missingGlyphs = missing.count;
  if (missing.count > 0) {
    warnings.firstMissing = placeOf(text, missing.first, scanner.font);
    warnings.firstMissingCode = missing.firstCode;
    warnings.firstMissingBroken = missing.firstBroken;
  }
  return warnings;
}

// The bytes at the start of `text` that the interpretation passes over: a byte-order mark in
// the clear font.
std::size_t startOf(const char* text, Font font) {
  return font == Font::kClear && std::strncmp(text, kByteOrderMark, 3) == 0 ? 3 : 0;
}

// True when the text breaks cleanly before byte `at` (past the first): after a line feed, which
// ends a line of text and any command, or after a colon, which starts or ends a command, but
// not after one written "\:", which the clear font draws within its run of text. What the
// scanner holds there is all that the bytes before it leave for those after.
bool breaksBefore(const char* text, std::size_t at) {
  const char last = text[at - 1];
  return last == '\n' || (last == ':' && text[at - 2] != '\\');
}

// The place after `from`, at least `spacing` bytes on, where the text breaks cleanly, or
// `length` when there is none before its end.
std::size_t nextBreak(const char* text, std::size_t from, std::size_t spacing, std::size_t length) {
  for (std::size_t at = std::max<std::size_t>(from + spacing, 2); at < length; ++at) {
    if (breaksBefore(text, at)) return at;
  }
  return length;
}

}  // namespace

void EditedNote::keep(std::size_t at) {
  kept_.push_back({.at = at,
                   .scanner = scanner_,
                   .places = scanner_.placesIn(text_.getText()),
                   .place = flow_.place()});
}

std::optional<NotePages> EditedNote::interpret(SourceText text, const NoteLayout& layout,
                                               std::size_t budget) {
  const char* const bytes = text.getText();
  const std::size_t length = std::strlen(bytes);
  const bool keeping = length <= kLongestKept;
  if (!keeping && budget < length) return std::nullopt;
  // The bytes this note shares with the last one, from its start.
  const char* const last = text_.getText();
  bool resumes = keeping && last != nullptr && !kept_.empty() && layout == layout_;
  std::size_t same = 0;
  while (resumes && same < length && same < length_ && bytes[same] == last[same]) ++same;
  // A byte-order mark put in or taken out moves the note's start.
  const std::size_t start = startOf(bytes, layout.font);
  resumes = resumes && same >= std::max(start, start_);
  text_ = std::move(text);
  length_ = length;
  char* const note = text_.text.get();
  if (!resumes) {
    start_ = start;
    layout_ = layout;
    kept_.clear();
    scanner_ = Scanner(layout.font);
    flow_ = PageFlow(layout.paging ? layout.mostPages : 1, layout.canvas);
    keep(start);
  } else {
    // The last kept state that the bytes before it still leave.
    while (kept_.back().at > same) kept_.pop_back();
    const Kept& kept = kept_.back();
    scanner_ = kept.scanner;
    scanner_.moveTo(note, kept.places);
    flow_.resume(kept.place);
  }
  const std::size_t spacing = std::max(kSpacing, length / kMostKept);
  std::size_t at = kept_.back().at;
  std::size_t read = 0;
  while (at < length) {
    if (read >= budget) return std::nullopt;
    const std::size_t end = keeping ? nextBreak(note, at, spacing, length) : length;
    // The scanner reads to a NUL: one stands in for the byte at the end of the stretch.
    const char ending = note[end];
    note[end] = '\0';
    if (layout.paging) {
      scanner_.scanText(flow_, note + at);
    } else {
      scanner_.scanText(flow_.current(), note + at);
    }
    note[end] = ending;
    read += end - at;
    at = end;
    if (flow_.overflowed()) break;
    if (keeping && at < length) keep(at);
  }
  NotePages pages;
  if (layout.paging) {
    pages.overflowed = flow_.overflowed();
    pages.pages = flow_.pages();
  } else {
    pages.pages.push_back(flow_.current());
  }
  scanner_.finish();  // the next note goes on from a kept scanner, not from this one
  pages.warnings = warningsOf(scanner_, note + start_);
  if (!keeping) {
    kept_.clear();
    text_ = SourceText{};
  }
  return pages;
}

NotePages interpretNote(const char* text, const NoteLayout& layout) {
  text += startOf(text, layout.font);
  Scanner scanner(layout.font);
  NotePages note;
  if (!layout.paging) {
    note.pages.emplace_back(layout.canvas);
    scanner.scanText(note.pages.back(), text);
  } else {
    PageFlow flow(layout.mostPages, layout.canvas);
    scanner.scanText(flow, text);
    note.overflowed = flow.overflowed();
    note.pages = std::move(flow).finish();
  }
  scanner.finish();
  note.warnings = warningsOf(scanner, text);
  return note;
}

}  // namespace borvale
