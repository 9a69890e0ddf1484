/*
 * Loads small files from a temporary directory and checks the pointer and size that readWholeFile
 * reports, then the text that SourceText makes of the bytes.
 */
#include "platform/read_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support.h"
#include "text/source_text.h"

namespace borvale {
namespace {

using testing_support::TempDir;
using testing_support::writeFile;

// The text of the file `name` as a run loads it, or null.
std::unique_ptr<char[]> load(const std::string& name, std::size_t& size) {
  return readWholeFile(name.c_str(), kMaxTextLength, size);
}

TEST(ReadWholeFile, KeepsTheFileSizeAndTheRuledText) {
  TempDir dir;
  writeFile(dir / "crlf.txt", "A\r\nB");
  writeFile(dir / "empty.txt", "");
  std::size_t size = 0;
  std::unique_ptr<char[]> bytes = load((dir / "crlf.txt").string(), size);
  ASSERT_NE(bytes, nullptr);
  // Counts the bytes on disk, carriage return included; the adopted text below is one character
  // shorter, since its line break is a lone line feed.
  EXPECT_EQ(size, 4u);
  const SourceText crlf = SourceText::adopt(std::move(bytes), size);
  EXPECT_STREQ(crlf.getText(), "A\nB");

  bytes = load((dir / "empty.txt").string(), size);
  ASSERT_NE(bytes, nullptr);  // empty, not missing
  const SourceText empty = SourceText::adopt(std::move(bytes), size);
  EXPECT_STREQ(empty.getText(), "");
}

TEST(ReadWholeFile, MissingFileOrDirectoryOrATooLongFileIsNoText) {
  TempDir dir;
  for (const std::string& name : {(dir / "missing.txt").string(), dir.path().string()}) {
    // Starts at 7 so that the check for 0 shows that a failed load sets the size.
    std::size_t size = 7;
    EXPECT_EQ(load(name, size), nullptr) << name;
    EXPECT_EQ(size, 0u) << name;
  }
  writeFile(dir / "five.txt", "12345");
  std::size_t size = 0;
  // The limit is inclusive: five bytes fail at 4 and pass at 5.
  EXPECT_EQ(readWholeFile((dir / "five.txt").c_str(), 4, size), nullptr);
  EXPECT_NE(readWholeFile((dir / "five.txt").c_str(), 5, size), nullptr);
  EXPECT_EQ(size, 5u);
}

}  // namespace
}  // namespace borvale
