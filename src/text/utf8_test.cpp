#include "text/utf8.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace borvale {
namespace {

TEST(Utf8, CharactersAndBrokenBytes) {
  const struct {
    const char* name;
    std::string bytes;
    char32_t code;
    std::int32_t length;
    bool valid;
  } cases[] = {
      {"ASCII", "a", U'a', 1, true},
      {"two bytes", "\xC3\xA9", U'\u00E9', 2, true},
      {"three bytes", "\xE2\x86\x92", U'\u2192', 3, true},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
      {"the last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
      {"a byte-order mark", "\xEF\xBB\xBF", 0xFEFF, 3, true},
      {"a continuation byte alone", "\x80", 0x80, 1, false},
      {"an overlong two", "\xC0\xAF", 0xC0, 1, false},
      {"an overlong two, C1", "\xC1\xBF", 0xC1, 1, false},
      {"an overlong three", "\xE0\x80\xAF", 0xE0, 1, false},
      {"an overlong four", "\xF0\x80\x80\xAF", 0xF0, 1, false},
      {"a surrogate", "\xED\xA0\x80", 0xED, 1, false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0xF4, 1, false},
      {"F5", "\xF5\x80\x80\x80", 0xF5, 1, false},
      {"FF", "\xFF", 0xFF, 1, false},
      {"cut short by the end", "\xE2\x86", 0xE2, 1, false},
      {"cut short by ASCII",
       "\xE2"
       "a",
       0xE2, 1, false},
      {"cut short by a lead", "\xC3\xC3\xA9", 0xC3, 1, false},
  };
  for (const auto& c : cases) {
    const Utf8Character character = decodeUtf8(c.bytes.c_str());
    EXPECT_EQ(character.code, c.code) << c.name;
    EXPECT_EQ(character.bytes, c.length) << c.name;
    EXPECT_EQ(character.valid, c.valid) << c.name;
  }
}

// Any byte at the end of the text, in a buffer just long enough for it and its NUL (which the
// sanitizer build holds to its bounds): one broken byte, and nothing read past the NUL.
TEST(Utf8, NeverReadsPastTheEnd) {
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    const std::unique_ptr<char[]> text(new char[2]{static_cast<char>(lead), '\0'});
    const Utf8Character character = decodeUtf8(text.get());
    EXPECT_EQ(character.bytes, 1) << lead;
    EXPECT_FALSE(character.valid) << lead;
  }
}

}  // namespace
}  // namespace borvale
