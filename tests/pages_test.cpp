// Whole-program tests of --pages: a picture per screen and one group file of them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/ti_pic.h"
#include "run_program.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::countEntries;
using testing_support::kFailureStatus;
using testing_support::pictureOf;
using testing_support::readFile;
using testing_support::runBorvale;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

std::string lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// The picture a plain run draws for `text`.
std::string pictureOfText(const std::string& text) {
  // The run gets a directory of its own, so its files never mix with those of the calling test.
  // Callers compare canvas bytes only: the variable name, and the checksum with it, differs
  // between this run and a page's file.
  TempDir dir;
  writeFile(dir / "n.txt", text);
  EXPECT_EQ(runBorvale({"n.txt", "plain"}, {dir.path()}).status, 0);
  return pictureOf(readFile(dir / "plain.86i"));
}

TEST(PagesRun, ANoteOfOneScreenGivesWhatARunWithoutPagesGives) {
  // Three notes that must stay on one screen: twelve lines, which just fill it, the same with
  // blank lines after them, and a form feed with nothing behind it.
  for (const std::string& text : {lines(1, 12), lines(1, 12) + "\n\n", std::string("a\x0c")}) {
    TempDir plain;
    TempDir paged;
    writeFile(plain / "n.txt", text);
    writeFile(paged / "n.txt", text);
    // The same file names in two directories, so that messages naming a file can be compared word
    // for word.
    const RunResult a = runBorvale({"--png", "--show", "n.txt", "notes"}, {plain.path()});
    const RunResult b =
        runBorvale({"--pages", "--png", "--show", "n.txt", "notes"}, {paged.path()});
    EXPECT_EQ(b.status, a.status);
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(b.err, a.err);
    for (const char* file : {"notes.86i", "notes.bmp", "notes.png"}) {
      EXPECT_EQ(readFile(paged / file), readFile(plain / file)) << file;
    }
    // The four are n.txt and the .86i, .bmp and .png of the picture. The file names carry no page
    // number.
    EXPECT_EQ(countEntries(paged.path()), 4u);  // no group file
  }
}

TEST(PagesRun, EachPageItsFilesAndOneGroupFileOfThemAll) {
  TempDir dir;
  writeFile(dir / "n.txt", lines(1, 12) + lines(13, 14) + "\x0c" + "third");
  const RunResult run = runBorvale({"--pages", "--png", "n.txt", "notes"}, {dir.path()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string pages[] = {lines(1, 12), lines(13, 14), "third"};
  // The expected output is built in the order the run prints it: the size line once, three lines
  // for each page, then the group's two lines.
  std::string out = "Size of MonoMap is 1008\n";
  std::string entries;
  for (int page = 1; page <= 3; ++page) {
    const std::string name = "notes-" + std::to_string(page);
    const std::string file = readFile(dir / (name + ".86i"));
    // This must stop the test when it fails, since the checksum below is read at fixed places,
    // 1078 and 1079.
    ASSERT_EQ(file.size(), 1080u) << name;
    EXPECT_EQ(pictureOf(file), pictureOfText(pages[page - 1])) << name;
    // The page number takes the place of the last letter: "notes" becomes "note1", still five
    // characters.
    EXPECT_EQ(file.substr(kDataStart + kEntryNameAt, 5), "note" + std::to_string(page));
    EXPECT_EQ(fs::file_size(dir / (name + ".bmp")), 4150u);
    EXPECT_TRUE(fs::exists(dir / (name + ".png")));
    char checksum[32];
    // The last two bytes of the file hold the checksum, low byte first, so c9 7a prints as 7ac9.
    // Without the casts a byte from 0x80 up could turn negative where char is signed and spoil the
    // high half.
    std::snprintf(checksum, sizeof checksum, "CheckSum %04x\n",
                  static_cast<unsigned char>(file[1078]) | static_cast<unsigned char>(file[1079])
                                                               << 8);
    out += "Page " + std::to_string(page) + " of 3: " + name + ".86i, variable note" +
           std::to_string(page) + "\n" + checksum + "Sizeof BMPMAP is 118 image_size 4032\n";
    // An entry is the variable's header and its picture, 1023 bytes, without the file's header
    // before it or the two checksum bytes after it.
    entries += file.substr(kDataStart, 1023);
  }
  // The group: the same header, the three entries in order, one checksum over them.
  const std::string group = readFile(dir / "notes.86g");
  ASSERT_EQ(group.size(), kDataStart + 3 * 1023 + 2);
  // The comparison stops before the data length, the one header field that has to differ between
  // one entry and three.
  EXPECT_EQ(group.substr(0, kDataLengthAt), readFile(dir / "notes-1.86i").substr(0, kDataLengthAt));
  EXPECT_EQ(group.substr(kDataStart, 3 * 1023), entries);
  int sum = 0;
  // The sum runs over the entries alone, without the file header. At most 3 * 1023 * 255 = 782595,
  // it fits an int, and only its low 16 bits are stored.
  for (const char byte : entries) sum += static_cast<unsigned char>(byte);
  char checksum[32];
  std::snprintf(checksum, sizeof checksum, "CheckSum %04x\n", sum % 65536);
  out += "Group file notes.86g: 3 pictures\n" + std::string(checksum);
  EXPECT_EQ(run.out, out);
  // The note, three files for each of the three pages, and the group file: 11.
  EXPECT_EQ(countEntries(dir.path()), 1u + 3 * 3 + 1);

  // --show reads it back, every picture after a line naming it.
  const RunResult shown = runBorvale({"--show", "notes.86g"}, {dir.path()});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out.find("Picture 1 of 3: note1\n"), 0u);
  EXPECT_NE(shown.out.find("Picture 3 of 3: note3\n"), std::string::npos);
  const RunResult first = runBorvale({"--show", "notes-1.86i"}, {dir.path()});
  EXPECT_NE(shown.out.find(first.out), std::string::npos);
}

// The bundled course, as the README and the manual page show it.
TEST(PagesRun, TheBundledCourseIsThreePages) {
  TempDir dir;
  // The note is read from the source tree, but the picture name is relative, so the files land in
  // the temporary directory.
  const RunResult run =
      runBorvale({"--pages", BORVALE_SOURCE_DIR "/examples/course.txt", "phys"}, {dir.path()});
  EXPECT_EQ(run.status, 0);
  // The checksums pin every pixel sum of the course, so a change in drawing or page breaks shows
  // here. The group's is the sum of the pages' in 16 bits: 7ac9 + 44d9 + 0d01 = cca3.
  EXPECT_EQ(run.out,
            "Size of MonoMap is 1008\n"
            "Page 1 of 3: phys-1.86i, variable phys1\nCheckSum 7ac9\n"
            "Sizeof BMPMAP is 118 image_size 4032\n"
            "Page 2 of 3: phys-2.86i, variable phys2\nCheckSum 44d9\n"
            "Sizeof BMPMAP is 118 image_size 4032\n"
            "Page 3 of 3: phys-3.86i, variable phys3\nCheckSum 0d01\n"
            "Sizeof BMPMAP is 118 image_size 4032\n"
            "Group file phys.86g: 3 pictures\nCheckSum cca3\n");
}

TEST(PagesRun, ShowPrintsEveryPageAfterALineNamingIt) {
  TempDir dir;
  writeFile(dir / "n.txt", "first\x0csecond");
  const RunResult run = runBorvale({"--pages", "--show", "n.txt", "notes"}, {dir.path()});
  ASSERT_EQ(run.status, 0);
  // The line break is part of the search: the report of a written page also starts "Page 1 of 2",
  // but goes on with a colon and the file name.
  const std::size_t one = run.out.find("Page 1 of 2\n");
  const std::size_t two = run.out.find("Page 2 of 2\n");
  ASSERT_NE(one, std::string::npos);
  ASSERT_NE(two, std::string::npos);
  EXPECT_LT(one, two);
  const RunResult alone = runBorvale({"--show", "notes-2.86i"}, {dir.path()});
  // The naming line is 12 characters long, break included. What follows it to the end of the
  // output must be the second picture and nothing more.
  EXPECT_EQ(run.out.substr(two + 12), alone.out);
}

// More pages than a group file holds: an error, and nothing written.
TEST(PagesRun, TooManyPagesWriteNothing) {
  std::string text;
  // Each page is five bytes, "page" and its form feed. The last form feed opens no further page,
  // so this makes 65 pages and not 66.
  for (int i = 0; i < 65; ++i) text += "page\x0c";
  // The limit depends on the entry size. 64 entries of 1023 bytes make 65472, which a 16-bit data
  // length can still hold; with --model 86 an entry has 1026 bytes, and 64 of them make 65664, too
  // many.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--pages", "n.txt", "notes"},
       "Error: the note needs 65 pages, more than a group file holds (64)\n"},
      {{"--pages", "--model", "86", "n.txt", "notes"},
       "Error: the note needs 65 pages, more than a group file holds (63)\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    writeFile(dir / "n.txt", text);
    const RunResult run = runBorvale(c.args, {dir.path()});
    EXPECT_EQ(run.status, kFailureStatus);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "Size of MonoMap is 1008\n");
    EXPECT_EQ(countEntries(dir.path()), 1u);
  }
  // 64 pages fit the TI-85 layout's group.
  TempDir dir;
  writeFile(dir / "n.txt", text.substr(0, 64 * 5));
  const RunResult run = runBorvale({"--pages", "n.txt", "notes"}, {dir.path()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fs::file_size(dir / "notes.86g"), kDataStart + 64 * 1023 + 2);
  // A number of two digits costs two letters of the name: "notes" becomes "not64".
  EXPECT_EQ(readFile(dir / "notes-64.86i").substr(kDataStart + kEntryNameAt, 5), "not64");
}

// Megabytes of form feeds or of line breaks: the run stops counting soon past the limit, in
// a memory limit that holding every page would pass many times over.
TEST(PagesRun, AHugeNoteEndsAtTheLimitInLittleMemory) {
  for (const char filler : {'\x0c', '\n'}) {
    TempDir dir;
    writeFile(dir / "big.txt", std::string(10u << 20, filler));
    testing_support::RunOptions options{dir.path()};
#ifndef BORVALE_SANITIZED
    // The limit is on address space, of which a sanitizer reserves far more than this for itself,
    // so sanitized builds run without it. 64 MiB leaves room for the note's own 10 MiB.
    options.memoryLimit = 64L << 20;
#endif
    const RunResult run = runBorvale({"--pages", "big.txt", "big"}, options);
    // A run that aborts for lack of memory, or is killed at the time limit, shows up here as a
    // signal. The filler is printed as a number, 12 or 10, because the character itself would be
    // invisible.
    EXPECT_EQ(run.signal, 0) << int{filler};
    EXPECT_EQ(run.status, kFailureStatus) << int{filler};
    // No page count is named here, unlike the message for 65 pages, because the counting ended
    // before the note did.
    EXPECT_EQ(run.err, "Error: the note needs more pages than a group file holds (64)\n");
    EXPECT_EQ(run.out, "Size of MonoMap is 1008\n");
    EXPECT_EQ(countEntries(dir.path()), 1u);
  }
}

// The room for page numbers is needed only by a note of pages: with --pages, a one-page note
// of the longest picture name gives the plain run's files, and a longer note says what is short.
TEST(PagesRun, LongPictureNamesNeedRoomOnlyForRealPages) {
  TempDir dir;
  const std::string longest = testing_support::nestedPath(dir.path(), 507);
  writeFile(dir / "one.txt", "one page");
  const RunResult one = runBorvale({"--pages", "one.txt", longest}, {dir.path()});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.err, "");
  EXPECT_EQ(fs::file_size(dir / (longest + ".86i")), 1080u);

  // One character too many: a page adds "-1" or "-2" to the name, and 506 + 2 is past the 507 that
  // the run above could still use.
  const std::string name = testing_support::nestedPath(dir.path(), 506);
  writeFile(dir / "two.txt", "first\x0csecond");
  // Counted before the run and again after it, to show that the refused run left no page file
  // beside the intended name.
  const std::size_t before = testing_support::countEntries(dir / fs::path(name).parent_path());
  const RunResult two = runBorvale({"--pages", "two.txt", name}, {dir.path()});
  EXPECT_EQ(two.status, kFailureStatus);
  EXPECT_EQ(two.err,
            "Error: the note needs 2 pages, and their file names leave room for a picture name "
            "of 505 characters at most\n");
  EXPECT_EQ(testing_support::countEntries(dir / fs::path(name).parent_path()), before);
  const std::string fits = testing_support::nestedPath(dir.path(), 505);
  EXPECT_EQ(runBorvale({"--pages", "two.txt", fits}, {dir.path()}).status, 0);
  EXPECT_EQ(fs::file_size(dir / (fits + "-2.86i")), 1080u);
}

// A one-page run beside the group file of an earlier run of more pages says that the group is
// not this picture's, and leaves it as it was.
TEST(PagesRun, AnOlderGroupFileOfTheNameIsPointedOut) {
  TempDir dir;
  // The literal is split because b and c are hex digits: in one piece, \x0cb would be read as a
  // single escape.
  writeFile(dir / "three.txt",
            "a\x0c"
            "b\x0c"
            "c");
  writeFile(dir / "one.txt", "just one");
  ASSERT_EQ(runBorvale({"--pages", "three.txt", "notes"}, {dir.path()}).status, 0);
  const std::string group = readFile(dir / "notes.86g");
  // The warning must come with --pages and without it, and it must not fail the run.
  for (const auto& args : {std::vector<std::string>{"--pages", "one.txt", "notes"},
                           std::vector<std::string>{"one.txt", "notes"}}) {
    const RunResult run = runBorvale(args, {dir.path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "Warning: notes.86g is from an earlier run and does not hold this picture\n");
    EXPECT_EQ(readFile(dir / "notes.86g"), group);
  }
  // The group file of another model is not this run's either way.
  const RunResult ti85 = runBorvale({"--model", "85", "one.txt", "notes"}, {dir.path()});
  EXPECT_EQ(ti85.err, "");
}

TEST(PagesRun, EachModelsPagesAndGroup) {
  TempDir dir;
  writeFile(dir / "n.txt", "first\x0csecond");
  ASSERT_EQ(runBorvale({"--pages", "--model", "85", "n.txt", "ab"}, {dir.path()}).status, 0);
  EXPECT_EQ(fs::file_size(dir / "ab-1.85i"), 1080u);
  EXPECT_EQ(readFile(dir / "ab.85g").substr(0, 8), "**TI85**");
  ASSERT_EQ(runBorvale({"--pages", "--model", "86", "n.txt", "formulas"}, {dir.path()}).status, 0);
  const std::string page = readFile(dir / "formulas-2.86i");
  ASSERT_EQ(page.size(), 1083u);
  // With --model 86 the name has eight characters, so "formulas" loses only its last letter to the
  // page number. The three more than in the five-letter layout make the file 1083 bytes instead of
  // 1080.
  EXPECT_EQ(page.substr(kDataStart + kEntryNameAt, 8), "formula2");
  const std::string group = readFile(dir / "formulas.86g");
  EXPECT_EQ(group.size(), kDataStart + 2 * 1026 + 2);
  EXPECT_EQ(group.substr(kDataStart + 1026, 1026), page.substr(kDataStart, 1026));
}

TEST(PagesRun, BrokenGroupFilesAreRefused) {
  TempDir dir;
  writeFile(dir / "n.txt", "first\x0csecond\x0cthird");
  ASSERT_EQ(runBorvale({"--pages", "n.txt", "notes"}, {dir.path()}).status, 0);
  const std::string group = readFile(dir / "notes.86g");
  // Works on a copy, so each case differs from the good group file in one byte only.
  const auto broken = [&](std::size_t at, char value) {
    std::string file = group;
    file[at] = value;
    return file;
  };
  // The damaged header fields change the byte sum too, yet the field is what must be reported: the
  // structure is judged before the checksum. The picture's size sits 1010 bytes before the entry's
  // end, two bytes ahead of the 1008 of pixels.
  const struct {
    const char* what;
    std::string file;
    const char* problem;
  } cases[] = {
      {"a pixel of the third", broken(kDataStart + 2 * 1023 + 100, 0x55), "its checksum is wrong"},
      {"cut short", group.substr(0, group.size() - 1),
       "the length of its data section disagrees with its size"},
      {"the second's type", broken(kDataStart + 1023 + kEntryTypeAt, 0x12),
       "entry 2: its variable is not a picture"},
      {"the third's name length", broken(kDataStart + 2 * 1023 + kEntryNameLengthAt, 0),
       "entry 3: its variable header has a wrong length"},
      {"the first's picture size", broken(kDataStart + 1023 - 1010, 0x10),
       "entry 1: its picture is not 1008 bytes"},
  };
  for (const auto& c : cases) {
    writeFile(dir / "broken.86g", c.file);
    const RunResult run = runBorvale({"--show", "broken.86g"}, {dir.path()});
    EXPECT_EQ(run.status, kFailureStatus) << c.what;
    // Even with the fault in the third entry, the two good pictures before it must not be printed.
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.err, std::string("Error in reading picture file broken.86g: ") + c.problem + "\n")
        << c.what;
  }
}

TEST(PagesRun, AFailedPageFileFailsTheRunAndTheOthersAreWritten) {
  TempDir dir;
  writeFile(dir / "n.txt", "first\x0csecond");
  // A directory of that name makes writing the file fail whatever rights the test runs with, which
  // a read-only file would not do for root.
  fs::create_directory(dir / "notes-2.bmp");
  const RunResult run = runBorvale({"--pages", "n.txt", "notes"}, {dir.path()});
  EXPECT_EQ(run.status, kFailureStatus);
  EXPECT_EQ(run.err, "Error in writing file notes-2.bmp\n");
  EXPECT_TRUE(fs::exists(dir / "notes-2.86i"));
  EXPECT_TRUE(fs::exists(dir / "notes.86g"));
}

}  // namespace
}  // namespace borvale
