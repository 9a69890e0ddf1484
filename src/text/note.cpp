/*
 * Runs a fresh scanner over the text, drawing on one canvas or, with paging, through a PageFlow
 * whose pages and overflow flag become the result.
 */
#include "text/note.h"

#include "text/pages.h"
#include "text/scanner.h"

namespace borvale {

NotePages interpretNote(const char* text, const NoteLayout& layout) {
  Scanner scanner;
  NotePages note;
  if (!layout.paging) {
    note.pages.emplace_back(layout.canvas);
    scanner.scanText(note.pages.back(), text);
    return note;
  }
  PageFlow flow(layout.mostPages, layout.canvas);
  scanner.scanText(flow, text);
  note.overflowed = flow.overflowed();
  note.pages = std::move(flow).finish();
  return note;
}

}  // namespace borvale
