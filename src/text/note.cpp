#include "text/note.h"

#include <cstring>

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

}  // namespace

NotePages interpretNote(const char* text, const NoteLayout& layout) {
  if (layout.font == Font::kClear && std::strncmp(text, kByteOrderMark, 3) == 0) text += 3;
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
