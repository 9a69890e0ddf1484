/*
 * Draws one line on a canvas, writes it through the TI, BMP and PNG writers and compares each file
 * with a fresh encoding of the same canvas. The progress lines go to a temporary stream, which is
 * read back at the end and compared with text built from a second canvas holding the same line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "canvas/mono_map.h"
#include "output/bmp.h"
#include "output/png.h"
#include "output/ti_pic.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

std::string bytesOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Each writer puts exactly its encoder's bytes on the disk and reports its progress line.
TEST(PictureWriters, WriteTheEncodedBytesAndReportTheirLines) {
  TempDir dir;
  std::FILE* lines = std::tmpfile();
  ASSERT_NE(lines, nullptr);
  {
    // The inner scope destroys the map and then its progress before the stream is rewound and
    // read.
    Progress progress(lines);
    MonoMap map((dir / "none.txt").c_str(), progress);  // no such file: a blank canvas
    map.line(0, 0, 127, 62);
    ASSERT_TRUE(map.writeTiPic((dir / "p.86i").c_str(), "notes"));
    ASSERT_TRUE(map.writeTiPic((dir / "q.86i").c_str(), "formulas", PicModel::kTi86));
    ASSERT_TRUE(map.writeBmp((dir / "p.bmp").c_str()));
    ASSERT_TRUE(map.writePng((dir / "p.png").c_str()));
    EXPECT_EQ(readFile(dir / "p.86i"), bytesOf(encodeTiPic(map.pixels.get(), "notes")));
    EXPECT_EQ(readFile(dir / "q.86i"),
              bytesOf(encodeTiPic(map.pixels.get(), "formulas", PicModel::kTi86)));
    EXPECT_EQ(readFile(dir / "p.bmp"), bytesOf(encodeBmp(map, kWidth, kHeight, 4)));
    EXPECT_EQ(readFile(dir / "p.png"), bytesOf(encodePng(map.pixels.get())));
    // The folder does not exist, so the write fails, but writeBmpFile reports its header line
    // before it encodes: the expected text therefore has the BMP line twice.
    EXPECT_FALSE(map.writeBmp((dir / "missing" / "p.bmp").c_str()));
    EXPECT_TRUE(progress.finish());
  }
  std::rewind(lines);
  char text[512] = {};
  const std::size_t got = std::fread(text, 1, sizeof text - 1, lines);
  std::fclose(lines);
  MonoMap same;
  same.line(0, 0, 127, 62);
  char expected[256];
  // 128 x 63 pixels of 4 bits make the 4032 bytes; the PNG writer adds no line.
  std::snprintf(
      expected, sizeof expected,
      "Size of MonoMap is 1008\nCheckSum %04x\nCheckSum %04x\n"
      "Sizeof BMPMAP is 118 image_size 4032\nSizeof BMPMAP is 118 image_size 4032\n",
      unsigned{storedChecksum(encodeTiPic(same.pixels.get(), "notes"))},
      unsigned{storedChecksum(encodeTiPic(same.pixels.get(), "formulas", PicModel::kTi86))});
  EXPECT_EQ(std::string(text, got), expected);
}

}  // namespace
}  // namespace borvale
