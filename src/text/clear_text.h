#pragma once

#include <cstdint>

namespace borvale {

class MonoMap;
class PageFlow;

// What a note's clear text met that has no glyph of its own: characters the font does not
// draw, and bytes of broken UTF-8. Each draws the replacement glyph.
struct MissingGlyphs {
  std::int64_t count = 0;
  const char* first = nullptr;  // where the first of them starts in the text
  char32_t firstCode = 0;       // its code point, or its byte when it is broken
  bool firstBroken = false;
};

// Places the text of `run` in the clear font, up to its first colon that is not written "\:"
// or its NUL, and returns where it stopped. The cursor is the top left of the next glyph; text
// lines are six rows apart. A word (the characters between spaces, tabs, line ends and
// commands) that does not fit the rest of its line moves whole to the next line; one longer
// than a whole line breaks where the line ends. A space moves three columns on, or at the end of
// a line draws nothing and carries nothing over; a tab moves on to the next multiple of 16
// columns, or to the next line; a line feed ends the line, and so does a form feed on one
// screen; other control codes draw nothing. "\:" draws a colon and "\\" one backslash; any
// other backslash draws itself. On one screen the lines wrap from the bottom to the top, as
// moveTo wraps them.
const char* drawClearRun(MonoMap& map, const char* run, MissingGlyphs& missing);

// The same on the pages of a flowing note: a line that would no longer fit above a page's
// bottom edge starts the next page, and a form feed starts one as the tiny font's does. Returns
// where it stopped: at the colon or NUL, or where a page would start past the flow's limit.
const char* drawClearRun(PageFlow& pages, const char* run, MissingGlyphs& missing);

}  // namespace borvale
