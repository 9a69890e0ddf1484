#include "text/source_text.h"

#include <gtest/gtest.h>

#include <string>

namespace borvale {
namespace {

TEST(TextRules, CrLfEofAndNul) {
  const struct {
    std::string file;
    std::string text;
  } cases[] = {
      {"", ""},
      {"A\r\nB", "A\nB"},
      {"A\rB", "A\rB"},
      {"A\r", "A\r"},  // a last CR stays
      {"A\x1A"
       "B",
       "A"},                 // 0x1A ends the text
      {"A\r\x1A\n", "A\r"},  // ... even between CR and LF
      {"\r\r\n\n\r\n", "\r\n\n\n"},
      {std::string("A\0B\r\n", 5), std::string("A\0B\n", 4)},  // NUL is stored like any byte
      {"\x80\xff\r\n", "\x80\xff\n"},
      {":g99 \r\na", ":g99 \na"},  // in the first eight bytes of a word
  };
  for (const auto& c : cases) {
    std::string data = c.file;
    data.resize(applyTextRules(data.data(), data.size()));
    EXPECT_EQ(data, c.text) << testing::PrintToString(c.file);
  }
}

// A CR LF at every place in and across the eight-byte words the rules read at a time, one or
// two of them, against the rule applied byte by byte.
TEST(TextRules, CrLfAtEveryPlaceOfAWord) {
  for (std::size_t at = 0; at < 24; ++at) {
    for (std::size_t second = at + 2; second <= 26; second += 5) {
      std::string file;
      for (int i = 0; i < 28; ++i) file += static_cast<char>('a' + i);  // a stale byte shows
      file[at] = '\r';
      file[at + 1] = '\n';
      if (second + 1 < file.size()) {
        file[second] = '\r';
        file[second + 1] = '\n';
      }
      std::string expected;
      for (std::size_t i = 0; i < file.size(); ++i) {
        if (!(file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n')) expected += file[i];
      }
      std::string data = file;
      data.resize(applyTextRules(data.data(), data.size()));
      ASSERT_EQ(data, expected) << at << " " << second;
    }
  }
}

// Bytes in memory become the text a file of them gives.
TEST(TextRules, BytesInMemoryAreTakenAsAFileOfThem) {
  const std::string bytes("A\r\nB\0C", 6);
  const SourceText source = SourceText::fromBytes(bytes.data(), bytes.size());
  ASSERT_NE(source.getText(), nullptr);
  EXPECT_EQ(std::string(source.getText(), 5), std::string("A\nB\0C", 5));
}

}  // namespace
}  // namespace borvale
