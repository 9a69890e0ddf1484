/*
 * Checks decodeUtf8 in three ways: against a table of chosen sequences, on heap buffers that end
 * right at their NUL, and against plainDecode, a second decoder that loops over the bytes where
 * the tested one uses a table and a mask. Each comparison covers the code, the byte count and the
 * validity, since a caller needs the count to step on even after a broken byte. The tests share no
 * state, and the texts they pass end in a NUL and never start with one.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace borvale {
namespace {

TEST(Utf8, CharactersAndBrokenBytes) {
  const struct {
    const char* name;
    std::string bytes;
    // For a broken case this is the first byte itself, and the length is 1 however many bytes
    // follow.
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
  // Starts at 0x80 because a lower byte is a whole character by itself and would be valid.
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    const std::unique_ptr<char[]> text(new char[2]{static_cast<char>(lead), '\0'});
    const Utf8Character character = decodeUtf8(text.get());
    EXPECT_EQ(character.bytes, 1) << lead;
    EXPECT_FALSE(character.valid) << lead;
  }
}

// Every lead byte followed by continuation bytes up to the end of a buffer just long enough for
// them and their NUL: nothing read past the NUL, whatever the lead states.
TEST(Utf8, NeverReadsPastTheEndOfACutCharacter) {
  for (unsigned lead = 0xC0; lead < 0x100; ++lead) {
    for (std::size_t continuations = 1; continuations <= 2; ++continuations) {
      const std::unique_ptr<char[]> text(new char[continuations + 2]);
      text[0] = static_cast<char>(lead);
      // 0x9F is a continuation byte, but not a fitting second byte for every lead: E0 9F 9F gives
      // 0x7DF, below 0x800, so it is broken.
      for (std::size_t i = 1; i <= continuations; ++i) text[i] = static_cast<char>(0x9F);
      text[continuations + 1] = '\0';
      const Utf8Character character = decodeUtf8(text.get());
      // An upper bound, as some of these texts are whole characters: C2 9F takes 2 bytes and E1 9F
      // 9F takes 3. A larger count would take in the NUL.
      EXPECT_LE(character.bytes, static_cast<std::int32_t>(continuations + 1)) << lead;
    }
  }
}

// The plain form of the rule, byte by byte, as the oracle of the decoder.
Utf8Character plainDecode(const unsigned char* bytes) {
  const unsigned first = bytes[0];
  const Utf8Character broken{first, 1, false};
  if (first < 0x80) return {first, 1, true};
  std::int32_t length = 0;
  char32_t least = 0;
  char32_t code = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    least = 0x80;
    code = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    least = 0x800;
    code = first & 0x0F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    least = 0x10000;
    code = first & 0x07;
  } else {
    return broken;
  }
  for (std::int32_t i = 1; i < length; ++i) {
    // A NUL fails this test too, so the loop stops there and reads nothing behind it.
    if ((bytes[i] & 0xC0) != 0x80) return broken;
    // E2 86 92 goes from 0x2 to 0x86 to 0x2192.
    code = (code << 6) | (bytes[i] & 0x3F);
  }
  // These need the finished code: E0 80 AF gives 0x2F, below its least; F4 90 80 80 gives
  // 0x110000; ED A0 80 gives 0xD800.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return broken;
  return {code, length, true};
}

// Every code point in its shortest form, and random bytes weighted to leads and continuations,
// against the plain form.
TEST(Utf8, MatchesThePlainRule) {
  // Starts at 1 because the text may not begin with a NUL. Surrogates are encoded as well, and
  // both decoders must refuse them.
  for (char32_t code = 1; code <= 0x10FFFF; ++code) {
    // The fifth byte stays 0, so a four-byte character still has its NUL.
    unsigned char bytes[5] = {};
    if (code < 0x80) {
      bytes[0] = static_cast<unsigned char>(code);
    } else if (code < 0x800) {
      // The shift binds before the OR: for U+00E9, 0xE9 >> 6 is 3, giving C3, and the low six bits
      // give A9.
      bytes[0] = static_cast<unsigned char>(0xC0 | code >> 6);
      bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes[0] = static_cast<unsigned char>(0xE0 | code >> 12);
      bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    } else {
      bytes[0] = static_cast<unsigned char>(0xF0 | code >> 18);
      bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
      bytes[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    }
    const Utf8Character got = decodeUtf8(reinterpret_cast<const char*>(bytes));
    const Utf8Character want = plainDecode(bytes);
    ASSERT_EQ(got.code, want.code) << std::hex << static_cast<std::uint32_t>(code);
    ASSERT_EQ(got.bytes, want.bytes) << std::hex << static_cast<std::uint32_t>(code);
    ASSERT_EQ(got.valid, want.valid) << std::hex << static_cast<std::uint32_t>(code);
  }
  // The fixed seed repeats the same bytes in each run, so a reported round can be reproduced.
  std::mt19937 random(8);
  // Values at the borders of the rules: C1 and C2 part overlong leads from good ones, 9F and A0
  // part valid from surrogate after ED, 8F and 90 part valid from too large after F4.
  const unsigned char pool[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (int round = 0; round < 200000; ++round) {
    unsigned char bytes[5] = {};
    for (int i = 0; i < 4; ++i) {
      bytes[i] =
          random() % 2 ? pool[random() % std::size(pool)] : static_cast<unsigned char>(random());
      if (bytes[i] == 0) break;
    }
    if (bytes[0] == 0) continue;
    const Utf8Character got = decodeUtf8(reinterpret_cast<const char*>(bytes));
    const Utf8Character want = plainDecode(bytes);
    ASSERT_EQ(got.code, want.code) << round;
    ASSERT_EQ(got.bytes, want.bytes) << round;
    ASSERT_EQ(got.valid, want.valid) << round;
  }
}

}  // namespace
}  // namespace borvale
