// Whole-program tests: the borvale executable run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::countEntries;
using testing_support::readFile;
using testing_support::runBorvale;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

constexpr int kFailureStatus = 255;  // -1 as an 8-bit exit status
const std::string kGoodRunOutput =
    "Size of MonoMap is 1008\nCheckSum 0498\nSizeof BMPMAP is 118 image_size 4032\n";

// A small note, the progress lines of its run and its picture bytes as a plain run writes them.
const std::string kNotes = "Forces\n:b 0 6 40 8:\n:g 2 8:F = m * a\r\n";
std::string notesPicture() {
  static const std::string picture = [] {
    TempDir dir;
    writeFile(dir / "notes.txt", kNotes);
    runBorvale({"notes.txt", "plain"}, {dir.path()});
    return readFile(dir / "plain.86i").substr(70, 1008);
  }();
  return picture;
}
// The three lines of a good run; the checksum depends on the picture name.
bool isGoodRunOutput(const std::string& out) {
  return out.rfind("Size of MonoMap is 1008\nCheckSum ", 0) == 0 && out.size() == 75 &&
         out.ends_with("\nSizeof BMPMAP is 118 image_size 4032\n");
}

std::string usageText() {
  const std::string exe = BORVALE_EXE;
  return "\nUsage: " + exe + " <text file> <Ti pic file>\n\neg. " + exe +
         " notes.txt pic01\n\nTwo files txt01.86i and txt01.bmp will be produced\n\n"
         "Version 1.1. borvale, notes to TI-85/TI-86 pictures; by the borvale project.\n";
}

TEST(Program, EmptyTextGivesABlankPictureInBothFiles) {
  TempDir dir;
  writeFile(dir / "empty.txt", "");
  const RunResult run = runBorvale({"empty.txt", "pic", "ignored third"}, {dir.path()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kGoodRunOutput);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(fs::file_size(dir / "pic00000.86i"), 1080u);
  EXPECT_EQ(fs::file_size(dir / "pic.bmp"), 4150u);
  EXPECT_EQ(countEntries(dir.path()), 3u);
}

TEST(Program, TooFewArgumentsShowTheUsage) {
  TempDir dir;
  writeFile(dir / "notes.txt", "");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"notes.txt"}}) {
    const RunResult run = runBorvale(args, {dir.path()});
    EXPECT_EQ(run.status, kFailureStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, usageText());
  }
  EXPECT_EQ(countEntries(dir.path()), 1u);
}

TEST(Program, UnreadableTextIsTheLoadError) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  const std::string tooLong(512, 'n');
  for (const std::string& name : {std::string("nothere.txt"), std::string("folder"), tooLong}) {
    const RunResult run = runBorvale({name, "pic"}, {dir.path()});
    EXPECT_EQ(run.status, kFailureStatus);
    EXPECT_EQ(run.out, "Size of MonoMap is 1008\n");
    EXPECT_EQ(run.err, "Error in reading text file " + name + "\n");
  }
  EXPECT_EQ(countEntries(dir.path()), 1u);  // no output file
}

TEST(Program, PictureNameTooLongForItsBufferShowsTheUsage) {
  TempDir dir;
  writeFile(dir / "empty.txt", "");
  const RunResult run = runBorvale({"empty.txt", std::string(508, 'p')}, {dir.path()});
  EXPECT_EQ(run.status, kFailureStatus);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, usageText());
}

TEST(Program, DirectoryPartOfThePictureName) {
  TempDir dir;
  writeFile(dir / "empty.txt", "");
  fs::create_directory(dir / "d");
  fs::create_directory(dir / "out");
  EXPECT_EQ(runBorvale({"empty.txt", "d/p"}, {dir.path()}).status, 0);
  EXPECT_EQ(runBorvale({"empty.txt", "out/p"}, {dir.path()}).status, 0);
  EXPECT_TRUE(fs::exists(dir / "d" / "p00000.86i"));
  EXPECT_TRUE(fs::exists(dir / "d" / "p.bmp"));
  EXPECT_TRUE(fs::exists(dir / "out" / "p.86i"));
  EXPECT_EQ(readFile(dir / "out" / "p.86i").substr(61, 5), "out/p");
}

TEST(Program, AFailedWriteIsReportedAndTheOtherFileStillWritten) {
  TempDir dir;
  writeFile(dir / "empty.txt", "");
  const RunResult missing = runBorvale({"empty.txt", "no/p"}, {dir.path()});
  EXPECT_EQ(missing.status, kFailureStatus);
  // The progress lines as in a good run; 764 + "no/p0" = 0x04a8.
  EXPECT_EQ(missing.out,
            "Size of MonoMap is 1008\nCheckSum 04a8\nSizeof BMPMAP is 118 image_size 4032\n");
  EXPECT_EQ(missing.err,
            "Warning: the calculator will refuse the variable name \"no/p0\": it holds a "
            "character that is neither a letter nor a digit\n"
            "Error in writing file no/p00000.86i\nError in writing file no/p.bmp\n");

  // Under a 2000-byte file-size limit the 1080-byte file fits and the 4150-byte one does not.
  writeFile(dir / "pic.bmp", "an older preview");
  RunOptions limited{dir.path()};
  limited.fileSizeLimit = 2000;
  const RunResult run = runBorvale({"empty.txt", "pic"}, limited);
  EXPECT_EQ(run.status, kFailureStatus);
  EXPECT_EQ(run.out, kGoodRunOutput);
  EXPECT_EQ(run.err, "Error in writing file pic.bmp\n");
  EXPECT_EQ(fs::file_size(dir / "pic00000.86i"), 1080u);
  EXPECT_EQ(readFile(dir / "pic.bmp"), "an older preview");
  EXPECT_EQ(countEntries(dir.path()), 3u);  // no temporary left behind
}

TEST(Program, TextFromAPipeMatchesTheSameTextFromAFile) {
  TempDir dir;
  const std::string text = "pipe\r\n:l 0 0 20 9:ok\x1A ignored";
  writeFile(dir / "notes.txt", text);
  ASSERT_EQ(runBorvale({"notes.txt", "filed"}, {dir.path()}).status, 0);
  RunOptions piped{dir.path()};
  piped.stdinBytes = text;
  const RunResult run = runBorvale({"/dev/stdin", "piped"}, piped);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(dir / "piped.86i").substr(70, 1008),
            readFile(dir / "filed.86i").substr(70, 1008));

  piped.stdinBytes = "";  // an empty pipe is an empty text
  const RunResult empty = runBorvale({"/dev/stdin", "pic"}, piped);
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, kGoodRunOutput);
}

TEST(Program, ASettingsFileChangesNothing) {
  TempDir plain;
  TempDir configured;
  const std::string text = "abc:b 1 1 20 20:\n";
  writeFile(plain / "n.txt", text);
  writeFile(configured / "n.txt", text);
  writeFile(configured / "borvale.ini",
            "[borvale]\ninpath=/x\noutpath=/y\noutput=zzz\ninput=q\nformat=3\ndefaultobjects=1\n");
  const RunResult a = runBorvale({"n.txt", "pic"}, {plain.path()});
  const RunResult b = runBorvale({"n.txt", "pic"}, {configured.path()});
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(readFile(plain / "pic00000.86i"), readFile(configured / "pic00000.86i"));
  EXPECT_EQ(readFile(plain / "pic.bmp"), readFile(configured / "pic.bmp"));
}

TEST(Program, OptionsAndVariableNameWarnings) {
  const std::string usage = usageText();
  const std::string refused = "Warning: the calculator will refuse the variable name ";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
    const char* tiPic;  // the calculator file the run writes, if any
  } cases[] = {
      {{"--help"}, 0, usage, "", nullptr},
      {{"-h", "notes.txt", "pic"}, 0, usage, "", nullptr},
      {{"--version"}, 0, "borvale 1.1\n", "", nullptr},
      {{"-V"}, 0, "borvale 1.1\n", "", nullptr},
      {{"--", "--help", "opt01"}, 0, "", "", "opt01.86i"},
      {{"notes.txt", "pic01"}, 0, "", "", "pic01.86i"},
      {{"notes.txt", "out/pic"},
       0,
       "",
       refused + "\"out/p\": it holds a character that is neither a letter nor a digit\n",
       "out/pic.86i"},
      {{"notes.txt", "1abc"},
       0,
       "",
       refused + "\"1abc0\": it does not start with a letter\n",
       "1abc00000.86i"},
      {{"notes.txt", "a\x1b[2J"},
       0,
       "",
       refused + "\"a\\x1b[2J\": it holds a character that is neither a letter nor a digit\n",
       "a\x1b[2J.86i"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::create_directory(dir / "out");
    writeFile(dir / "notes.txt", kNotes);
    writeFile(dir / "--help", kNotes);
    const RunResult run = runBorvale(c.args, {dir.path()});
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(run.status, c.status) << what;
    EXPECT_EQ(run.err, c.err) << what;
    if (c.tiPic != nullptr) {
      EXPECT_TRUE(isGoodRunOutput(run.out)) << what << run.out;
      EXPECT_EQ(readFile(dir / c.tiPic).substr(70, 1008), notesPicture()) << what;
    } else {
      EXPECT_EQ(run.out, c.out) << what;
      EXPECT_EQ(countEntries(dir.path()), 3u) << what;  // nothing written
    }
  }
}

TEST(Program, AMinusReadsStandardInputLikeAFileWithThoseBytes) {
  TempDir dir;
  RunOptions piped{dir.path()};
  piped.stdinBytes = kNotes;
  const RunResult run = runBorvale({"-", "piped"}, piped);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(isGoodRunOutput(run.out)) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(dir / "piped.86i").substr(70, 1008), notesPicture());
  EXPECT_EQ(fs::file_size(dir / "piped.bmp"), 4150u);
}

}  // namespace
}  // namespace borvale
