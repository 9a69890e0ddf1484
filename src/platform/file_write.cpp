/*
 * Supplies the default steps, which refuse nothing, and the helpers for replacing a file: one
 * finds the target's directory, one builds a random name in it, and one pushes the bytes through
 * the caller's write function.
 */
#include "platform/file_write.h"

#include <cerrno>

#include "platform/file_write_platform.h"

namespace borvale {

WriteSteps& WriteSteps::system() {
  struct System final : WriteSteps {
    bool allow(WriteStep) override { return true; }
  };
  static System steps;
  return steps;
}

namespace file_write {

std::string directoryOf(const std::string& path, const char* separators) {
  const std::size_t separator = path.find_last_of(separators);
  // The separator stays, so a name can be appended directly: with "/", "out/a.bmp" gives "out/".
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string temporaryName(const std::string& directory, std::uint64_t random) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = directory + ".borvale-";
  // The highest digit comes first and leading zeros stay: 0x2F gives fourteen zeros, then "2f".
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(random >> shift) & 0xF];
  return name + ".tmp";
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size,
              long (*writeSome)(int fd, const std::uint8_t* data, std::size_t size)) {
  while (size > 0) {
    const long written = writeSome(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    // Zero also fails, since retrying without progress might never end.
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace file_write
}  // namespace borvale
