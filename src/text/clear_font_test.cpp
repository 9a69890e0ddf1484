#include "text/clear_font.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace borvale {
namespace {

// A glyph as the picture it is drawn from: '#' set, '.' clear, a row a string.
std::vector<std::string> pictureOf(const ClearGlyph& glyph) {
  std::vector<std::string> rows;
  for (const std::uint8_t bits : glyph.rows) {
    std::string row;
    for (int c = 0; c < glyph.width; ++c) row += (bits & (0x80u >> c)) != 0 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The characters the clear font must draw, each with a glyph of its own.
const char32_t kSymbols[] =
    U"αβγδεζηθκλμνξπστφχψωΓΔΘΛΞΠΣΦΨΩ"
    U"√∫∞≈≠≡≤≥±×÷·°′∂∇∈∉∪∩⊂∀∃¬∧∨⊥∥∠∝ℝℕℤℚℂ"
    U"→←↑↓↔⇒⇔"
    U"⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻ⁿ₀₁₂₃₄₅₆₇₈₉"
    U"àáâäåæçèéêëìíîïñòóôöøùúûüßÀÉÖÜÇÑ€£¥";

TEST(ClearFont, TheGlyphsAreAsDrawn) {
  EXPECT_EQ(pictureOf(*findClearGlyph(U'A')),
            (std::vector<std::string>{".#.", "#.#", "###", "#.#", "#.#", "..."}));
  EXPECT_EQ(pictureOf(*findClearGlyph(U'g')),
            (std::vector<std::string>{"...", ".##", "#.#", ".##", "..#", "##."}));
  EXPECT_EQ(pictureOf(*findClearGlyph(U'm')),
            (std::vector<std::string>{".....", "####.", "#.#.#", "#.#.#", "#.#.#", "....."}));
  EXPECT_EQ(pictureOf(clearReplacementGlyph()),
            (std::vector<std::string>{"####", "#..#", "#..#", "#..#", "####", "...."}));
}

// Every printable ASCII character and every symbol has a visible glyph of its own, no two alike
// (a glyph is its width and its pixels), none the replacement.
TEST(ClearFont, EveryCharacterHasAVisibleGlyphOfItsOwn) {
  std::vector<char32_t> wanted;
  for (char32_t c = 0x21; c <= 0x7E; ++c) wanted.push_back(c);
  for (const char32_t* s = kSymbols; *s != 0; ++s) wanted.push_back(*s);
  ASSERT_EQ(wanted.size(), 94u + 130u);
  std::map<std::pair<int, std::vector<std::string>>, char32_t> seen;
  for (const char32_t code : wanted) {
    const ClearGlyph* glyph = findClearGlyph(code);
    ASSERT_NE(glyph, nullptr) << "U+" << std::hex << static_cast<unsigned>(code);
    EXPECT_NE(glyph, &clearReplacementGlyph());
    bool visible = false;
    for (const std::uint8_t bits : glyph->rows) visible = visible || bits != 0;
    EXPECT_TRUE(visible) << "U+" << std::hex << static_cast<unsigned>(code);
    const auto [other, fresh] = seen.emplace(std::pair{glyph->width, pictureOf(*glyph)}, code);
    EXPECT_TRUE(fresh) << "U+" << std::hex << static_cast<unsigned>(code) << " looks like U+"
                       << static_cast<unsigned>(other->second);
  }
  EXPECT_EQ(findClearGlyph(U' '), nullptr);       // a space is room, not a glyph
  EXPECT_EQ(findClearGlyph(U'\u2603'), nullptr);  // a snowman is not a note's
}

// Capitals and digits stand 5 rows high on rows 0 to 4; the descenders alone reach row 5; the
// pixels of every glyph lie within its width, which is 1 to 5.
TEST(ClearFont, CapitalsDescendersAndWidths) {
  for (const ClearGlyph& glyph : clearGlyphs()) {
    EXPECT_GE(glyph.width, 1);
    EXPECT_LE(glyph.width, kClearMostWidth);
    for (const std::uint8_t bits : glyph.rows) {
      EXPECT_EQ(bits & (0xFFu >> glyph.width), 0u)
          << "U+" << std::hex << static_cast<unsigned>(glyph.code);
    }
  }
  for (char32_t c = U'A'; c <= U'Z'; ++c) {
    const ClearGlyph& glyph = *findClearGlyph(c);
    EXPECT_NE(glyph.rows[0], 0) << static_cast<char>(c);
    EXPECT_NE(glyph.rows[4], 0) << static_cast<char>(c);
    EXPECT_EQ(glyph.rows[5], 0) << static_cast<char>(c);
  }
  for (char32_t c = U'a'; c <= U'z'; ++c) {
    const bool descends = std::u32string(U"gjpqy").find(c) != std::u32string::npos;
    EXPECT_EQ(findClearGlyph(c)->rows[5] != 0, descends) << static_cast<char>(c);
    EXPECT_NE(findClearGlyph(c)->rows[4], 0) << static_cast<char>(c);  // on the baseline
  }
  // The glyphs are sorted by code point, which the lookup relies on.
  const auto glyphs = clearGlyphs();
  for (std::size_t i = 1; i < glyphs.size(); ++i) EXPECT_LT(glyphs[i - 1].code, glyphs[i].code);
}

}  // namespace
}  // namespace borvale
