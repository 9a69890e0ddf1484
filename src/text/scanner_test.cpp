#include "text/scanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "canvas/mono_map.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::canvasBytes;
using testing_support::setPixels;

class Scanner : public ::testing::Test {
 protected:
  void SetUp() override { resetScanner(); }
};

void drawText(MonoMap& map, const std::string& text) {
  for (const char c : text) map.drawChar(c);
}

// Scanning `source` gives the same canvas and cursor as the direct calls of `expected`.
void expectScan(const std::string& source, const std::function<void(MonoMap&)>& expected) {
  resetScanner();
  MonoMap scanned;
  scanned.moveTo(40, 30);
  scanned.scanText(source.c_str());
  MonoMap direct;
  direct.moveTo(40, 30);
  expected(direct);
  EXPECT_EQ(canvasBytes(scanned), canvasBytes(direct)) << testing::PrintToString(source);
  EXPECT_EQ(scanned.cursorX, direct.cursorX) << testing::PrintToString(source);
  EXPECT_EQ(scanned.cursorY, direct.cursorY) << testing::PrintToString(source);
}

const auto kNothing = [](MonoMap&) {};
const auto kLine = [](MonoMap& m) { m.line(0, 0, 9, 9); };

TEST_F(Scanner, CommandsAndTheirArguments) {
  expectScan("", kNothing);
  expectScan(":l 0 0 9 9:", kLine);
  expectScan(":L 0 0 9 9:", kLine);  // the letter is folded
  expectScan(":l0 0 9 9:", kLine);   // no space needed after the letter
  expectScan(":line 1 2 3 4:", [](MonoMap& m) { m.line(0, 1, 2, 3); });  // ine reads as 0
  expectScan(": l 0 0 9 9:", kNothing);  // a space before the letter
  expectScan("::", kNothing);
  expectScan(":l 0 0 9 9 7 7:", kLine);  // surplus arguments
  expectScan(":c 10 10:", kNothing);     // too few: the cursor does not move either
  expectScan(":l 0\t0 9 9:", kNothing);  // a tab does not separate
  expectScan(":l   0  0   9 9:", kLine);
  expectScan(":l 0 0 9 9\r:", kLine);  // the CR belongs to the last token
  expectScan(":t 5 5:", [](MonoMap& m) { m.lineTo(5, 5); });
  expectScan(":h -5 3 10:", [](MonoMap& m) { m.hLine(-5, 3, 10); });
  expectScan(":l 12abc -7 +7 --7:", [](MonoMap& m) { m.line(12, -7, 7, 0); });
  expectScan(":h 1.5 4294967297 2:", [](MonoMap& m) { m.hLine(1, 1, 2); });  // wraps in 32 bits
  expectScan(":x 1 2: :? 3:", [](MonoMap& m) { drawText(m, " "); });         // unknown letters
}

TEST_F(Scanner, EveryLetterOfTheTable) {
  expectScan(":a 10 10 50 30:", [](MonoMap& m) { m.arrow(10, 10, 50, 30); });
  expectScan(":B 1 2 30 20:", [](MonoMap& m) { m.box(1, 2, 30, 20); });
  expectScan(":c 64 31 20:", [](MonoMap& m) { m.circle(64, 31, 20); });
  expectScan(":G 10 20:", [](MonoMap& m) { m.moveTo(10, 20); });
  expectScan(":h 3 7 4:", [](MonoMap& m) { m.hLine(3, 7, 4); });
  expectScan(":l 5 0 0 2:", [](MonoMap& m) { m.line(5, 0, 0, 2); });
  expectScan(":T 100 60:", [](MonoMap& m) { m.lineTo(100, 60); });
  expectScan(":v 3 7 4:", [](MonoMap& m) { m.vLine(3, 7, 4); });
}

TEST_F(Scanner, TextAndCommandsInSourceOrder) {
  expectScan(":g 10 20:abc", [](MonoMap& m) {
    m.moveTo(10, 20);
    drawText(m, "abc");
  });
  // A line feed that closes a command is consumed: no new text line.
  expectScan(":b 0 0 10 10\nabc", [](MonoMap& m) {
    m.box(0, 0, 10, 10);
    drawText(m, "abc");
  });
  expectScan("Note: see below\nxy", [](MonoMap& m) { drawText(m, "Notexy"); });
  expectScan("ab\ncd", [](MonoMap& m) { drawText(m, "ab\ncd"); });
  expectScan("abc:l 0 0 9 9", [](MonoMap& m) { drawText(m, "abc"); });  // never closed
}

TEST_F(Scanner, TextAfterACommandStartsWhereItLeftTheCursor) {
  MonoMap map;
  map.scanText("ab:h 0 8 10:cd");
  // a and b in the cells at 0 and 4; ten pixels on row 8 ending at (9, 8); c and d from there.
  EXPECT_EQ(testing_support::crop(map, 0, 1, 8, 1), std::vector<std::string>{"..#..#.."});
  EXPECT_EQ(testing_support::crop(map, 0, 8, 18, 2),
            (std::vector<std::string>{"##########........", "..........##..##.."}));
  EXPECT_EQ(map.cursorX, 17);
  EXPECT_EQ(map.cursorY, 8);
}

TEST_F(Scanner, UnfinishedCommandStaysOpenForTheNextText) {
  MonoMap map;
  map.scanText("ab:l 0 0");
  EXPECT_EQ(scanMode, kCommandMode);
  EXPECT_EQ(commandLength, 5);
  map.scanText(" 9 9:");
  MonoMap direct;
  drawText(direct, "ab");
  direct.line(0, 0, 9, 9);
  EXPECT_EQ(canvasBytes(map), canvasBytes(direct));
  EXPECT_EQ(scanMode, kTextMode);
}

TEST_F(Scanner, CommandsLongerThanTheBufferKeepTheirFirst511Bytes) {
  const std::string padding(600, ' ');
  expectScan(":h 1 2 3" + padding + "99:", [](MonoMap& m) { m.hLine(1, 2, 3); });
  // The fourth argument lies past the first 511 bytes: only three remain.
  expectScan(":l 1 2 3" + std::string(510, ' ') + "4:ab", [](MonoMap& m) { drawText(m, "ab"); });
  EXPECT_LT(commandLength, static_cast<std::int32_t>(kCommandBufferSize));
}

TEST_F(Scanner, InterpretStopsAtANulInTheText) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir / "nul.txt", std::string("ab\0:h 0 20 50:", 14));
  MonoMap map((dir / "nul.txt").c_str(), Progress::quiet());
  map.interpret();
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

}  // namespace
}  // namespace borvale
