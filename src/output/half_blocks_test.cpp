/*
 * Plots a few pixels, renders them with halfBlocks and compares the text line by line, covering
 * each kind of cell, both side edges and the unpaired last row.
 */
#include "output/half_blocks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "canvas/mono_map.h"

namespace borvale {
namespace {

const std::string kUpper = "\xE2\x96\x80";
const std::string kLower = "\xE2\x96\x84";
const std::string kFull = "\xE2\x96\x88";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the line feeds, and a final one adds no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(HalfBlocks, OneCharacterForOneColumnAndTwoRows) {
  MonoMap map;
  map.plot(0, 0);  // upper half of line 0
  map.plot(1, 1);  // lower half
  map.plot(2, 0);  // both
  map.plot(2, 1);
  map.plot(5, 3);     // line 1, lower half
  map.plot(127, 62);  // the last line has row 62 in its upper half only
  const std::string text = halfBlocks(map);
  // Checked on the raw text because linesOf gives the same lines without the final feed.
  ASSERT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = linesOf(text);
  // Fatal on mismatch, as the indexing below reaches lines[31].
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], kUpper + kLower + kFull + std::string(125, ' '));
  EXPECT_EQ(lines[1], std::string(5, ' ') + kLower + std::string(122, ' '));
  EXPECT_EQ(lines[31], std::string(127, ' ') + kUpper);
  for (int i = 2; i < 31; ++i) EXPECT_EQ(lines[i], std::string(128, ' ')) << i;
}

}  // namespace
}  // namespace borvale
