#include "platform/file_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "platform/file_write_platform.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::countEntries;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

bool write(const std::filesystem::path& path, const std::string& bytes) {
  return writeWholeFile(path.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                        bytes.size());
}

mode_t permissions(const std::filesystem::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(WriteWholeFile, NewFileGetsTheUmaskedModeAndAnOldOneIsReplacedNotAppended) {
  TempDir dir;
  // The umask belongs to the whole process, so it is put back right after the write; 0666 less 027
  // gives the 0640 expected below.
  const mode_t oldMask = umask(027);
  EXPECT_TRUE(write(dir / "a.86i", "0123456789"));
  umask(oldMask);
  EXPECT_EQ(readFile(dir / "a.86i"), "0123456789");
  EXPECT_EQ(permissions(dir / "a.86i"), 0640u);

  chmod((dir / "a.86i").c_str(), 0604);
  EXPECT_TRUE(write(dir / "a.86i", "xy"));
  EXPECT_EQ(readFile(dir / "a.86i"), "xy");
  EXPECT_EQ(permissions(dir / "a.86i"), 0604u);  // a replaced file keeps its mode
  EXPECT_EQ(countEntries(dir.path()), 1u);       // no temporary left behind
}

TEST(WriteWholeFile, FailuresLeaveTheOldFileAndNoTemporary) {
  TempDir dir;
  EXPECT_FALSE(write(dir / "missing" / "p.86i", "bytes"));

  writeFile(dir / "p.86i", "old contents");
  std::filesystem::create_directory(dir / "p.bmp");  // a directory cannot be replaced by a file
  EXPECT_FALSE(write(dir / "p.bmp", "bytes"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "p.bmp"));

  // A file-size limit met in the middle of the write.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  small.rlim_cur = 100;
  // By default this signal ends the process; ignored, it lets the write fail with an error that
  // writeAll can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  // Of the 1080 bytes only 100 fit, so the failure comes after part of the temporary file is
  // written.
  const bool written = write(dir / "p.86i", std::string(1080, 'x'));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(readFile(dir / "p.86i"), "old contents");
  // The two entries are p.86i and p.bmp; a leftover temporary would make three.
  EXPECT_EQ(countEntries(dir.path()), 2u);
}

// The temporary file's name: ".borvale-", all 16 hexadecimal digits of the random word, leading
// zeros kept, and ".tmp", beside the target.
TEST(FileWrite, TheTemporaryNameHasSixteenHexDigits) {
  EXPECT_EQ(file_write::temporaryName("out/", 0x0123456789ABCDEFu),
            "out/.borvale-0123456789abcdef.tmp");
  EXPECT_EQ(file_write::temporaryName("", 0), ".borvale-0000000000000000.tmp");
  EXPECT_EQ(file_write::temporaryName("d/", ~std::uint64_t{0}), "d/.borvale-ffffffffffffffff.tmp");
}

// writeAll writes on after a write that a signal interrupted and after a short one, and fails on
// any other error or on a write that writes nothing.
std::string written;
int calls = 0;
long interruptedThenShort(int, const std::uint8_t* data, std::size_t size) {
  if (calls++ % 2 == 0) {
    errno = EINTR;
    return -1;
  }
  const std::size_t some = size < 3 ? size : 3;
  written.append(reinterpret_cast<const char*>(data), some);
  return static_cast<long>(some);
}
long failing(int, const std::uint8_t*, std::size_t) {
  errno = EIO;
  return -1;
}
long nothing(int, const std::uint8_t*, std::size_t) { return 0; }

TEST(FileWrite, WriteAllGoesOnAfterASignalAndAShortWrite) {
  const std::string bytes = "a note of some bytes";
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  written.clear();
  calls = 0;
  EXPECT_TRUE(file_write::writeAll(3, data, bytes.size(), interruptedThenShort));
  EXPECT_EQ(written, bytes);
  EXPECT_GT(calls, 8);
  EXPECT_FALSE(file_write::writeAll(3, data, bytes.size(), failing));
  EXPECT_FALSE(file_write::writeAll(3, data, bytes.size(), nothing));
}

}  // namespace
}  // namespace borvale
