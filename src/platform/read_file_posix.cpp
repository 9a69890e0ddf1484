/*
 * Opens, describes and reads files through POSIX calls. Both openToRead and standardInputFile have
 * describe fill a ReadableFile, whose descriptor serves readSome and closeFile; if fstat fails,
 * the type and size fields keep their defaults.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/read_file.h"

namespace borvale {
namespace {

ReadableFile describe(int descriptor) {
  ReadableFile file;
  file.descriptor = descriptor;
  struct stat info {};
  if (fstat(descriptor, &info) == 0) {
    file.regular = S_ISREG(info.st_mode);
    file.directory = S_ISDIR(info.st_mode);
    file.size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  }
  return file;
}

}  // namespace

bool openToRead(const char* name, bool mayWait, ReadableFile& file) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer. The flag stays on the descriptor, so
  // reading an empty pipe can fail with EAGAIN, which readSome returns as -1.
  const int descriptor = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC | (mayWait ? 0 : O_NONBLOCK));
  if (descriptor < 0) return false;
  file = describe(descriptor);
  return true;
}

ReadableFile standardInputFile() { return describe(STDIN_FILENO); }

long readSome(int descriptor, char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = read(descriptor, data, size);
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

bool fileExists(const char* name) {
  struct stat info {};
  // lstat does not follow a symbolic link, so a link whose target is missing still counts.
  return lstat(name, &info) == 0;
}

void closeFile(int descriptor) { close(descriptor); }

void preferLargePages([[maybe_unused]] char* buffer, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  // Only whole 2 MiB pages inside the buffer are advised: 5 MiB from address 3 MiB gives 4 to 8
  // MiB.
  if (size < 2 * kLargePage) return;
  const auto start =
      (reinterpret_cast<std::uintptr_t>(buffer) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(kLargePage - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

}  // namespace borvale
