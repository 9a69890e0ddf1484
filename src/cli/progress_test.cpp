#include "cli/progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace borvale {
namespace {

std::string contents(std::FILE* file) {
  std::rewind(file);
  std::string all;
  for (int c; (c = std::fgetc(file)) != EOF;) all += static_cast<char>(c);
  return all;
}

TEST(Progress, PrintsTheThreeLinesInTheirFormats) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  Progress progress(file);
  progress.mapSize(1008);
  progress.checksum(0x0498);
  progress.bmpHeader(118, 4032);
  EXPECT_TRUE(progress.finish());
  EXPECT_EQ(contents(file),
            "Size of MonoMap is 1008\nCheckSum 0498\nSizeof BMPMAP is 118 image_size 4032\n");
  std::fclose(file);
}

TEST(Progress, AStreamThatCannotTakeTheLinesIsAFailure) {
  // Buffered, the line fails at the flush; unbuffered, at once, and the flush has nothing
  // left to fail on.
  for (const int buffering : {_IOFBF, _IONBF}) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::setvbuf(full, nullptr, buffering, BUFSIZ);
    Progress progress(full);
    progress.mapSize(1008);
    EXPECT_FALSE(progress.finish()) << buffering;
    std::fclose(full);
  }
}

}  // namespace
}  // namespace borvale
