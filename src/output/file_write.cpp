#include "output/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace borvale {
namespace {

// The directory part of `path`, up to and including its last separator ("" for none).
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a file of our own beside `path`; returns its descriptor and name, or -1.
int createTemporary(const std::string& path, std::string& name) {
  const std::string stem = directoryOf(path) + ".borvale-" + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_string(attempt) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;  // a full disk or a file-size limit ends in a short write
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool writeWholeFile(const char* path, const std::uint8_t* data, std::size_t size) {
  const std::string target(path);
  std::string temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return false;

  bool ok = true;
  struct stat existing {};
  if (stat(path, &existing) == 0 && S_ISREG(existing.st_mode)) {
    ok = fchmod(fd, existing.st_mode & 07777) == 0;
  }
  ok = ok && writeAll(fd, data, size) && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && std::rename(temporary.c_str(), path) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace borvale
