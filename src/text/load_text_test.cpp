/*
 * Loads files from a temporary directory through the MonoMap constructor and checks what it keeps:
 * the text, its length and, when nothing could be read, a null text with a blank canvas.
 */
#include "text/load_text.h"

#include <gtest/gtest.h>

#include <string>

#include "canvas/mono_map.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::setPixels;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(MonoMapLoad, KeepsTheFileSizeAndTheRuledText) {
  TempDir dir;
  writeFile(dir / "crlf.txt", "A\r\nB");
  writeFile(dir / "empty.txt", "");
  const MonoMap crlf((dir / "crlf.txt").c_str(), Progress::quiet());
  ASSERT_NE(crlf.getText(), nullptr);
  // The length counts the bytes read, A CR LF B, though the text kept is three bytes long.
  EXPECT_EQ(crlf.textLength, 4);
  EXPECT_STREQ(crlf.getText(), "A\nB");

  const MonoMap empty((dir / "empty.txt").c_str(), Progress::quiet());
  ASSERT_NE(empty.getText(), nullptr);  // empty, not missing
  EXPECT_EQ(empty.textLength, 0);
  EXPECT_STREQ(empty.getText(), "");
}

TEST(MonoMapLoad, MissingFileOrDirectoryLeavesNoTextAndABlankCanvas) {
  TempDir dir;
  // The second name is a path that exists but has no text to read.
  for (const std::string& name : {(dir / "missing.txt").string(), dir.path().string()}) {
    const MonoMap map(name.c_str(), Progress::quiet());
    EXPECT_EQ(map.getText(), nullptr) << name;
    EXPECT_EQ(map.cursorX, 0);
    EXPECT_EQ(map.cursorY, 0);
    EXPECT_TRUE(setPixels(map).empty());
  }
  const MonoMap unnamed;
  EXPECT_EQ(unnamed.getText(), nullptr);
}

}  // namespace
}  // namespace borvale
