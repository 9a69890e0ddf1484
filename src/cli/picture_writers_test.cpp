/*
 * Runs the picture writers on a real temporary directory and compares the files with what the
 * encoders return when called directly, then with fixed sizes and the exact progress text. A
 * second test refuses one step of the write to see what stays on the disk.
 */
#include "cli/picture_writers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "canvas/mono_map.h"
#include "cli/progress.h"
#include "draw/drawing.h"
#include "output/bmp.h"
#include "output/png.h"
#include "output/ti_pic.h"
#include "platform/file_write.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

std::string bytesOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Each writer puts exactly its encoder's bytes on the disk and reports its progress line.
TEST(PictureWriters, WriteTheEncodedBytesAndReportTheirLines) {
  TempDir dir;
  // The progress lines go to a temporary stream, so that they can be read back and compared as one
  // text.
  std::FILE* lines = std::tmpfile();
  ASSERT_NE(lines, nullptr);
  const CalculatorModel& ti86 = *findModel("86");
  MonoMap map;
  line(map, 0, 0, 127, 62);
  MonoMap other;
  box(other, 3, 4, 20, 10);
  const MonoMap pages[] = {map, other};
  const char* const variables[] = {"note1", "note2"};
  {
    Progress progress(lines);
    const PictureWriters writers(progress, WriteSteps::system());
    ASSERT_TRUE(writers.writeTiPic(map, (dir / "p.86i").string(), "notes", kDefaultModel));
    ASSERT_TRUE(writers.writeTiPic(map, (dir / "q.86i").string(), "formulas", ti86));
    ASSERT_TRUE(writers.writeTiGroup(pages, variables, (dir / "p.86g").string(), kDefaultModel));
    ASSERT_TRUE(writers.writeBmpFile(map, (dir / "p.bmp").string()));
    ASSERT_TRUE(writers.writePng(map, (dir / "p.png").string(), kDefaultModel));
    EXPECT_EQ(readFile(dir / "p.86i"), bytesOf(encodeTiPic(map, "notes")));
    EXPECT_EQ(readFile(dir / "q.86i"), bytesOf(encodeTiPic(map, "formulas", ti86)));
    EXPECT_EQ(readFile(dir / "p.86g"), bytesOf(encodeTiGroup(pages, variables, kDefaultModel)));
    EXPECT_EQ(readFile(dir / "p.bmp"), bytesOf(encodeBmp(map, kWidth, kHeight, 4)));
    EXPECT_EQ(readFile(dir / "p.png"), bytesOf(encodePng(map)));
    // The directory "missing" does not exist, so the write fails, but its header line has already
    // been printed. That is why the expected text holds the BMPMAP line twice.
    EXPECT_FALSE(writers.writeBmpFile(map, (dir / "missing" / "p.bmp").string()));
    // finish flushes the stream, which has to happen before the test rewinds and reads it.
    EXPECT_TRUE(progress.finish());
  }
  std::rewind(lines);
  char text[512] = {};
  const std::size_t got = std::fread(text, 1, sizeof text - 1, lines);
  std::fclose(lines);
  // The checksum lines are the sums of the data sections on the disk, and the files have the
  // sizes of their layouts.
  const auto sumOf = [](const std::string& file) {
    unsigned sum = 0;
    // Sums from kDataStart up to, but not including, the stored checksum at the end. Adding
    // kChecksumSize to i, instead of subtracting it from the size, keeps a file that is too short
    // from wrapping the unsigned bound.
    for (std::size_t i = kDataStart; i + kChecksumSize < file.size(); ++i) {
      sum += static_cast<unsigned char>(file[i]);
    }
    // The checksum is a 16-bit value, so the sum is reduced to the same range before it is
    // printed.
    return sum % 65536;
  };
  EXPECT_EQ(readFile(dir / "p.86i").size(), 1080u);
  EXPECT_EQ(readFile(dir / "q.86i").size(), 1083u);
  // Two entries of 1023 bytes share one start and one checksum.
  EXPECT_EQ(readFile(dir / "p.86g").size(), kDataStart + 2 * 1023 + kChecksumSize);
  // 118 bytes of header and 4032 of image, the two numbers of the progress line, make 4150.
  EXPECT_EQ(readFile(dir / "p.bmp").size(), 4150u);
  char expected[256];
  std::snprintf(expected, sizeof expected,
                "CheckSum %04x\nCheckSum %04x\nCheckSum %04x\n"
                "Sizeof BMPMAP is 118 image_size 4032\nSizeof BMPMAP is 118 image_size 4032\n",
                sumOf(readFile(dir / "p.86i")), sumOf(readFile(dir / "q.86i")),
                sumOf(readFile(dir / "p.86g")));
  // Comparing all the bytes read also catches extra output, such as a line from writePng.
  EXPECT_EQ(std::string(text, got), expected);
}

// A write that a step of the file system refuses is a failed write of that file alone.
TEST(PictureWriters, AFailedWriteIsReportedAndLeavesTheOldFile) {
  struct RefuseTheMove final : WriteSteps {
    // Every step but kNamed is allowed, so the write gets as far as that step before it is
    // refused.
    bool allow(WriteStep step) override { return step != WriteStep::kNamed; }
  } refuse;
  TempDir dir;
  testing_support::writeFile(dir / "p.86i", "old");
  const PictureWriters writers(Progress::quiet(), refuse);
  EXPECT_FALSE(writers.writeTiPic(MonoMap(), (dir / "p.86i").string(), "p0000", kDefaultModel));
  EXPECT_EQ(readFile(dir / "p.86i"), "old");
  // One entry means that the old file is alone in the directory and the refused write left no
  // temporary file beside it.
  EXPECT_EQ(testing_support::countEntries(dir.path()), 1u);
}

}  // namespace
}  // namespace borvale
