/*
 * Checks whole-file replacement in a real temporary directory by looking at contents, permission
 * bits and the number of entries left. The failures come from the system itself, through a missing
 * directory, a directory as target and a file-size limit, because the helper leaves the steps at
 * their default.
 */
#include "platform/file_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace borvale
