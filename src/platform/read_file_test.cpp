/*
 * Checks that whole-file reads keep every byte, and that a failed read gives a null buffer and
 * size 0. Real files in a temporary directory cover line endings, emptiness and the limit; pipes
 * cover input of unknown size. Text cases go on from the loaded buffer to SourceText, which takes
 * it over.
 */
#include "platform/read_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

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
  // The count is of raw bytes, '\r' included; the line ending changes only in adopt.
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
    // Starts nonzero, so that the check below proves the failed read reset it.
    std::size_t size = 7;
    EXPECT_EQ(load(name, size), nullptr) << name;
    EXPECT_EQ(size, 0u) << name;
  }
  writeFile(dir / "five.txt", "12345");
  std::size_t size = 0;
  // Refused by the reported size, 5 > 4, before any byte is read.
  EXPECT_EQ(readWholeFile((dir / "five.txt").c_str(), 4, size), nullptr);
  EXPECT_NE(readWholeFile((dir / "five.txt").c_str(), 5, size), nullptr);
  EXPECT_EQ(size, 5u);
}

// A pipe, whose size the system does not give, holds the limit at most: one byte more is no
// text, below the first read's size (64 KiB) and above it.
TEST(ReadWholeFile, APipeOneByteOverTheLimitIsNoText) {
  // Limit 10 caps the first buffer at 10 bytes; limit 100000 starts at 65536 and grows once,
  // straight to 100000, since doubling would pass it.
  for (const std::size_t limit : {std::size_t{10}, std::size_t{100000}}) {
    for (const std::size_t length : {limit, limit + 1}) {
      int ends[2];
      ASSERT_EQ(pipe(ends), 0);
      // Written from a second thread, because a pipe may hold fewer than 100001 bytes and a lone
      // thread would block.
      std::thread writer([&] {
        const std::string bytes(length, 'p');
        std::size_t written = 0;
        while (written < bytes.size()) {
          const ssize_t got = ::write(ends[1], bytes.data() + written, bytes.size() - written);
          if (got <= 0) break;
          written += static_cast<std::size_t>(got);
        }
        // Without this close the reader would never see the end and would wait forever.
        close(ends[1]);
      });
      std::size_t size = 0;
      const std::string name = "/proc/self/fd/" + std::to_string(ends[0]);
      const std::unique_ptr<char[]> bytes = readWholeFile(name.c_str(), limit, size);
      writer.join();
      close(ends[0]);
      if (length <= limit) {
        ASSERT_NE(bytes, nullptr) << limit;
        EXPECT_EQ(size, length) << limit;
      } else {
        EXPECT_EQ(bytes, nullptr) << limit;
        EXPECT_EQ(size, 0u) << limit;
      }
    }
  }
}

}  // namespace
}  // namespace borvale
