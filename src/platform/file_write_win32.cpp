// Writing a whole file on Windows: a new file under a random name beside the target, committed
// to disk and moved over the target with the move itself written through.
#define _CRT_RAND_S
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_write.h"
#include "platform/file_write_platform.h"
#include "platform/paths.h"

namespace borvale {

namespace {

std::uint64_t randomWord() {
  unsigned int high = 0, low = 0;
  rand_s(&high);
  rand_s(&low);
  return (std::uint64_t{high} << 32) | low;
}

long writeSome(int fd, const std::uint8_t* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(size < (1u << 30) ? size : (1u << 30)));
}

}  // namespace

bool writeWholeFile(const char* path, const std::uint8_t* data, std::size_t size,
                    WriteSteps& steps) {
  const std::string directory = file_write::directoryOf(path, kPathSeparators);
  std::string name;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    name = file_write::temporaryName(directory, randomWord());
    fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = file_write::writeAll(fd, data, size, writeSome) && steps.allow(WriteStep::kWritten) &&
            _commit(fd) == 0;
  ok = _close(fd) == 0 && ok;
  ok = ok && steps.allow(WriteStep::kNamed) &&
       MoveFileExA(name.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) _unlink(name.c_str());
  return ok;
}

}  // namespace borvale
