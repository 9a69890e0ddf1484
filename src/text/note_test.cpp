#include "text/note.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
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

// A random stretch of a note: words, spaces and tabs, line feeds and form feeds, commands that
// draw, move the cursor, start nothing or stay open to the next line, escaped colons and
// backslashes, UTF-8 letters and broken sequences.
std::string randomPiece(std::mt19937& random) {
  // Packed by hand: the formatter gives a string that ends in a line feed a line of its own.
  // clang-format off
  static const char* const kPieces[] = {
      "word ", "longerwordthanmost ", "a", " ", "  ", "\t", "\n", "\n\n", "\x0c", ":c 60 30 9:",
      ":l 0 0 127 62:", ":g 100 50:", ":b 3 4 20 30:", ":t 5 60:", ":x nothing:", "ratio 1:2 ",
      ":l 5 5 40", "\\:", "\\\\", "\\", "\xc3\xa9t\xc3\xa9 ", "\xe2\x86\x92", "\xe2\x86", "\xff",
      "\r", ":", "::", "x:\n", "Note: ",
  };
  // clang-format on
  return kPieces[random() % std::size(kPieces)];
}

// interpretNote's pages and warnings for the note of the bytes `text`.
NotePages wholeOf(const std::string& text, const NoteLayout& layout) {
  return interpretNote(SourceText::fromBytes(text.data(), text.size()).getText(), layout);
}

void expectSamePages(const NotePages& kept, const NotePages& whole, const std::string& what) {
  ASSERT_EQ(kept.pages.size(), whole.pages.size()) << what;
  for (std::size_t i = 0; i < whole.pages.size(); ++i) {
    ASSERT_EQ(kept.pages[i], whole.pages[i]) << what << ", page " << i + 1;
  }
  EXPECT_EQ(kept.overflowed, whole.overflowed) << what;
  EXPECT_EQ(kept.warnings, whole.warnings) << what;
}

// A note edited as people edit one (typed at its end, changed in the middle, cut, pasted over,
// a byte-order mark put in and taken out), in both fonts, on one screen and on pages, on the
// smallest and the largest screens: after every change the kept interpretation's pages and
// warnings are the whole interpretation's.
TEST(EditedNote, EveryChangeGivesTheWholeInterpretation) {
  std::mt19937 random(2027);
  const NoteLayout layouts[] = {
      {.paging = false, .mostPages = 1, .canvas = kDefaultCanvas, .font = Font::kTiny},
      {.paging = true, .mostPages = 6, .canvas = kDefaultCanvas, .font = Font::kTiny},
      {.paging = false, .mostPages = 1, .canvas = {96, 64}, .font = Font::kClear},
      {.paging = true, .mostPages = 6, .canvas = kDefaultCanvas, .font = Font::kClear},
      {.paging = true, .mostPages = 99, .canvas = kLargestCanvas, .font = Font::kClear},
  };
  for (const NoteLayout& layout : layouts) {
    EditedNote edited;
    std::string text;
    for (int change = 0; change < 400; ++change) {
      const unsigned kind = random() % 10;
      const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
      if (kind < 5) {
        text += randomPiece(random);  // typed at the end
      } else if (kind < 7) {
        text.insert(at, randomPiece(random));
      } else if (kind == 7 && !text.empty()) {
        text.erase(at, 1 + random() % 40);
      } else if (kind == 8) {
        std::string pasted;
        while (pasted.size() < 3000) pasted += randomPiece(random);
        text.insert(at, pasted);
      } else if (text.compare(0, 3, "\xef\xbb\xbf") == 0) {
        text.erase(0, 3);
      } else {
        text = "\xef\xbb\xbf" + text;
      }
      if (text.size() > 40000) text.erase(0, 20000);
      const std::optional<NotePages> kept =
          edited.interpret(SourceText::fromBytes(text.data(), text.size()), layout);
      ASSERT_TRUE(kept.has_value());
      expectSamePages(*kept, wholeOf(text, layout),
                      "change " + std::to_string(change) + " of a note of " +
                          std::to_string(text.size()) + " bytes");
      if (HasFatalFailure()) return;
    }
  }
}

// A note read a budget at a time comes out whole; once it has been read, a change at its end
// is read within a small budget, a change at its start is not, and a change of layout starts
// it over.
TEST(EditedNote, ABudgetStopsAtAKeptPlaceAndGoesOnFromIt) {
  std::mt19937 random(7);
  std::string text;
  while (text.size() < 65536) text += randomPiece(random);
  const NoteLayout layout{.paging = false, .mostPages = 1, .font = Font::kClear};
  const auto note = [](const std::string& bytes) {
    return SourceText::fromBytes(bytes.data(), bytes.size());
  };
  EditedNote edited;
  int calls = 1;
  std::optional<NotePages> pages = edited.interpret(note(text), layout, 4096);
  for (; !pages; ++calls) pages = edited.interpret(note(text), layout, 4096);
  EXPECT_GE(calls, 65536 / 5000);
  EXPECT_LE(calls, 65536 / 4096 + 1);
  expectSamePages(*pages, wholeOf(text, layout), "read 4096 bytes at a time");

  text += "x";
  pages = edited.interpret(note(text), layout, 4096);
  ASSERT_TRUE(pages.has_value()) << "a change at the end reads the whole note again";
  expectSamePages(*pages, wholeOf(text, layout), "typed at the end");

  text = "y" + text;
  EXPECT_FALSE(edited.interpret(note(text), layout, 4096).has_value());

  const NoteLayout tiny{.paging = true, .mostPages = 99, .font = Font::kTiny};
  pages = edited.interpret(note(text), tiny);
  ASSERT_TRUE(pages.has_value());
  expectSamePages(*pages, wholeOf(text, tiny), "another layout");

  // A note longer than those it keeps is read whole, with a budget that covers it.
  std::string longest(EditedNote::kLongestKept + 1, 'w');
  EXPECT_FALSE(edited.interpret(note(longest), layout, 4096).has_value());
  pages = edited.interpret(note(longest), layout);
  ASSERT_TRUE(pages.has_value());
  expectSamePages(*pages, wholeOf(longest, layout), "a note longer than those kept");
}

}  // namespace
}  // namespace borvale
