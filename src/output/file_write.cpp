/*
 * Names a temporary file in a target's own directory and writes a buffer through a function the
 * caller supplies. With BORVALE_TEST_HOOKS defined, an environment variable can also mark named
 * steps as failing.
 */
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "output/file_write_platform.h"

namespace borvale::file_write {

std::string directoryOf(const std::string& path, const char* separators) {
  const std::size_t separator = path.find_last_of(separators);
  // The separator stays, so a file name can be appended directly: "a/b.txt" gives "a/", and
  // "b.txt" gives "".
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string temporaryName(const std::string& directory, std::uint64_t random) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = directory + ".borvale-";
  // Sixteen digits, highest four bits first, leading zeros kept.
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(random >> shift) & 0xF];
  return name + ".tmp";
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size,
              long (*writeSome)(int fd, const std::uint8_t* data, std::size_t size)) {
  while (size > 0) {
    const long written = writeSome(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as failure too, since retrying without progress could loop forever.
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

#ifdef BORVALE_TEST_HOOKS
bool hookFails(const char* step) {
  const char* hooks = std::getenv("BORVALE_TEST_HOOK");
  const std::size_t length = std::strlen(step);
  for (const char* p = hooks; p != nullptr && *p != '\0';) {
    const char* end = std::strchr(p, ',');
    if (end == nullptr) end = p + std::strlen(p);
    if (static_cast<std::size_t>(end - p) >= length && std::strncmp(p, step, length) == 0) {
      // In "flush,move=9", step "flush" returns true, while "move" raises signal 9; "mov" matches
      // neither.
      if (p + length == end) return true;
      if (p[length] == '=') std::raise(std::atoi(p + length + 1));
    }
    p = *end == ',' ? end + 1 : end;
  }
  return false;
}
#endif

}  // namespace borvale::file_write
