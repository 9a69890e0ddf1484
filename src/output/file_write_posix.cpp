// Writing a whole file on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "output/file_write_platform.h"

namespace borvale::platform {

const char* const kPathSeparators = "/";

int createTemporary(const std::string& directory, std::string& name) {
  const std::string stem = directory + ".borvale-" + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_string(attempt) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A replaced file keeps its permissions; a new one has 0666 less the umask from the creation.
bool keepMode(int fd, const char* path) {
  struct stat existing {};
  if (stat(path, &existing) != 0 || !S_ISREG(existing.st_mode)) return true;
  return fchmod(fd, existing.st_mode & 07777) == 0;
}

long writeSome(int fd, const std::uint8_t* data, std::size_t size) {
  return static_cast<long>(write(fd, data, size));
}

bool flushToDisk(int fd) { return fsync(fd) == 0; }
bool closeFile(int fd) { return close(fd) == 0; }
bool replace(const char* from, const char* to) { return std::rename(from, to) == 0; }
void removeFile(const char* name) { unlink(name); }

}  // namespace borvale::platform
