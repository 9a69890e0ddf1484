#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/mono_map.h"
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
      {"a form feed after a command on the new page",
       lines(1, 12) + ":g 5 5:\x0cnext",
       {lines(1, 12), ":g 5 5:", "next"}},
      {"a blank last page is not written", lines(1, 12) + "\n\n", {lines(1, 12)}},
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

TEST(Pages, WithoutPagingAFormFeedIsALineBreak) {
  EXPECT_EQ(screenOf("first\x0csecond"), screenOf("first\nsecond"));
}

}  // namespace
}  // namespace borvale
