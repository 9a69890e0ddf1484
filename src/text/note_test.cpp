#include "text/note.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "text/scanner.h"

namespace borvale {
namespace {

const std::string kNote =
    "Forces :a 10 30 60 30: F = m a\n:c 90 30 12:ok :b 2 2 40 20:\n"
    "second line, then a command left open :l 0 0 127";

// What one conversion of `text` gives, as bytes and cursors of its pages.
std::vector<MonoMap> pagesOf(const std::string& text, bool paging = false) {
  return interpretNote(text.c_str(), {.paging = paging, .mostPages = 64}).pages;
}

// Each conversion has its own scanner: one that ends inside a command leaves nothing open for
// the next, in the same thread or in another one at the same time.
TEST(Note, ConversionsShareNoState) {
  const std::vector<MonoMap> alone = pagesOf(kNote);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(pagesOf(kNote), alone);
  EXPECT_EQ(pagesOf("ab"), pagesOf("ab"));  // not run on as the open command's arguments

  // A scanner left in command mode does not reach a conversion made meanwhile.
  Scanner open;
  MonoMap scratch;
  open.scanText(scratch, ":l 0 0 100");
  EXPECT_EQ(open.scanMode, kCommandMode);
  EXPECT_EQ(pagesOf(kNote), alone);

  const std::string other = std::string(3000, 'w') + ":c 60 30 25:";
  const std::vector<MonoMap> otherAlone = pagesOf(other, true);
  std::vector<MonoMap> first;
  std::vector<MonoMap> second;
  {
    std::jthread a([&] {
      for (int i = 0; i < 200; ++i) first = pagesOf(kNote);
    });
    std::jthread b([&] {
      for (int i = 0; i < 200; ++i) second = pagesOf(other, true);
    });
  }
  EXPECT_EQ(first, alone);
  EXPECT_EQ(second, otherAlone);
}

// A page of "a", then `rest`.
std::string onFirstPage(const std::string& rest) {
  std::string text = "a";
  text += rest;
  return text;
}

// A note that needs more pages than the limit stops soon after it: its count stays exact one page
// past the limit, a blank page from a final form feed left out, and it holds no more pages than
// that whatever its length.
TEST(Note, PagesStopAtTheFirstPagePastTheLimit) {
  const struct {
    const char* what;
    std::string text;
    std::size_t pages;
    bool overflowed;
  } cases[] = {
      {"the limit exactly", onFirstPage(std::string(63, '\x0c') + "last"), 64, false},
      {"one blank page past it is dropped", onFirstPage(std::string(64, '\x0c')), 64, false},
      {"one page past it", onFirstPage(std::string(64, '\x0c') + "x"), 65, false},
      {"one page past it and a blank one", onFirstPage(std::string(65, '\x0c')), 65, false},
      {"two pages past it", onFirstPage(std::string(65, '\x0c') + "x"), 66, false},
      {"three pages past it", onFirstPage(std::string(66, '\x0c') + "x"), 66, true},
      {"ten million form feeds", onFirstPage(std::string(10'000'000, '\x0c')), 66, true},
      {"ten million line breaks", std::string(10'000'000, '\n'), 66, true},
  };
  for (const auto& c : cases) {
    const NotePages note = interpretNote(c.text.c_str(), {.paging = true, .mostPages = 64});
    EXPECT_EQ(note.pages.size(), c.pages) << c.what;
    EXPECT_EQ(note.overflowed, c.overflowed) << c.what;
  }
  // Without paging nothing limits a note: it is one screen.
  EXPECT_EQ(interpretNote(std::string(1000, '\x0c').c_str()).pages.size(), 1u);
}

}  // namespace
}  // namespace borvale
