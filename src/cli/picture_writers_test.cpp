/*
 * Runs the picture writers on real files in temporary directories and compares what lands on the
 * disk, and what is printed, with the bytes they were given. The first test sends its progress
 * lines to a temporary stream, which is read back only after finish has flushed it. The second
 * replaces the system's write steps with ones that refuse a single step, so a failure can be
 * provoked without a broken disk.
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

ConvertedFile fileOf(std::string name, std::vector<std::uint8_t> bytes, bool calculator) {
  ConvertedFile file{.name = std::move(name), .bytes = std::move(bytes)};
  // The sum is taken from the file's own bytes, because the parameter was moved from on the line
  // before.
  if (calculator) file.checksum = storedChecksum(file.bytes);
  return file;
}

// Each writer puts exactly the file's bytes on the disk and reports its progress line: the
// checksum of a calculator file, the header of a preview.
TEST(PictureWriters, WriteTheBytesAndReportTheirLines) {
  TempDir dir;
  std::FILE* lines = std::tmpfile();
  ASSERT_NE(lines, nullptr);
  const CalculatorModel& ti86 = *findModel("86");
  MonoMap map;
  line(map, 0, 0, 127, 62);
  MonoMap other;
  box(other, 3, 4, 20, 10);
  const MonoMap pages[] = {map, other};
  const char* const variables[] = {"note1", "note2"};
  const ConvertedFile p = fileOf((dir / "p.86i").string(), encodeTiPic(map, "notes"), true);
  const ConvertedFile q =
      fileOf((dir / "q.86i").string(), encodeTiPic(map, "formulas", ti86), true);
  const ConvertedFile group =
      fileOf((dir / "p.86g").string(), encodeTiGroup(pages, variables, kDefaultModel), true);
  const ConvertedFile bmp =
      fileOf((dir / "p.bmp").string(), encodeBmp(map, kWidth, kHeight, 4), false);
  const ConvertedFile png = fileOf((dir / "p.png").string(), encodePng(map), false);
  {
    Progress progress(lines);
    const PictureWriters writers(progress, WriteSteps::system());
    for (const ConvertedFile* file : {&p, &q, &group}) ASSERT_TRUE(writers.write(*file));
    ASSERT_TRUE(writers.writePreview(bmp, kDefaultModel));
    ASSERT_TRUE(writers.write(png));
    for (const ConvertedFile* file : {&p, &q, &group, &bmp, &png}) {
      EXPECT_EQ(readFile(file->name), bytesOf(file->bytes)) << file->name;
    }
    // The directory "missing" is never made, so the write has to fail. The header line is printed
    // before the write is tried, which is why the expected text ends with two such lines for one
    // preview on the disk.
    ConvertedFile lost = bmp;
    lost.name = (dir / "missing" / "p.bmp").string();
    EXPECT_FALSE(writers.writePreview(lost, kDefaultModel));
    // A picture that could not be written is no failure of the stream, so finish still reports
    // success.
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
    // Stops before the stored checksum at the end, which is not part of its own sum. The cast
    // matters where char is signed: a byte of 0x80 or more would otherwise lower the sum.
    for (std::size_t i = kDataStart; i + kChecksumSize < file.size(); ++i) {
      sum += static_cast<unsigned char>(file[i]);
    }
    return sum % 65536;
  };
  EXPECT_EQ(readFile(dir / "p.86i").size(), 1080u);
  // "formulas" has three letters more than "notes", the difference between 1083 and 1080.
  EXPECT_EQ(readFile(dir / "q.86i").size(), 1083u);
  EXPECT_EQ(readFile(dir / "p.86g").size(), kDataStart + 2 * 1023 + kChecksumSize);
  // 118 bytes of header and 4032 of image make 4150, the two numbers of the preview's progress
  // line.
  EXPECT_EQ(readFile(dir / "p.bmp").size(), 4150u);
  char expected[256];
  std::snprintf(expected, sizeof expected,
                "CheckSum %04x\nCheckSum %04x\nCheckSum %04x\n"
                "Sizeof BMPMAP is 118 image_size 4032\nSizeof BMPMAP is 118 image_size 4032\n",
                sumOf(readFile(dir / "p.86i")), sumOf(readFile(dir / "q.86i")),
                sumOf(readFile(dir / "p.86g")));
  EXPECT_EQ(std::string(text, got), expected);
}

// A write that a step of the file system refuses is a failed write of that file alone.
TEST(PictureWriters, AFailedWriteIsReportedAndLeavesTheOldFile) {
  struct RefuseTheMove final : WriteSteps {
    bool allow(WriteStep step) override { return step != WriteStep::kNamed; }
  } refuse;
  TempDir dir;
  testing_support::writeFile(dir / "p.86i", "old");
  const PictureWriters writers(Progress::quiet(), refuse);
  EXPECT_FALSE(
      writers.write(fileOf((dir / "p.86i").string(), encodeTiPic(MonoMap(), "p0000"), true)));
  EXPECT_EQ(readFile(dir / "p.86i"), "old");
  // One entry means that only the old file is there, with no partly written one left beside it.
  EXPECT_EQ(testing_support::countEntries(dir.path()), 1u);
}

}  // namespace
}  // namespace borvale
