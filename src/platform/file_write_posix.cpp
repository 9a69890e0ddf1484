// Writing a whole file on POSIX systems.
//
// Where the file system allows it (Linux, O_TMPFILE) the new file has no name while it is
// written: a run killed at that moment leaves nothing behind. Once its bytes are on disk it is
// linked under a random name beside its target and renamed over the target, and the directory
// is synced; for that short moment the signals that end a run are held back, so that the name
// never outlives it. Where the file system refuses a nameless file, the file is created under a
// random name and the signals are held back from its creation to the rename.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/file_write.h"
#include "platform/file_write_platform.h"
#include "platform/paths.h"

namespace borvale {

namespace {

constexpr int kAttempts = 100;  // fresh names to try when one is taken

// Signals whose default action ends the process.
constexpr int kHeldSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGALRM,
                                SIGUSR1, SIGUSR2, SIGXFSZ, SIGVTALRM, SIGPROF};

// Holds those signals back while it lives; one that arrives meanwhile is delivered when it ends.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kHeldSignals) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &saved_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t saved_;
};

std::uint64_t randomWord() {
  std::uint64_t word = 0;
  if (getrandom(&word, sizeof word, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof word)) {
    return word;
  }
  // No entropy yet (early boot): still unpredictable enough to anyone who plants names, and the
  // exclusive creation makes a collision a retry, never a shared file.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  static std::uint64_t counter = 0;
  word = (static_cast<std::uint64_t>(now.tv_nsec) << 32) ^ static_cast<std::uint64_t>(now.tv_sec) ^
         (static_cast<std::uint64_t>(getpid()) << 16) ^ ++counter * 0x9E3779B97F4A7C15u;
  return word;
}

long writeSome(int fd, const std::uint8_t* data, std::size_t size) {
  return static_cast<long>(write(fd, data, size));
}

// The directory to open for `directory` as directoryOf gives it.
const char* openable(const std::string& directory) {
  return directory.empty() ? "." : directory.c_str();
}

// A new file of 0666 less the umask, given the permission bits of a regular file at `path`
// without set-user-ID, set-group-ID and sticky. lstat: a link at `path` is not followed.
bool keepMode(int fd, const char* path) {
  struct stat existing {};
  if (lstat(path, &existing) != 0 || !S_ISREG(existing.st_mode)) return true;
  return fchmod(fd, existing.st_mode & 0777) == 0;
}

bool writeAndSync(int fd, const char* path, const std::uint8_t* data, std::size_t size,
                  WriteSteps& steps) {
  return keepMode(fd, path) && file_write::writeAll(fd, data, size, writeSome) &&
         steps.allow(WriteStep::kWritten) && fsync(fd) == 0;
}

// Renames `temporary` over `path` and syncs the directory. On failure the temporary is removed,
// unless the rename has already happened.
bool moveIntoPlace(const std::string& temporary, const char* path, const std::string& directory,
                   WriteSteps& steps) {
  if (!steps.allow(WriteStep::kNamed) || std::rename(temporary.c_str(), path) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  const int dirFd = open(openable(directory), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  const bool synced = steps.allow(WriteStep::kDirectorySync) && fsync(dirFd) == 0;
  close(dirFd);
  return synced;
}

// Gives the nameless file `fd` a random name in `directory`; false when the system cannot.
bool linkNameless(int fd, const std::string& directory, std::string& name, WriteSteps& steps) {
  if (!steps.allow(WriteStep::kLinkNameless)) return false;
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = file_write::temporaryName(directory, randomWord());
    // AT_EMPTY_PATH needs a privilege that /proc/self/fd does not.
    if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ||
        linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The nameless way. Returns 1 when written, 0 when it failed, -1 when the file system offers no
// nameless files (nothing has been created then).
int writeNameless(const char* path, const std::string& directory, const std::uint8_t* data,
                  std::size_t size, WriteSteps& steps) {
#ifdef O_TMPFILE
  if (!steps.allow(WriteStep::kNamelessFile)) return -1;
  const int fd = open(openable(directory), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (!writeAndSync(fd, path, data, size, steps)) {
    close(fd);
    return 0;
  }
  const HeldSignals held;
  std::string name;
  const bool linked = linkNameless(fd, directory, name, steps);
  const bool closed = close(fd) == 0;
  if (!linked) return -1;  // written, but it cannot get a name: write it again the named way
  if (!closed) {
    unlink(name.c_str());
    return 0;
  }
  return moveIntoPlace(name, path, directory, steps) ? 1 : 0;
#else
  (void)path, (void)directory, (void)data, (void)size, (void)steps;
  return -1;
#endif
}

bool writeNamed(const char* path, const std::string& directory, const std::uint8_t* data,
                std::size_t size, WriteSteps& steps) {
  const HeldSignals held;
  std::string name;
  int fd = -1;
  for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    name = file_write::temporaryName(directory, randomWord());
    fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  const bool written = writeAndSync(fd, path, data, size, steps);
  if (close(fd) != 0 || !written) {
    unlink(name.c_str());
    return false;
  }
  return moveIntoPlace(name, path, directory, steps);
}

}  // namespace

bool writeWholeFile(const char* path, const std::uint8_t* data, std::size_t size,
                    WriteSteps& steps) {
  const std::string directory = file_write::directoryOf(path, kPathSeparators);
  const int nameless = writeNameless(path, directory, data, size, steps);
  if (nameless >= 0) return nameless == 1;
  return writeNamed(path, directory, data, size, steps);
}

}  // namespace borvale
