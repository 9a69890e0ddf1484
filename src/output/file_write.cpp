#include "output/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace borvale {
namespace {

#ifdef _WIN32
constexpr const char* kSeparators = "/\\:";
int openNew(const char* name) {
  return _open(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int writeSome(int fd, const std::uint8_t* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(size < (1u << 30) ? size : (1u << 30)));
}
bool flushToDisk(int fd) { return _commit(fd) == 0; }
bool closeFile(int fd) { return _close(fd) == 0; }
bool keepMode(int, const char*) { return true; }  // Windows files have no mode bits to keep
bool replace(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
void removeFile(const char* name) { _unlink(name); }
int processId() { return _getpid(); }
#else
constexpr const char* kSeparators = "/";
int openNew(const char* name) { return open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
ssize_t writeSome(int fd, const std::uint8_t* data, std::size_t size) {
  return write(fd, data, size);
}
bool flushToDisk(int fd) { return fsync(fd) == 0; }
bool closeFile(int fd) { return close(fd) == 0; }
// A replaced file keeps its permissions; a new one has 0666 less the umask from openNew.
bool keepMode(int fd, const char* path) {
  struct stat existing {};
  if (stat(path, &existing) != 0 || !S_ISREG(existing.st_mode)) return true;
  return fchmod(fd, existing.st_mode & 07777) == 0;
}
bool replace(const char* from, const char* to) { return std::rename(from, to) == 0; }
void removeFile(const char* name) { unlink(name); }
int processId() { return static_cast<int>(getpid()); }
#endif

// The directory part of `path`, up to and including its last separator ("" for none).
std::string directoryOf(const std::string& path) {
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// Creates a file of our own beside `path`; returns its descriptor and name, or -1.
int createTemporary(const std::string& path, std::string& name) {
  const std::string stem = directoryOf(path) + ".borvale-" + std::to_string(processId()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_string(attempt) + ".tmp";
    const int fd = openNew(name.c_str());
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const auto written = writeSome(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;  // a full disk or a file-size limit ends in a short write
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool writeWholeFile(const char* path, const std::uint8_t* data, std::size_t size) {
  std::string temporary;
  const int fd = createTemporary(path, temporary);
  if (fd < 0) return false;

  bool ok = keepMode(fd, path) && writeAll(fd, data, size) && flushToDisk(fd);
  ok = closeFile(fd) && ok;
  ok = ok && replace(temporary.c_str(), path);
  if (!ok) removeFile(temporary.c_str());
  return ok;
}

}  // namespace borvale
