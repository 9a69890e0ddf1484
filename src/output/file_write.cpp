#include "output/file_write.h"

#include <cerrno>

#include "output/file_write_platform.h"

namespace borvale {
namespace {

// The directory part of `path`, up to and including its last separator ("" for none).
std::string directoryOf(const std::string& path) {
  const std::size_t separator = path.find_last_of(platform::kPathSeparators);
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const long written = platform::writeSome(fd, data, size);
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
  const int fd = platform::createTemporary(directoryOf(path), temporary);
  if (fd < 0) return false;

  bool ok = platform::keepMode(fd, path) && writeAll(fd, data, size) && platform::flushToDisk(fd);
  ok = platform::closeFile(fd) && ok;
  ok = ok && platform::replace(temporary.c_str(), path);
  if (!ok) platform::removeFile(temporary.c_str());
  return ok;
}

}  // namespace borvale
