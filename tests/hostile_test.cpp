// Whole-program tests of a run under hostile conditions: memory limits, planted files, odd
// standard streams, signals in the middle of a write, links at the output names. Each checks the
// status and both output files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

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
using testing_support::Stdout;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

using testing_support::kFailureStatus;
const std::string kNotes = "notes :b 2 8 30 10:\n";

// The two files of `picture` (a name of five characters or more) as a run of `kNotes` writes
// them, made once in a directory of their own.
struct Expected {
  std::string tiPic;
  std::string bmp;
};
Expected expectedFiles(const std::string& picture) {
  TempDir dir;
  writeFile(dir / "n.txt", kNotes);
  EXPECT_EQ(runBorvale({"n.txt", picture}, {dir.path()}).status, 0);
  return {readFile(dir / (picture + ".86i")), readFile(dir / (picture + ".bmp"))};
}

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode;
}

// A file of `size` bytes that takes no room on the disk.
void makeSparse(const fs::path& path, std::uintmax_t size) {
  writeFile(path, "");
  fs::resize_file(path, size);
}

TEST(Hostile, TextThatCannotBeHeldIsTheLoadError) {
#ifdef BORVALE_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
  TempDir dir;
  makeSparse(dir / "huge.txt", std::uintmax_t{1} << 30);
  for (const std::string& text : {std::string("/dev/zero"), std::string("huge.txt")}) {
    RunOptions limited{dir.path()};
    limited.memoryLimit = 256L << 20;
    const RunResult run = runBorvale({text, "pic"}, limited);
    EXPECT_EQ(run.status, kFailureStatus) << text;
    EXPECT_EQ(run.signal, 0) << text;
    EXPECT_EQ(run.out, "Size of MonoMap is 1008\n") << text;
    EXPECT_EQ(run.err, "Error in reading text file " + text + "\n") << text;
    EXPECT_FALSE(fs::exists(dir / "pic00000.86i")) << text;
    EXPECT_FALSE(fs::exists(dir / "pic.bmp")) << text;
  }
}

// The smallest memory limit tried. Below the executable's size and a megabyte more (the system's
// loader, the stack, the C library's first pages) the system cannot start it at all: the kernel
// ends the process while it maps the executable (a signal), or the loader cannot map the C
// library (status 127). No code of borvale's runs there.
long smallestLimit() { return static_cast<long>(fs::file_size(BORVALE_EXE)) + (1L << 20); }

// From the smallest limit under which a process starts at all up to one under which a run
// succeeds, in steps of 4 KiB: no run aborts, each ends 0 or 255 with a message. A plain run, one
// with every preview, a note of 60 pages, and the viewing of a group file and of a picture, each
// a test of its own, so that they run side by side.
struct LimitedRun {
  const char* name;
  std::vector<std::string> args;
};
void PrintTo(const LimitedRun& run, std::ostream* out) { *out << run.name; }
class AtNoMemoryLimit : public testing::TestWithParam<LimitedRun> {};

TEST_P(AtNoMemoryLimit, DoesARunAbort) {
#ifdef BORVALE_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
  const std::vector<std::string>& args = GetParam().args;
  TempDir dir;
  writeFile(dir / "n.txt", kNotes);
  std::string sixtyPages;
  for (int page = 1; page <= 60; ++page) sixtyPages += "page " + std::to_string(page) + "\x0c";
  writeFile(dir / "pages.txt", sixtyPages);
  // A group file of two pictures, and one of the pages' pictures, to view.
  writeFile(dir / "two.txt", "first\x0csecond");
  ASSERT_EQ(runBorvale({"--pages", "two.txt", "two"}, {dir.path()}).status, 0);
  int started = 0;
  bool succeeded = false;
  for (long limit = smallestLimit(); limit < 64L << 20 && !succeeded; limit += 4096) {
    RunOptions limited{dir.path()};
    limited.memoryLimit = limit;
    const RunResult run = runBorvale(args, limited);
    if (run.status == 127) continue;  // the system's loader could not start the process

    ++started;
    ASSERT_EQ(run.signal, 0) << limit << ": " << run.err;
    ASSERT_TRUE(run.status == 0 || (run.status == kFailureStatus && !run.err.empty()))
        << limit << ": status " << run.status << ", " << run.err;
    succeeded = run.status == 0;
  }
  EXPECT_TRUE(succeeded);
  EXPECT_GT(started, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, AtNoMemoryLimit,
    testing::Values(LimitedRun{"Plain", {"n.txt", "pic"}},
                    LimitedRun{"WithEveryPreview", {"--show", "--png", "n.txt", "pic"}},
                    LimitedRun{"SixtyPages", {"--pages", "pages.txt", "pages"}},
                    LimitedRun{"ViewingAGroup", {"--show", "two.86g"}},
                    LimitedRun{"ViewingAPicture", {"--show", "two-2.86i"}}),
    [](const testing::TestParamInfo<LimitedRun>& each) { return std::string(each.param.name); });

// A group file of 99 pictures, viewed under memory limits from the smallest under which a
// process starts up to one under which it succeeds: a view that fails prints nothing at all, for
// nothing is printed until every entry has passed and every picture is drawn.
TEST(Hostile, AViewThatRunsOutOfMemoryPrintsNothing) {
#ifdef BORVALE_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
  TempDir dir;
  std::string pages;
  for (int page = 1; page < 99; ++page) pages += "page " + std::to_string(page) + "\x0c";
  writeFile(dir / "g.txt", pages + "page 99");
  ASSERT_EQ(runBorvale({"--pages", "--model", "89", "g.txt", "g"}, {dir.path()}).status, 0);
  int failed = 0;
  bool succeeded = false;
  for (long limit = smallestLimit(); limit < 64L << 20 && !succeeded; limit += 32768) {
    RunOptions limited{dir.path()};
    limited.memoryLimit = limit;
    const RunResult run = runBorvale({"--show", "g.89g"}, limited);
    if (run.status == 127) continue;  // the system's loader could not start the process
    succeeded = run.status == 0;
    if (succeeded) {
      EXPECT_NE(run.out.find("Picture 99 of 99: g99\n"), std::string::npos);
      break;
    }
    ++failed;
    ASSERT_EQ(run.out, "") << limit << ": " << run.err;
    ASSERT_FALSE(run.err.empty()) << limit;
  }
  EXPECT_TRUE(succeeded);
  EXPECT_GT(failed, 0);
}

TEST(Hostile, ASettingsFileThatIsNotAPlainSmallFileIsPassedOver) {
  const Expected expected = expectedFiles("notes");
  const struct {
    const char* what;
    void (*plant)(const fs::path& ini);
  } cases[] = {
      {"a FIFO", [](const fs::path& ini) { ASSERT_EQ(mkfifo(ini.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const fs::path& ini) { fs::create_symlink("/dev/zero", ini); }},
      {"a sparse 1 GiB file",
       [](const fs::path& ini) { makeSparse(ini, std::uintmax_t{1} << 30); }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    writeFile(dir / "n.txt", kNotes);
    c.plant(dir / "borvale.ini");
    RunOptions options{dir.path()};
#ifndef BORVALE_SANITIZED
    options.memoryLimit = 256L << 20;  // reading all of it would not fit
#endif
    const RunResult run = runBorvale({"n.txt", "notes"}, options);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    EXPECT_EQ(readFile(dir / "notes.86i"), expected.tiPic) << c.what;
    EXPECT_EQ(readFile(dir / "notes.bmp"), expected.bmp) << c.what;

    const RunResult usage = runBorvale({}, options);
    EXPECT_EQ(usage.status, kFailureStatus) << c.what;
    EXPECT_EQ(usage.err.rfind("\nUsage: ", 0), 0u) << c.what;
  }
}

TEST(Hostile, AFileWhoseSizeTheSystemGetsWrongIsReadToItsEnd) {
  const std::string version = readFile("/proc/version");
  ASSERT_FALSE(version.empty());
  ASSERT_EQ(fs::file_size("/proc/version"), 0u);  // what stat says of it
  TempDir dir;
  writeFile(dir / "copy.txt", version);
  ASSERT_EQ(runBorvale({"copy.txt", "copy0"}, {dir.path()}).status, 0);
  const RunResult run = runBorvale({"/proc/version", "proc0"}, {dir.path()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(pictureOf(readFile(dir / "proc0.86i")), pictureOf(readFile(dir / "copy0.86i")));
  EXPECT_NE(pictureOf(readFile(dir / "proc0.86i")), std::string(1008, '\0'));
  EXPECT_EQ(readFile(dir / "proc0.bmp"), readFile(dir / "copy0.bmp"));
}

TEST(Hostile, StandardStreams) {
  const Expected expected = expectedFiles("streams");
  const struct {
    const char* what;
    Stdout standardOutput;
    bool closeStdin;
    bool closeStderr;
    int status;
    const char* err;
  } cases[] = {
      {"stdout on /dev/full", Stdout::kFull, false, false, kFailureStatus,
       "Error in writing standard output\n"},
      {"stdout a pipe without a reader", Stdout::kReaderGone, false, false, kFailureStatus,
       "Error in writing standard output\n"},
      {"stdout closed", Stdout::kClosed, false, false, 0, ""},
      {"all three closed", Stdout::kClosed, true, true, 0, ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    writeFile(dir / "n.txt", kNotes);
    RunOptions options{dir.path()};
    options.standardOutput = c.standardOutput;
    options.closeStdin = c.closeStdin;
    options.closeStderr = c.closeStderr;
    const RunResult run = runBorvale({"n.txt", "streams"}, options);
    EXPECT_EQ(run.signal, 0) << c.what;
    EXPECT_EQ(run.status, c.status) << c.what;
    if (!c.closeStderr) {
      EXPECT_EQ(run.err, c.err) << c.what;
    }
    // Both files are written as usual, and no progress line went into either.
    EXPECT_EQ(readFile(dir / "streams.86i"), expected.tiPic) << c.what;
    EXPECT_EQ(readFile(dir / "streams.bmp"), expected.bmp) << c.what;
    EXPECT_EQ(countEntries(dir.path()), 3u) << c.what;
  }
}

// A signal that ends a run at each step of a write: the file either is the old one or the new
// one, whole, and no temporary file is left. Steps: "written" comes once the bytes are on disk,
// "named" once the file has its temporary name, just before it is renamed into place; with
// "no-tmpfile" the file has a name from its creation on.
TEST(Hostile, ASignalDuringAWriteLeavesNoTemporaryAndNoHalfFile) {
  const Expected expected = expectedFiles("signal");
  const struct {
    std::string steps;
    bool tiPicReplaced;  // the signal ends the run after the first file is in place
  } cases[] = {
      {"written=15", false},
      {"named=15", true},
      {"written=2", false},
      {"written=1", false},
      {"no-tmpfile,written=15", true},
      {"no-tmpfile,named=2", true},
      {"no-link,named=1", true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // Where the file system has no nameless files, the named way holds the signal back from
    // the start, so the first file is in place before it ends the run.
    const int probe = open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    const bool nameless = probe >= 0;
    if (probe >= 0) close(probe);
    const bool replaced = c.tiPicReplaced || !nameless;
    writeFile(dir / "n.txt", kNotes);
    writeFile(dir / "signal.86i", "old calculator file");
    writeFile(dir / "signal.bmp", "old preview");
    RunOptions options{dir.path()};
    options.steps = c.steps;
    const RunResult run = runBorvale({"n.txt", "signal"}, options);
    EXPECT_NE(run.signal, 0) << c.steps;
    EXPECT_EQ(readFile(dir / "signal.86i"),
              replaced ? expected.tiPic : std::string("old calculator file"))
        << c.steps;
    EXPECT_EQ(readFile(dir / "signal.bmp"), "old preview") << c.steps;
    EXPECT_EQ(countEntries(dir.path()), 3u) << c.steps;  // no temporary file
  }

  // A file-size limit is a failed write of that file, not the end of the run.
  TempDir dir;
  writeFile(dir / "n.txt", kNotes);
  RunOptions options{dir.path()};
  options.steps = "written=25";  // SIGXFSZ
  const RunResult run = runBorvale({"n.txt", "signal"}, options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readFile(dir / "signal.86i"), expected.tiPic);
  EXPECT_EQ(readFile(dir / "signal.bmp"), expected.bmp);
}

TEST(Hostile, AFailedSyncOfTheDirectoryIsAFailedWrite) {
  TempDir dir;
  writeFile(dir / "n.txt", kNotes);
  fs::create_directory(dir / "out");
  RunOptions options{dir.path()};
  options.steps = "dir-sync";
  const RunResult run = runBorvale({"n.txt", "out/pic"}, options);
  EXPECT_EQ(run.status, kFailureStatus);
  EXPECT_NE(run.err.find("Error in writing file out/pic.86i\nError in writing file out/pic.bmp\n"),
            std::string::npos);
  EXPECT_EQ(countEntries(dir / "out"), 2u);  // the renames happened; nothing else is there
}

TEST(Hostile, NewFilesNeverCarrySpecialBitsAndLinksAreReplacedNotFollowed) {
  const Expected expected = expectedFiles("perms");
  TempDir dir;
  writeFile(dir / "n.txt", kNotes);
  writeFile(dir / "setuid-program", "a program");
  fs::permissions(dir / "setuid-program", static_cast<fs::perms>(04755));
  fs::create_symlink("setuid-program", dir / "perms.bmp");
  writeFile(dir / "perms.86i", "old");
  fs::permissions(dir / "perms.86i", static_cast<fs::perms>(02664));

  const mode_t oldMask = umask(022);
  const RunResult run = runBorvale({"n.txt", "perms"}, {dir.path()});
  umask(oldMask);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readFile(dir / "perms.86i"), expected.tiPic);
  EXPECT_EQ(modeOf(dir / "perms.86i") & 07777, 0664u);  // its bits, less set-group-ID
  EXPECT_TRUE(S_ISREG(modeOf(dir / "perms.bmp")));      // the link itself was replaced
  EXPECT_EQ(readFile(dir / "perms.bmp"), expected.bmp);
  EXPECT_EQ(modeOf(dir / "perms.bmp") & 07777, 0644u);  // a new file: 0666 less the umask
  EXPECT_EQ(readFile(dir / "setuid-program"), "a program");
  EXPECT_EQ(modeOf(dir / "setuid-program") & 07777, 04755u);
}

}  // namespace
}  // namespace borvale
