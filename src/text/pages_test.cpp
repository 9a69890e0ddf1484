#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "draw/line_engine.h"
#include "support.h"
#include "text/note.h"
#include "text/scanner.h"

namespace borvale {
namespace {

using testing_support::canvasBytes;

// The pages of `text` as a paging run writes them.
std::vector<std::vector<std::uint8_t>> pagesOf(const std::string& text) {
  const NotePages note = interpretNote(text.c_str(), {.paging = true, .mostPages = 64});
  EXPECT_FALSE(note.overflowed);
  std::vector<std::vector<std::uint8_t>> pages;
  for (const MonoMap& page : note.pages) pages.push_back(canvasBytes(page));
  return pages;
}

// The one screen `text` draws without paging.
std::vector<std::uint8_t> screenOf(const std::string& text) {
  MonoMap map;
  Scanner().scanText(map, text.c_str());
  return canvasBytes(map);
}

std::string lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

TEST(Pages, WhereTheNextPageBegins) {
  const std::string fullLine(31, 'w');  // 31 cells: the 32nd would wrap
  std::string twelveFullLines;
  for (int i = 0; i < 12; ++i) twelveFullLines += fullLine;
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> pages;  // each page as one screen draws it
  } cases[] = {
      {"twelve lines fit", lines(1, 12), {lines(1, 12)}},
      {"at a line break", lines(1, 12) + "line 13", {lines(1, 12), "line 13"}},
      {"at the wrap at the right edge", twelveFullLines + "xy", {twelveFullLines, "xy"}},
      {"at a form feed", "first\x0csecond", {"first", "second"}},
      {"two form feeds: an empty page between", "first\x0c\x0cthird", {"first", "", "third"}},
      // The last line break has already begun the next page: the form feed begins no other.
      {"a form feed after a page of lines", lines(1, 12) + "\x0cnext", {lines(1, 12), "next"}},
      // A page that nothing is drawn on yet is the page a form feed asks for: the text goes on
      // from its top, wherever a command or a blank line has moved the cursor.
      {"a form feed after a command on the new page",
       lines(1, 12) + ":g 5 5:\x0cnext",
       {lines(1, 12), "next"}},
      {"a form feed after a blank line on the new page",
       lines(1, 12) + "\n\x0cnext",
       {lines(1, 12), "next"}},
      {"a form feed after a space on the new page",
       lines(1, 12) + " \x0cnext",
       {lines(1, 12), "next"}},
      {"a form feed after a CR line break on the new page",
       lines(1, 12) + "\r\n\x0cnext",
       {lines(1, 12), "next"}},
      {"a form feed after full lines and a blank line",
       twelveFullLines + "\n\x0cnext",
       {twelveFullLines, "next"}},
      {"a note that starts with a form feed",
       "\x0c"
       "first",
       {"first"}},
      {"a note that starts with two form feeds", "\x0c\x0csecond", {"", "second"}},
      {"a drawing before a form feed keeps its page",
       ":b 0 0 20 10:\x0cnext",
       {":b 0 0 20 10:", "next"}},
      {"a drawing on the new page before a form feed",
       lines(1, 12) + ":b 0 0 20 10:\x0cnext",
       {lines(1, 12), ":b 0 0 20 10:", "next"}},
      // The lowest text line starts on row 59: its rows reach 62.
      {"a text line on row 59 fits", ":g 0 54:a\nb", {":g 0 54:a\nb"}},
      {"one on row 60 does not", ":g 0 55:a\nb", {":g 0 55:a", "b"}},
      {"text moved below the last text line wraps onto a new page",
       ":g 120 61:abc",
       {":g 120 61:a", "bc"}},
      // A space never wraps, but 64 of them carry the cursor a pixel row down: the carry that
      // would leave row 59 starts a page, and the space goes on from its top.
      {"spaces carried past the last text row",
       lines(1, 11) + "last" + std::string(320, ' ') + "overwrites",
       {lines(1, 11) + "last", std::string(9, ' ') + "overwrites"}},
      {"a space at the right edge of the last text line starts no page",
       lines(1, 11) + fullLine + " :l 0 0 5 5:",
       {lines(1, 11) + fullLine + " :l 0 0 5 5:"}},
      {"a blank last page is not written", lines(1, 12) + "\n\n", {lines(1, 12)}},
      // A line break that fills a page begins the next; the form feed after it claims that one.
      {"a form feed after a page of lines begun by a form feed",
       "a\x0c" + lines(1, 12) + "\n\x0cx",
       {"a", lines(1, 12), "x"}},
      {"nor after a form feed", "a\x0c", {"a"}},
      {"one blank page stays", "\x0c", {""}},
      {"commands draw on the page they are in", "a\x0c:b 0 0 20 10:b", {"a", ":b 0 0 20 10:b"}},
      {"a drawing near the bottom starts no page",
       lines(1, 11) + ":l 0 61 100 61:after",
       {lines(1, 11) + ":l 0 61 100 61:after"}},
      {"text moved to the bottom by a command", ":g 0 60:low", {":g 0 60:low"}},
  };
  for (const auto& c : cases) {
    const auto pages = pagesOf(c.text);
    ASSERT_EQ(pages.size(), c.pages.size()) << c.what;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(pages[i], screenOf(c.pages[i])) << c.what << ", page " << i + 1;
    }
  }
}

// On every canvas a page holds the text lines that fit above its bottom edge, and the next
// line starts the next page.
TEST(Pages, EachCanvasHoldsTheLinesThatFitItsHeight) {
  const struct {
    CanvasSize size;
    int lines;  // text lines on a page
  } canvases[] = {
      {{128, 63}, 12}, {{95, 63}, 12}, {{159, 77}, 15}, {{239, 103}, 20}, {{132, 82}, 16}};
  ASSERT_EQ(std::size(canvases), std::size(kSteppedCanvases));
  for (const auto& c : canvases) {
    const auto paged = [&](int count) {
      return interpretNote(lines(1, count).c_str(),
                           {.paging = true, .mostPages = 64, .canvas = c.size})
          .pages;
    };
    const std::vector<MonoMap> full = paged(c.lines);
    ASSERT_EQ(full.size(), 1u) << c.size.height;
    EXPECT_EQ(full[0].size(), c.size);
    const std::vector<MonoMap> more = paged(c.lines + 1);
    ASSERT_EQ(more.size(), 2u) << c.size.height;
    EXPECT_EQ(more[0], full[0]) << c.size.height;
    // The line that did not fit is the next page's first.
    MonoMap alone(c.size);
    Scanner().scanText(alone, ("line " + std::to_string(c.lines + 1)).c_str());
    EXPECT_EQ(canvasBytes(more[1]), canvasBytes(alone)) << c.size.height;
  }
}

TEST(Pages, WithoutPagingAFormFeedIsALineBreak) {
  EXPECT_EQ(screenOf("first\x0csecond"), screenOf("first\nsecond"));
}

}  // namespace
}  // namespace borvale
