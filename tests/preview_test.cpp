// Whole-program tests of the previews: --show in the terminal, --png, and --show of a picture
// file on its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "canvas/mono_map.h"
#include "output/half_blocks.h"
#include "output/ti_pic.h"
#include "run_program.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::countEntries;
using testing_support::readFile;
using testing_support::runBorvale;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

const std::string kNotes = "Forces\n:b 0 6 40 8:\n:g 2 8:F = m * a\n:c 100 30 20:";

// The half-block picture of the canvas bytes in a calculator file.
std::string shownPictureOf(const std::string& tiPic) {
  const std::string picture = testing_support::pictureOf(tiPic);
  MonoMap map;
  std::copy(picture.begin(), picture.end(), map.pixels.begin());
  return halfBlocks(map);
}

TEST(Preview, ShowAndPngAddToARunAndChangeNothingElse) {
  TempDir plain;
  writeFile(plain / "n.txt", kNotes);
  const RunResult base = runBorvale({"n.txt", "notes"}, {plain.path()});
  ASSERT_EQ(base.status, 0);

  TempDir dir;
  writeFile(dir / "n.txt", kNotes);
  const RunResult run = runBorvale({"--show", "--png", "n.txt", "notes"}, {dir.path()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string tiPic = readFile(dir / "notes.86i");
  EXPECT_EQ(run.out, base.out + shownPictureOf(tiPic));
  EXPECT_NE(shownPictureOf(tiPic).find("\xE2\x96\x88"), std::string::npos);  // it shows something
  EXPECT_EQ(tiPic, readFile(plain / "notes.86i"));
  EXPECT_EQ(readFile(dir / "notes.bmp"), readFile(plain / "notes.bmp"));
  EXPECT_EQ(readFile(dir / "notes.png").substr(1, 3), "PNG");
  EXPECT_EQ(countEntries(dir.path()), 4u);
}

TEST(Preview, ShowViewsAPictureFileAndWritesNothing) {
  TempDir dir;
  writeFile(dir / "n.txt", kNotes);
  ASSERT_EQ(runBorvale({"n.txt", "notes"}, {dir.path()}).status, 0);
  const std::string tiPic = readFile(dir / "notes.86i");
  writeFile(dir / "copy.85i", tiPic);
  for (const char* name : {"notes.86i", "copy.85i"}) {
    const RunResult view = runBorvale({"--show", name}, {dir.path()});
    EXPECT_EQ(view.status, 0) << name;
    EXPECT_EQ(view.err, "") << name;
    EXPECT_EQ(view.out, shownPictureOf(tiPic)) << name;
  }
  EXPECT_EQ(countEntries(dir.path()), 4u);  // nothing written

  std::string broken = tiPic;
  broken[500] ^= 1;
  writeFile(dir / "broken.86i", broken);
  ASSERT_EQ(mkfifo((dir / "fifo.86i").c_str(), 0644), 0);
  fs::create_directory(dir / "folder.86i");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } failures[] = {
      {{"--show", "broken.86i"},
       "Error in reading picture file broken.86i: its checksum is wrong\n"},
      {{"--show", "n.txt"},
       "Error in reading picture file n.txt: it has no TI calculator file signature\n"},
      {{"--show", "missing.86i"},
       "Error in reading picture file missing.86i: there is no such file\n"},
      {{"--show", "-"},
       "Error in reading picture file -: --show reads a picture file by its name, not standard "
       "input\n"},
      // Only a regular file is read: a FIFO without a writer must not hold the run up.
      {{"--show", "fifo.86i"},
       "Error in reading picture file fifo.86i: it is not a regular file, or cannot be read\n"},
      {{"--show", "folder.86i"},
       "Error in reading picture file folder.86i: it is not a regular file, or cannot be read\n"},
      {{"--show", "/dev/zero"},
       "Error in reading picture file /dev/zero: it is not a regular file, or cannot be read\n"},
      {{"--show", "no\x1b[2J.86i"},
       "Error in reading picture file no\\x1b[2J.86i: there is no such file\n"},
      // A picture file says its own calculator and ink.
      {{"--show", "--model", "83p", "broken.86i"},
       "Error: --model, --color and --font are for converting a note; --show FILE shows the "
       "picture in the file's own layout and ink\n"},
      {{"--show", "--color", "red", "broken.86i"},
       "Error: --model, --color and --font are for converting a note; --show FILE shows the "
       "picture in the file's own layout and ink\n"},
  };
  for (const auto& f : failures) {
    const RunResult run = runBorvale(f.args, {dir.path()});
    EXPECT_EQ(run.status, 255) << f.args[1];
    EXPECT_EQ(run.out, "") << f.args[1];
    EXPECT_EQ(run.err, f.err) << f.args[1];
  }
  const RunResult both = runBorvale({"--show", "--png", "notes.86i"}, {dir.path()});
  EXPECT_EQ(both.status, 255);
  EXPECT_EQ(both.err.rfind("\nUsage: ", 0), 0u);
  EXPECT_EQ(countEntries(dir.path()), 7u);
}

// --show takes a group file by its extension, of either model and in either case, and reads one
// byte past the longest file of each kind, so that a longer one is refused, not cut and shown.
TEST(Preview, ShowKnowsGroupFilesAndRefusesAFileOneByteTooLong) {
  TempDir dir;
  writeFile(dir / "n.txt", "first\x0csecond");
  ASSERT_EQ(runBorvale({"--pages", "--model", "85", "n.txt", "notes"}, {dir.path()}).status, 0);
  fs::copy_file(dir / "notes.85g", dir / "NOTES.86G");
  for (const char* group : {"notes.85g", "NOTES.86G"}) {
    const RunResult shown = runBorvale({"--show", group}, {dir.path()});
    EXPECT_EQ(shown.status, 0) << group << shown.err;
    EXPECT_EQ(shown.out.find("Picture 1 of 2: note1\n"), 0u) << group;
    EXPECT_NE(shown.out.find("Picture 2 of 2: note2\n"), std::string::npos) << group;
  }

  // Or by its content, under any other name: a renamed group file is still shown as one.
  ASSERT_EQ(runBorvale({"--pages", "--model", "83p", "n.txt", "Pic2"}, {dir.path()}).status, 0);
  ASSERT_EQ(runBorvale({"--pages", "--model", "84pce", "n.txt", "Pic7"}, {dir.path()}).status, 0);
  fs::copy_file(dir / "Pic2.8xg", dir / "renamed.bin");
  fs::copy_file(dir / "Pic7.8cg", dir / "renamed.8ci");
  for (const auto& [renamed, first] : {std::pair{"renamed.bin", "Picture 1 of 2: Pic2\n"},
                                       std::pair{"renamed.8ci", "Picture 1 of 2: Pic7\n"}}) {
    const RunResult shown = runBorvale({"--show", renamed}, {dir.path()});
    EXPECT_EQ(shown.status, 0) << renamed << shown.err;
    EXPECT_EQ(shown.out.find(first), 0u) << renamed;
  }

  ASSERT_EQ(runBorvale({"--model", "86", "n.txt", "long"}, {dir.path()}).status, 0);
  std::string longest = readFile(dir / "long.86i");
  ASSERT_EQ(longest.size(), 1083u);
  writeFile(dir / "longer.86i", longest + "x");
  const RunResult longer = runBorvale({"--show", "longer.86i"}, {dir.path()});
  EXPECT_EQ(longer.status, testing_support::kFailureStatus);
  EXPECT_EQ(longer.err,
            "Error in reading picture file longer.86i: it is longer than a picture file\n");

  std::string group = readFile(dir / "notes.85g");
  // The longest TI-85/86 group file: 64 TI-85 pictures.
  const std::size_t longestZ80Group = groupFileSizeOf(kDefaultModel, 64);
  group.resize(longestZ80Group + 1, 'x');  // not zeros, which would be padding
  writeFile(dir / "longer.86g", group);
  const RunResult longerGroup = runBorvale({"--show", "longer.86g"}, {dir.path()});
  EXPECT_EQ(longerGroup.err,
            "Error in reading picture file longer.86g: it is longer than a group file\n");
  group.pop_back();
  writeFile(dir / "longest.86g", group);
  const RunResult longestGroup = runBorvale({"--show", "longest.86g"}, {dir.path()});
  EXPECT_EQ(longestGroup.err,
            "Error in reading picture file longest.86g: the length of its data section disagrees "
            "with its size\n");
}

// The bundled example's screen: its size is pinned, so that a change of the compression shows.
// (zlib at its best makes 1450 bytes of it, zopflipng 1228.)
TEST(Preview, TheExamplesScreenHasItsSize) {
  TempDir dir;
  ASSERT_EQ(
      runBorvale({"--png", BORVALE_SOURCE_DIR "/examples/notes.txt", "notes"}, {dir.path()}).status,
      0);
  EXPECT_EQ(fs::file_size(dir / "notes.png"), 1218u);
}

}  // namespace
}  // namespace borvale
