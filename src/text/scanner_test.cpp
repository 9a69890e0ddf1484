#include "text/scanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "support.h"
#include "text/draw_char.h"
#include "text/note.h"
#include "text/source_text.h"

namespace borvale {
namespace {

using testing_support::canvasBytes;
using testing_support::setPixels;

void drawText(MonoMap& map, const std::string& text) {
  for (const char c : text) drawChar(map, c);
}

// Scanning `source` gives the same canvas and cursor as the direct calls of `expected`.
void expectScan(const std::string& source, const std::function<void(MonoMap&)>& expected) {
  MonoMap scanned;
  scanned.moveTo(40, 30);
  Scanner().scanText(scanned, source.c_str());
  MonoMap direct;
  direct.moveTo(40, 30);
  expected(direct);
  EXPECT_EQ(canvasBytes(scanned), canvasBytes(direct)) << testing::PrintToString(source);
  EXPECT_EQ(scanned.cursorX, direct.cursorX) << testing::PrintToString(source);
  EXPECT_EQ(scanned.cursorY, direct.cursorY) << testing::PrintToString(source);
}

const auto kNothing = [](MonoMap&) {};
const auto kLine = [](MonoMap& m) { line(m, 0, 0, 9, 9); };

TEST(Scanner, CommandsAndTheirArguments) {
  expectScan("", kNothing);
  expectScan(":l 0 0 9 9:", kLine);
  expectScan(":L 0 0 9 9:", kLine);  // the letter is folded
  expectScan(":l0 0 9 9:", kLine);   // no space needed after the letter
  expectScan(":line 1 2 3 4:", [](MonoMap& m) { line(m, 0, 1, 2, 3); });  // ine reads as 0
  expectScan(": l 0 0 9 9:", kNothing);  // a space before the letter
  expectScan("::", kNothing);
  expectScan(":l 0 0 9 9 7 7:", kLine);  // surplus arguments
  expectScan(":c 10 10:", kNothing);     // too few: the cursor does not move either
  expectScan(":l 0\t0 9 9:", kNothing);  // a tab does not separate
  expectScan(":l   0  0   9 9:", kLine);
  expectScan(":l 0 0 9 9\r:", kLine);  // the CR belongs to the last token
  expectScan(":t 5 5:", [](MonoMap& m) { lineTo(m, 5, 5); });
  expectScan(":h -5 3 10:", [](MonoMap& m) { hLine(m, -5, 3, 10); });
  expectScan(":l 12abc -7 +7 --7:", [](MonoMap& m) { line(m, 12, -7, 7, 0); });
  expectScan(":h 1.5 4294967297 2:", [](MonoMap& m) { hLine(m, 1, 1, 2); });  // wraps in 32 bits
  expectScan(":x 1 2: :? 3:", [](MonoMap& m) { drawText(m, " "); });          // unknown letters
}

TEST(Scanner, EveryLetterOfTheTable) {
  expectScan(":a 10 10 50 30:", [](MonoMap& m) { arrow(m, 10, 10, 50, 30); });
  expectScan(":B 1 2 30 20:", [](MonoMap& m) { box(m, 1, 2, 30, 20); });
  expectScan(":c 64 31 20:", [](MonoMap& m) { circle(m, 64, 31, 20); });
  expectScan(":G 10 20:", [](MonoMap& m) { m.moveTo(10, 20); });
  expectScan(":h 3 7 4:", [](MonoMap& m) { hLine(m, 3, 7, 4); });
  expectScan(":l 5 0 0 2:", [](MonoMap& m) { line(m, 5, 0, 0, 2); });
  expectScan(":T 100 60:", [](MonoMap& m) { lineTo(m, 100, 60); });
  expectScan(":v 3 7 4:", [](MonoMap& m) { vLine(m, 3, 7, 4); });
}

TEST(Scanner, TextAndCommandsInSourceOrder) {
  expectScan(":g 10 20:abc", [](MonoMap& m) {
    m.moveTo(10, 20);
    drawText(m, "abc");
  });
  // A line feed that closes a command is consumed: no new text line.
  expectScan(":b 0 0 10 10\nabc", [](MonoMap& m) {
    box(m, 0, 0, 10, 10);
    drawText(m, "abc");
  });
  expectScan("Note: see below\nxy", [](MonoMap& m) { drawText(m, "Notexy"); });
  expectScan("ab\ncd", [](MonoMap& m) { drawText(m, "ab\ncd"); });
  expectScan("abc:l 0 0 9 9", [](MonoMap& m) { drawText(m, "abc"); });  // never closed
}

TEST(Scanner, TextAfterACommandStartsWhereItLeftTheCursor) {
  MonoMap map;
  Scanner().scanText(map, "ab:h 0 8 10:cd");
  // a and b in the cells at 0 and 4; ten pixels on row 8 ending at (9, 8); c and d from there.
  EXPECT_EQ(testing_support::crop(map, 0, 1, 8, 1), std::vector<std::string>{"..#..#.."});
  EXPECT_EQ(testing_support::crop(map, 0, 8, 18, 2),
            (std::vector<std::string>{"##########........", "..........##..##.."}));
  EXPECT_EQ(map.cursorX, 17);
  EXPECT_EQ(map.cursorY, 8);
}

TEST(Scanner, UnfinishedCommandStaysOpenForTheNextText) {
  MonoMap map;
  Scanner scanner;
  scanner.scanText(map, "ab:l 0 0");
  EXPECT_EQ(scanner.scanMode, kCommandMode);
  EXPECT_EQ(scanner.commandLength, 5);
  scanner.scanText(map, " 9 9:");
  MonoMap direct;
  drawText(direct, "ab");
  line(direct, 0, 0, 9, 9);
  EXPECT_EQ(canvasBytes(map), canvasBytes(direct));
  EXPECT_EQ(scanner.scanMode, kTextMode);
}

TEST(Scanner, CommandsLongerThanTheBufferKeepTheirFirst511Bytes) {
  const std::string padding(600, ' ');
  expectScan(":h 1 2 3" + padding + "99:", [](MonoMap& m) { hLine(m, 1, 2, 3); });
  // The fourth argument lies past the first 511 bytes: only three remain.
  expectScan(":l 1 2 3" + std::string(510, ' ') + "4:ab", [](MonoMap& m) { drawText(m, "ab"); });
  // A command that never ends keeps 511 bytes and a terminator, and no more.
  Scanner scanner;
  MonoMap map;
  scanner.scanText(map, (":h" + std::string(2000, ' ')).c_str());
  EXPECT_EQ(scanner.commandLength, static_cast<std::int32_t>(kCommandBufferSize) - 1);
}

TEST(Scanner, InterpretStopsAtANulInTheText) {
  const std::string bytes("ab\0:h 0 20 50:", 14);
  const SourceText source = SourceText::fromBytes(bytes.data(), bytes.size());
  const MonoMap map = interpretNote(source.getText()).pages.front();
  MonoMap direct;
  drawText(direct, "ab");
  EXPECT_EQ(canvasBytes(map), canvasBytes(direct));
  EXPECT_FALSE(setPixels(map).empty());
}

TEST(ParseArgs, TokensAndTheirValues) {
  std::int32_t values[4] = {};
  EXPECT_EQ(parseArgs("  1 -2\t 3 ", values, 3), -1);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], -2);  // the tab ends the digits of "-2\t"
  EXPECT_EQ(values[2], 3);
  EXPECT_EQ(parseArgs("\t 7", values, 2), -1);
  EXPECT_EQ(values[0], 0);  // "\t" alone: whitespace, then no digit
  EXPECT_EQ(values[1], 7);
  EXPECT_EQ(parseArgs("5 6", values, 3), 0);
  EXPECT_EQ(parseArgs("", values, 2), 0);
}

// The drawing commands' letters, as the web page counts a note's drawings: every command that
// sets a pixel, and not the cursor move.
TEST(Scanner, TheDrawingCommandsAreTheLettersThatSetPixels) {
  const std::string letters = drawingCommandLetters();
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    MonoMap map;
    Scanner().scanText(map, (std::string(":") + letter + " 5 6 20 30:").c_str());
    const bool drew = map.pixels != MonoMap().pixels;
    EXPECT_EQ(letters.find(letter) != std::string::npos, drew) << letter;
  }
  EXPECT_EQ(letters, "abchltv");
}

}  // namespace
}  // namespace borvale
