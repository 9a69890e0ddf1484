/*
 * Draws each pictured glyph onto a blank canvas and compares the pixels with hand-written
 * pictures, then checks the tables behind the drawing. The one list of pictures serves two tests:
 * the first compares the drawn cells with it, and the second takes its characters as the codes
 * allowed to have pixels. A glyph added to the font in the range checked there therefore needs a
 * picture here too. The last test checks the row shift table at both ends and at one offset
 * between.
 */
#include "text/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "support.h"
#include "text/draw_char.h"

namespace borvale {
namespace {

using testing_support::crop;
using Picture = std::vector<std::string>;

// Columns 1 to 3 of rows 1 to 4 of the cell, drawn by hand from the font's pictures; the first
// row of each picture is the glyph's top row.
const struct {
  char character;
  // Each string is one row, `#` for a set pixel. Its first character is column 1, bit 2 of a
  // pattern, so "#.#" stands for 4 + 1 = 5.
  Picture picture;
} kPictures[] = {
    {'!', {".#.", ".#.", "...", ".#."}},  {'"', {"#.#", "#.#", "...", "..."}},
    {'#', {"#.#", "###", "#.#", "###"}},  {'$', {".##", "##.", ".##", "##."}},
    {'%', {"#.#", "..#", ".#.", "#.#"}},  {'&', {".#.", "#.#", "##.", "###"}},
    {'\'', {"...", "...", "..#", ".#."}}, {'(', {".##", "#..", "#..", ".##"}},
    {')', {"##.", "..#", "..#", "##."}},  {'*', {"###", "###", "###", "###"}},
    {'+', {"...", ".#.", "###", ".#."}},  {'-', {"...", "###", "...", "..."}},
    {'.', {"...", "...", "...", ".#."}},  {'/', {"...", "...", "...", ".#."}},
    {'0', {".#.", "#.#", "#.#", ".#."}},  {'1', {".#.", ".#.", ".#.", ".#."}},
    {'2', {".##", "..#", ".#.", ".##"}},  {'3', {"###", "..#", ".##", "###"}},
    {'4', {"#..", "#.#", "###", "..#"}},  {'5', {".##", ".#.", "..#", ".##"}},
    {'6', {"#..", "##.", "#.#", ".##"}},  {'7', {"###", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "###"}},  {'9', {".##", "#.#", ".##", "..#"}},
    {';', {".#.", "...", ".#.", "#.."}},  {'<', {".##", "#..", "#..", ".##"}},
    {'>', {"##.", "..#", "..#", "##."}},  {'?', {"##.", "..#", ".#.", ".#."}},
    {'@', {"###", "#.#", "#..", "##."}},  {'[', {".##", ".#.", ".#.", ".##"}},
    {'\\', {"#..", ".#.", ".#.", "..#"}}, {']', {"##.", ".#.", ".#.", "##."}},
    {'^', {".#.", "#.#", "...", "..."}},  {'`', {"#..", ".#.", "...", "..."}},
    {'a', {".#.", "#.#", "###", "#.#"}},  {'b', {"#..", "###", "#.#", "###"}},
    {'c', {"##.", "#..", "#..", "##."}},  {'d', {"##.", "#.#", "#.#", "##."}},
    {'e', {"##.", "#.#", "##.", "###"}},  {'f', {"##.", "#..", "##.", "#.."}},
    {'g', {"##.", "#..", "#.#", "##."}},  {'h', {"#..", "#..", "###", "#.#"}},
    {'i', {".#.", "...", ".#.", ".#."}},  {'j', {"..#", "..#", "#.#", ".#."}},
    {'k', {"#.#", "##.", "#.#", "#.#"}},  {'l', {"#..", "#..", "#..", "###"}},
    {'m', {"#.#", "###", "###", "#.#"}},  {'n', {".#.", "#.#", "#.#", "#.#"}},
    {'o', {".#.", "#.#", "#.#", ".#."}},  {'p', {"##.", "#.#", "##.", "#.."}},
    {'q', {"###", "#.#", ".##", "..#"}},  {'r', {".#.", "#.#", "#..", "#.."}},
    {'s', {"###", "##.", "..#", "###"}},  {'t', {".#.", "###", ".#.", ".##"}},
    {'u', {"#.#", "#.#", "#.#", "###"}},  {'v', {"#.#", "#.#", "#.#", ".#."}},
    {'w', {"#.#", "#.#", "###", "#.#"}},  {'x', {"#.#", ".#.", ".#.", "#.#"}},
    {'y', {"#.#", ".##", "..#", ".##"}},  {'z', {"###", "..#", ".#.", "###"}},
    {'{', {".##", "##.", ".#.", ".##"}},  {'|', {"#..", "#..", "#..", "#.."}},
    {'}', {"##.", ".##", ".#.", "##."}},  {'~', {"...", ".##", "##.", "..."}},
};

TEST(Font, EveryVisibleGlyphAsAPicture) {
  for (const auto& [character, picture] : kPictures) {
    // A new canvas for each character: the cursor is back at (0, 0), so the cell starts at the
    // canvas's corner.
    MonoMap map;
    drawChar(map, character);
    EXPECT_EQ(crop(map, 1, 1, 3, 4), picture) << "'" << character << "'";
    // Nothing outside columns 1 to 3 and rows 1 to 4 of the cell.
    EXPECT_EQ(crop(map, 0, 0, 4, 1), Picture{"...."}) << "'" << character << "'";
    // Four rows of one pixel each: column 0 below the corner, which the crop above already covers.
    EXPECT_EQ(crop(map, 0, 1, 1, 4), Picture(4, ".")) << "'" << character << "'";
  }
}

TEST(Font, EveryOtherCodeIsBlank) {
  std::string visible;
  for (const auto& glyph : kPictures) visible += glyph.character;
  // Codes below 13 and from 128 up are not looked at here; the width check at the end covers all
  // 256.
  for (int code = 13; code < 128; ++code) {
    if (code == ' ' || code == ':' || (code >= 'A' && code <= 'Z')) continue;  // never looked up
    if (visible.find(static_cast<char>(code)) != std::string::npos) continue;
    for (int row = 0; row < 5; ++row) EXPECT_EQ(glyphRow(code, row), 0) << code;
  }
  for (const auto& rows : FONT_ROWS) {
    // The mask keeps every bit above the low three, so a pattern that sets column 0 (bit 3) fails,
    // and so does a negative one.
    for (const std::int32_t pattern : rows) EXPECT_EQ(pattern & ~0x7, 0);  // 3 pixels wide
  }
}

TEST(Font, RowShiftTablePlacesAPatternMostSignificantBitLeft) {
  EXPECT_EQ(ROW_SHIFT_TABLE[0xF][0], 0xF000);
  // 0x5000 >> 7 = 0x00A0: the pattern's bits 2 and 0 land on bits 7 and 5.
  EXPECT_EQ(ROW_SHIFT_TABLE[0x5][7], 0x00A0);
  // 0x1000 >> 15 = 0: pixels shifted past the right end of the span are dropped.
  EXPECT_EQ(ROW_SHIFT_TABLE[0x1][15], 0x0000);
  EXPECT_EQ(ROW_SHIFT_TABLE[0x8][15], 0x0001);
}

}  // namespace
}  // namespace borvale
