// Whole-program tests: the borvale executable run as a user runs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "output/ti_pic.h"
#include "run_program.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::countEntries;
using testing_support::pictureOf;
using testing_support::readFile;
using testing_support::runBorvale;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::variableOf;
using testing_support::writeFile;
namespace fs = std::filesystem;

using testing_support::kFailureStatus;
// What a run prints for a blank picture named pic, down to the last byte. The checksum covers the
// padded variable name: 764 for the blank picture plus 412 for "pic00" is 1176, or 0498 in hex.
// Another name or a drawn picture gives another sum, so those runs need isGoodRunOutput instead.
const std::string kGoodRunOutput =
    "Size of MonoMap is 1008\nCheckSum 0498\nSizeof BMPMAP is 118 image_size 4032\n";

// A small note, the progress lines of its run and its picture bytes as a plain run writes them.
const std::string kNotes = "Forces\n:b 0 6 40 8:\n:g 2 8:F = m * a\r\n";
// Gives the 1008 picture bytes that other runs over kNotes are compared with. Picture bytes are
// compared and not whole files, because a file also carries the variable name and a checksum that
// changes with it.
std::string notesPicture() {
  // The lambda runs once, on the first call, and the static keeps its result, so later callers
  // start no further process. Its TempDir ends with the lambda; the bytes have been copied out by
  // then.
  static const std::string picture = [] {
    TempDir dir;
    writeFile(dir / "notes.txt", kNotes);
    // The name plain has five characters, so the file is plain.86i. A shorter argument gets five
    // zeros added, as pic becomes pic00000.86i.
    runBorvale({"notes.txt", "plain"}, {dir.path()});
    return pictureOf(readFile(dir / "plain.86i"));
  }();
  return picture;
}
// The three lines of a good run; the checksum depends on the picture name.
bool isGoodRunOutput(const std::string& out) {
  // The start takes 33 characters and the end 38, so a length of 75 leaves exactly four between
  // them for the checksum. Those four are not compared with anything. A changed progress line
  // needs a new 75 here as well as new text.
  return out.rfind("Size of MonoMap is 1008\nCheckSum ", 0) == 0 && out.size() == 75 &&
         out.ends_with("\nSizeof BMPMAP is 118 image_size 4032\n");
}

// Expected on standard error, with the failure status, when the arguments make no sense. The
// executable's path appears twice, and BORVALE_VERSION is joined to its neighbours at compile
// time, so that macro has to be a string literal.
std::string usageText() {
  const std::string exe = BORVALE_EXE;
  return "\nUsage: " + exe + " <text file> <Ti pic file>\n\neg. " + exe +
         " notes.txt pic01\n\nTwo files pic01.86i and pic01.bmp will be produced\n\n"
         "Version " BORVALE_VERSION
         ". borvale, notes to TI calculator pictures; by the borvale project.\n";
}

// Compared byte for byte with standard output, so a new option, a changed model or even a shifted
// column in the program's help has to be repeated here. Unlike usageText, this text goes with
// status 0.
std::string helpText() {
  const std::string exe = BORVALE_EXE;
  return "\nUsage: " + exe + " [options] <text file> <Ti pic file>\n       " + exe +
         " --show <picture file>\n"
         "\nOptions, before the two arguments:\n"
         "  --show        print the picture on standard output as well; with one argument\n"
         "                (any model's picture file, such as .86i or .8xi) and without --png,\n"
         "                print that picture instead and write nothing; a group file (.86g,\n"
         "                .8xg, ...) picture by picture, each after a line Picture K of N: NAME\n"
         "  --png         write <Ti pic file>.png as well: the calculator's screen\n"
         "  --model M     write the files for calculator M (--model=M as well):\n"
         "                  85     TI-85          .85i  128 x 63     5 characters\n"
         "                  86     TI-86          .86i  128 x 63     up to 8 characters\n"
         "                  82     TI-82          .82i  95 x 63      Pic1 to Pic9, Pic0\n"
         "                  83     TI-83          .83i  95 x 63      Pic1 to Pic9, Pic0\n"
         "                  83p    TI-83 Plus     .8xi  95 x 63      Pic1 to Pic9, Pic0\n"
         "                  84p    TI-84 Plus     .8xi  95 x 63      Pic1 to Pic9, Pic0\n"
         "                  89     TI-89          .89i  159 x 77     up to 8 characters\n"
         "                  92     TI-92          .92i  239 x 103    up to 8 characters\n"
         "                  92p    TI-92 Plus     .9xi  239 x 103    up to 8 characters\n"
         "                  v200   Voyage 200     .v2i  239 x 103    up to 8 characters\n"
         "                  84pce  TI-84 Plus CE  .8ci  132 x 82     Pic1 to Pic9, Pic0\n"
         "                  84pcse TI-84 Plus CSE .8ci  132 x 82     Pic1 to Pic9, Pic0\n"
         "                the canvas is the part of the picture the graph screen shows; on\n"
         "                the TI-82/83/84 a picture name PicN (any case) names the variable\n"
         "                PicN and any other Pic1; on the TI-89/92 the variable is the name's\n"
         "                first 8 characters in lower case, in the folder main; on the\n"
         "                colour screens (84pce, 84pcse) a canvas pixel is 2 x 2 screen pixels\n"
         "  --scale S     the colour screens' canvas (--scale=S as well): 2, the default,\n"
         "                132 x 82 pixels of 2 x 2 screen pixels; 1, the whole screen,\n"
         "                265 x 165 pixels; with --show, how a colour picture is read\n"
         "  --color C     the ink of a colour screen's picture (--color=C as well):\n"
         "                blue, red, black (the default), magenta, green, orange, brown, navy,\n"
         "                lightblue, yellow, white, lightgrey, mediumgrey, grey, darkgrey\n"
         "  --font F      the font of the note's text (--font=F as well): tiny, the default,\n"
         "                3 x 4 glyphs in cells 4 pixels wide on lines 5 rows apart; or clear,\n"
         "                glyphs up to 5 x 6 on lines 6 rows apart, capitals and small letters,\n"
         "                every printable ASCII character, the note read as UTF-8 with Greek\n"
         "                letters, mathematical signs, arrows, superscripts, subscripts and\n"
         "                accented letters; words kept whole at the edge, \\: a colon\n"
         "  --pages       a note longer than one screen: a picture for each page,\n"
         "                <Ti pic file>-1.86i ... -N.86i, and <Ti pic file>.86g with them all\n"
         "                (the model's extensions and pages; on the calculators of Pic1 to Pic9\n"
         "                and Pic0, the variables from the picture name's PicN on)\n"
         "  -h, --help    print this text and end\n"
         "  -V, --version print the version and end\n"
         "  --            the next argument is the text file, whatever it looks like\n"
         "A text file named - is standard input.\n"
         "\neg. " +
         exe +
         " notes.txt pic01\n\nTwo files pic01.86i and pic01.bmp will be produced\n\n"
         "Version " BORVALE_VERSION
         ". borvale, notes to TI calculator pictures; by the borvale project.\n";
}

TEST(Program, EmptyTextGivesABlankPictureInBothFiles) {
  TempDir dir;
  writeFile(dir / "empty.txt", "");
  // A third argument is accepted without a message and changes nothing about the run.
  const RunResult run = runBorvale({"empty.txt", "pic", "ignored third"}, {dir.path()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kGoodRunOutput);
  EXPECT_EQ(run.err, "");
  // Of the 1080 bytes, 1008 are the picture: 128 x 63 pixels at eight to the byte. The other 72
  // surround it.
  EXPECT_EQ(fs::file_size(dir / "pic00000.86i"), 1080u);
  // The two numbers of the last progress line added up: 118 + 4032 = 4150.
  EXPECT_EQ(fs::file_size(dir / "pic.bmp"), 4150u);
  // The note and the two files of the run; a leftover temporary would make it four.
  EXPECT_EQ(countEntries(dir.path()), 3u);
}

// Every way a run can end with the usage text or the load error: status 255, nothing written,
// files already at the names left alone, and exactly the documented lines.
TEST(Program, UsageAndLoadErrorsWriteNothing) {
  const std::string usage = usageText();
  // Printed before the text file is read, so a load error leaves this line on standard output
  // while a mistake in the arguments leaves nothing there.
  const std::string mapSize = "Size of MonoMap is 1008\n";
  // One character more than the 511 that a text name may have. It ends as a load error, whereas a
  // picture name that is too long gives the usage text: 508 characters and a four-character
  // extension make 512.
  const std::string longText(512, 'n');
  // Every model the table has, as the message lists them.
  const std::string kModelList =
      "85 (TI-85), 86 (TI-86), 82 (TI-82), 83 (TI-83), 83p (TI-83 Plus), 84p (TI-84 Plus), "
      "89 (TI-89), 92 (TI-92), 92p (TI-92 Plus), v200 (Voyage 200), 84pce (TI-84 Plus CE) and "
      "84pcse (TI-84 Plus CSE)";
  // Both output streams are compared whole. An escape byte in an argument must come back as the
  // four visible characters \x1b. The names folder and /proc/self/mem can both be opened but not
  // read from the start, so they reach the error by a failed read, where missing.txt fails on
  // opening.
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  } cases[] = {
      {{}, "", usage},
      {{"n.txt"}, "", usage},
      {{"--show", "--png", "n.txt"}, "", usage},
      {{"--model", "84", "n.txt", "pic"},
       "",
       "Error: --model \"84\" names no calculator; the models are " + kModelList + "\n"},
      {{"--model=8\x1b", "n.txt", "pic"},
       "",
       "Error: --model \"8\\x1b\" names no calculator; the models are " + kModelList + "\n"},
      {{"--model"}, "", "Error: --model needs a model; the models are " + kModelList + "\n"},
      {{"--font", "Clear", "n.txt", "pic"},
       "",
       "Error: --font \"Clear\" names no font; the fonts are tiny (the default) and clear\n"},
      {{"--font"}, "", "Error: --font needs a font; the fonts are tiny (the default) and clear\n"},
      {{"--scale", "3", "--model", "84pce", "n.txt", "pic"},
       "",
       "Error: --scale \"3\" names no scale; the scales are 1 (the whole screen) and 2 (the "
       "default)\n"},
      {{"--scale"},
       "",
       "Error: --scale needs a scale; the scales are 1 (the whole screen) and 2 (the default)\n"},
      // A scale is the colour screens' alone, the default one too.
      {{"--scale=1", "n.txt", "pic"},
       "",
       "Error: --scale is for the calculators with a colour screen (--model 84pce or 84pcse)\n"},
      {{"--model", "89", "--scale", "2", "n.txt", "pic"},
       "",
       "Error: --scale is for the calculators with a colour screen (--model 84pce or 84pcse)\n"},
      {{"n.txt", std::string(508, 'p')}, "", usage},  // no room for an extension
      {{"n.txt", ""}, "", usage},                     // would write ".bmp" and "00000.86i"
      {{"n.txt", "out/"}, "", usage},                 // would write "out/.bmp"
      {{"missing.txt", "pic"}, mapSize, "Error in reading text file missing.txt\n"},
      {{"folder", "pic"}, mapSize, "Error in reading text file folder\n"},
      {{longText, "pic"}, mapSize, "Error in reading text file " + longText + "\n"},
      {{"/proc/self/mem", "pic"}, mapSize, "Error in reading text file /proc/self/mem\n"},
      {{"no\x1b[2Jsuch", "pic"}, mapSize, "Error in reading text file no\\x1b[2Jsuch\n"},
      // The variable-name warning comes only with a run that writes the files.
      {{"missing.txt", "1abc"}, mapSize, "Error in reading text file missing.txt\n"},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so that a file written by one case cannot upset the entry
    // count of the next.
    TempDir dir;
    // The text file exists in every case, so a case that names n.txt fails because of its other
    // arguments and not for want of a text.
    writeFile(dir / "n.txt", "abc");
    fs::create_directory(dir / "folder");
    // With out present, the picture name out/ has somewhere to be written, and the count of its
    // entries below shows that nothing was.
    fs::create_directory(dir / "out");
    // These are the two names a successful run for pic would write, so a run that opened its
    // outputs before finding the error would destroy the old contents.
    writeFile(dir / "pic00000.86i", "old calculator file");
    writeFile(dir / "pic.bmp", "old preview");
    const RunResult run = runBorvale(c.args, {dir.path()});
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(run.status, kFailureStatus) << what;
    EXPECT_EQ(run.out, c.out) << what;
    EXPECT_EQ(run.err, c.err) << what;
    EXPECT_EQ(readFile(dir / "pic00000.86i"), "old calculator file") << what;
    EXPECT_EQ(readFile(dir / "pic.bmp"), "old preview") << what;
    // The text, the two directories and the two old files.
    EXPECT_EQ(countEntries(dir.path()), 5u) << what;
    EXPECT_EQ(countEntries(dir / "out"), 0u) << what;
  }
}

TEST(Program, DirectoryPartOfThePictureName) {
  TempDir dir;
  writeFile(dir / "empty.txt", "");
  fs::create_directory(dir / "d");
  fs::create_directory(dir / "out");
  // Padding of the file name goes by the length of the whole argument, directory included. The
  // three characters of d/p get five zeros, giving d/p00000.86i, while the five of out/p get none.
  EXPECT_EQ(runBorvale({"empty.txt", "d/p"}, {dir.path()}).status, 0);
  EXPECT_EQ(runBorvale({"empty.txt", "out/p"}, {dir.path()}).status, 0);
  EXPECT_TRUE(fs::exists(dir / "d" / "p00000.86i"));
  EXPECT_TRUE(fs::exists(dir / "d" / "p.bmp"));
  EXPECT_TRUE(fs::exists(dir / "out" / "p.86i"));
  // The variable is named after the last component, padded as a short name is.
  EXPECT_EQ(variableOf(readFile(dir / "out" / "p.86i")), "p0000");
}

TEST(Program, AFailedWriteIsReportedAndTheOtherFileStillWritten) {
  TempDir dir;
  writeFile(dir / "empty.txt", "");
  // The directory no does not exist, so both writes fail. Two messages are expected, which shows
  // that the second file is still tried after the first has failed.
  const RunResult missing = runBorvale({"empty.txt", "no/p"}, {dir.path()});
  EXPECT_EQ(missing.status, kFailureStatus);
  // The progress lines as in a good run; 764 + "p0000" = 0x042c.
  EXPECT_EQ(missing.out,
            "Size of MonoMap is 1008\nCheckSum 042c\nSizeof BMPMAP is 118 image_size 4032\n");
  EXPECT_EQ(missing.err, "Error in writing file no/p00000.86i\nError in writing file no/p.bmp\n");

  // A failed PNG fails the run as well; the other two files are written.
  fs::create_directory(dir / "shown.png");
  // A directory already has the name shown.png, so the PNG cannot be put there, while nothing
  // stands in the way of the other two files.
  const RunResult png = runBorvale({"--png", "empty.txt", "shown"}, {dir.path()});
  EXPECT_EQ(png.status, kFailureStatus);
  EXPECT_EQ(png.err, "Error in writing file shown.png\n");
  EXPECT_EQ(fs::file_size(dir / "shown.86i"), 1080u);
  EXPECT_EQ(fs::file_size(dir / "shown.bmp"), 4150u);
  // Clears away this part's entries, because the count at the end of the test expects three.
  fs::remove(dir / "shown.png");
  fs::remove(dir / "shown.86i");
  fs::remove(dir / "shown.bmp");

  // A name a terminal would obey is shown escaped.
  const RunResult escaped = runBorvale({"empty.txt", "no/\x1b[2Jp"}, {dir.path()});
  EXPECT_EQ(escaped.err,
            "Warning: the calculator will refuse the variable name \"\\x1b[2Jp\": it does not "
            "start with a letter\n"
            "Error in writing file no/\\x1b[2Jp.86i\nError in writing file no/\\x1b[2Jp.bmp\n");

  // Under a 2000-byte file-size limit the 1080-byte file fits and the 4150-byte one does not.
  writeFile(dir / "pic.bmp", "an older preview");
  RunOptions limited{dir.path()};
  limited.fileSizeLimit = 2000;
  const RunResult run = runBorvale({"empty.txt", "pic"}, limited);
  EXPECT_EQ(run.status, kFailureStatus);
  EXPECT_EQ(run.out, kGoodRunOutput);
  EXPECT_EQ(run.err, "Error in writing file pic.bmp\n");
  EXPECT_EQ(fs::file_size(dir / "pic00000.86i"), 1080u);
  // The old preview survives whole, neither cut short nor emptied, so the program must not write
  // straight over an existing file.
  EXPECT_EQ(readFile(dir / "pic.bmp"), "an older preview");
  EXPECT_EQ(countEntries(dir.path()), 3u);  // no temporary left behind
}

TEST(Program, TextFromAPipeMatchesTheSameTextFromAFile) {
  TempDir dir;
  // CR LF, a command and a 0x1A byte with text after it: bytes that a pipe and a file must both
  // treat alike.
  const std::string text = "pipe\r\n:l 0 0 20 9:ok\x1A ignored";
  writeFile(dir / "notes.txt", text);
  // An assertion that stops the test, since without this file there is nothing to compare the
  // piped run with.
  ASSERT_EQ(runBorvale({"notes.txt", "filed"}, {dir.path()}).status, 0);
  RunOptions piped{dir.path()};
  piped.stdinBytes = text;
  const RunResult run = runBorvale({"/dev/stdin", "piped"}, piped);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The names piped and filed differ, and so do the variable names in the files, which is why the
  // pictures alone are compared.
  EXPECT_EQ(pictureOf(readFile(dir / "piped.86i")), pictureOf(readFile(dir / "filed.86i")));

  // More than the first read of a pipe takes (64 KiB): the byte at 65536, an A after a command
  // of spaces, must not be lost.
  const std::string longText = ":" + std::string(65534, ' ') + ":A";
  // The text has 65537 bytes: a colon at 0, spaces from 1 to 65534, the closing colon at 65535 and
  // the A at 65536, the first byte past 64 KiB.
  writeFile(dir / "long.txt", longText);
  ASSERT_EQ(runBorvale({"long.txt", "longf"}, {dir.path()}).status, 0);
  piped.stdinBytes = longText;
  ASSERT_EQ(runBorvale({"-", "longp"}, piped).status, 0);
  EXPECT_EQ(pictureOf(readFile(dir / "longp.86i")), pictureOf(readFile(dir / "longf.86i")));
  // If both runs lost the A, the two pictures would still be equal, both blank. This makes sure
  // that something was drawn.
  EXPECT_NE(pictureOf(readFile(dir / "longp.86i")), std::string(1008, '\0'));

  piped.stdinBytes = "";  // an empty pipe is an empty text
  const RunResult empty = runBorvale({"/dev/stdin", "pic"}, piped);
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, kGoodRunOutput);
}

// Far enough back that any real read gives a later time. It also suits Linux mounts with relatime,
// which skip the update when the recorded access is recent but make it when that is more than a
// day old.
constexpr std::time_t kLongAgo = 946684800;  // 2000-01-01

// Whole seconds since the epoch; the fraction is dropped, which does no harm when the comparison
// is with a time years back.
std::time_t accessTime(const std::filesystem::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_atime;
}

// The first entry is the access time and the second the modification time, which UTIME_OMIT leaves
// as it is.
void setAccessTime(const std::filesystem::path& path, std::time_t when) {
  const timespec times[2] = {{when, 0}, {0, UTIME_OMIT}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Sets the access time of `path` far back and reads the file: true when that moved it (the file
// system records reads), with the time set back again for the next reader.
bool accessTimeMovesOnRead(const std::filesystem::path& path) {
  setAccessTime(path, kLongAgo);
  readFile(path);
  const bool moved = accessTime(path) > kLongAgo;
  // Without this the time would stay moved by the read just made, and a later check could not tell
  // whether the program had read the file too.
  setAccessTime(path, kLongAgo);
  return moved;
}

// Runs the same command in two directories that differ in borvale.ini alone. The status, both
// streams and both files must agree, although the settings file has been read.
TEST(Program, ASettingsFileChangesNothing) {
  TempDir plain;
  TempDir configured;
  const std::string text = "abc:b 1 1 20 20:\n";
  writeFile(plain / "n.txt", text);
  writeFile(configured / "n.txt", text);
  writeFile(configured / "borvale.ini",
            "[borvale]\ninpath=/x\noutpath=/y\noutput=zzz\ninput=q\nformat=3\ndefaultobjects=1\n");
  // The settings file is read: its access time, set far back, moves when the run reads it.
  const std::filesystem::path ini = configured / "borvale.ini";
  // Has to come before the run in configured, as it leaves the access time set back for that run
  // to move. It is false where the file system does not record reads, for example on a noatime
  // mount, and the check below is then left out.
  const bool recordsReads = accessTimeMovesOnRead(ini);
  const RunResult a = runBorvale({"n.txt", "pic"}, {plain.path()});
  const RunResult b = runBorvale({"n.txt", "pic"}, {configured.path()});
  if (recordsReads) {
    EXPECT_GT(accessTime(ini), kLongAgo) << "the run did not read the settings file";
  }
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(readFile(plain / "pic00000.86i"), readFile(configured / "pic00000.86i"));
  EXPECT_EQ(readFile(plain / "pic.bmp"), readFile(configured / "pic.bmp"));
}

TEST(Program, OptionsAndVariableNameWarnings) {
  const std::string help = helpText();
  const std::string refused = "Warning: the calculator will refuse the variable name ";
  // A case with tiPic set is checked by the pattern of its output and by its picture, and its out
  // is not looked at. With nullptr, out must match exactly and nothing may be written. For 1abc
  // the file name gets five zeros but the variable name is filled up to five characters, giving
  // 1abc0.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
    const char* tiPic;  // the calculator file the run writes, if any
  } cases[] = {
      {{"--help"}, 0, help, "", nullptr},
      {{"-h", "notes.txt", "pic"}, 0, help, "", nullptr},
      {{"--version"}, 0, "borvale " BORVALE_VERSION "\n", "", nullptr},
      {{"-V"}, 0, "borvale " BORVALE_VERSION "\n", "", nullptr},
      {{"--", "--help", "opt01"}, 0, "", "", "opt01.86i"},
      {{"notes.txt", "pic01"}, 0, "", "", "pic01.86i"},
      {{"notes.txt", "out/pic"}, 0, "", "", "out/pic.86i"},
      {{"notes.txt", "out/1abc"},
       0,
       "",
       refused + "\"1abc0\": it does not start with a letter\n",
       "out/1abc.86i"},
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
    // A text file whose name looks like an option, for the case where -- comes first and --help
    // has to be opened as a file.
    writeFile(dir / "--help", kNotes);
    const RunResult run = runBorvale(c.args, {dir.path()});
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(run.status, c.status) << what;
    EXPECT_EQ(run.err, c.err) << what;
    if (c.tiPic != nullptr) {
      EXPECT_TRUE(isGoodRunOutput(run.out)) << what << run.out;
      EXPECT_EQ(pictureOf(readFile(dir / c.tiPic)), notesPicture()) << what;
    } else {
      EXPECT_EQ(run.out, c.out) << what;
      // The directory out and the two texts put there above.
      EXPECT_EQ(countEntries(dir.path()), 3u) << what;  // nothing written
    }
  }
}

// --model 85 writes the default file's bytes as NAME.85i; --model 86 the TI-86 layout of the
// same picture as NAME.86i, named without padding. The preview is the same.
TEST(Program, EachModelsFile) {
  TempDir dir;
  writeFile(dir / "notes.txt", kNotes);
  // A name of two characters makes the padding visible: ab00000 for the default file and for the
  // TI-85, plain ab for the TI-86.
  ASSERT_EQ(runBorvale({"notes.txt", "ab"}, {dir.path()}).status, 0);
  const std::string defaultFile = readFile(dir / "ab00000.86i");
  const std::string bmp = readFile(dir / "ab.bmp");

  const RunResult ti85 = runBorvale({"--model", "85", "notes.txt", "ab"}, {dir.path()});
  EXPECT_EQ(ti85.status, 0);
  EXPECT_EQ(ti85.err, "");
  EXPECT_EQ(readFile(dir / "ab00000.85i"), defaultFile);

  // The preview has the same name for every model. With the old one gone, the comparison further
  // down proves that the TI-86 run wrote its own.
  fs::remove(dir / "ab.bmp");
  const RunResult ti86 = runBorvale({"--model", "86", "notes.txt", "ab"}, {dir.path()});
  EXPECT_EQ(ti86.status, 0);
  EXPECT_EQ(ti86.err, "");
  const std::string ti86File = readFile(dir / "ab.86i");
  // Three bytes more than the default file. The test stops here on another size, because the
  // checksum below is taken from fixed positions, 1081 and 1082.
  ASSERT_EQ(ti86File.size(), 1083u);
  EXPECT_EQ(ti86File.substr(0, 8), "**TI86**");
  // The name field is filled up to eight characters with spaces, not with zeros.
  EXPECT_EQ(ti86File.substr(kDataStart + kEntryNameAt, 8), "ab      ");
  EXPECT_EQ(ti86File.substr(kDataStart + entryPictureAt(*findModel("86")), 1008),
            pictureOf(defaultFile));
  EXPECT_EQ(readFile(dir / "ab.bmp"), bmp);
  EXPECT_EQ(
      ti86.out, "Size of MonoMap is 1008\nCheckSum " + [&] {
        // Four hex digits and the closing null.
        char sum[5];
        // The printed checksum must be the one stored in the last two bytes of the file, low byte
        // first: 98 04 would read as 0498. The casts keep a byte of 0x80 or more from turning
        // negative and filling the upper bits.
        std::snprintf(sum, sizeof sum, "%04x",
                      static_cast<unsigned char>(ti86File[1081]) |
                          static_cast<unsigned char>(ti86File[1082]) << 8);
        return std::string(sum);
      }() + "\nSizeof BMPMAP is 118 image_size 4032\n");

  // The TI-86's rules for a name: eight characters, all of them checked.
  const RunResult refused = runBorvale({"--model", "86", "notes.txt", "formula-"}, {dir.path()});
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.err,
            "Warning: the calculator will refuse the variable name \"formula-\": it holds a "
            "character that is neither a letter nor a digit\n");
  // --show reads what each writes.
  EXPECT_EQ(runBorvale({"--show", "ab.86i"}, {dir.path()}).out,
            runBorvale({"--show", "ab00000.85i"}, {dir.path()}).out);
}

TEST(Program, AMinusReadsStandardInputLikeAFileWithThoseBytes) {
  TempDir dir;
  RunOptions piped{dir.path()};
  piped.stdinBytes = kNotes;
  // The name - stands for standard input here, and the picture must equal the one notesPicture got
  // from a file with the same bytes.
  const RunResult run = runBorvale({"-", "piped"}, piped);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(isGoodRunOutput(run.out)) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(pictureOf(readFile(dir / "piped.86i")), notesPicture());
  EXPECT_EQ(fs::file_size(dir / "piped.bmp"), 4150u);
}

}  // namespace
}  // namespace borvale
