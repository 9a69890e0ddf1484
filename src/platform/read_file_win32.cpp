/*
 * Opens, describes and reads files through the Microsoft C runtime's descriptor calls, in binary
 * mode for named files and standard input alike.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>

#include "platform/read_file.h"

namespace borvale {
namespace {

ReadableFile describe(int descriptor) {
  ReadableFile file;
  file.descriptor = descriptor;
  struct _stat64 info {};
  if (_fstat64(descriptor, &info) == 0) {
    file.regular = (info.st_mode & _S_IFMT) == _S_IFREG;
    file.directory = (info.st_mode & _S_IFMT) == _S_IFDIR;
    file.size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  }
  return file;
}

}  // namespace

// Windows opens a pipe or a device without waiting for it, so mayWait changes nothing here.
bool openToRead(const char* name, bool /*mayWait*/, ReadableFile& file) {
  const int descriptor = _open(name, _O_RDONLY | _O_BINARY);
  if (descriptor < 0) return false;
  file = describe(descriptor);
  return true;
}

ReadableFile standardInputFile() {
  // In text mode the runtime would turn CR LF into LF and take Ctrl+Z as the end of the input.
  _setmode(0, _O_BINARY);
  return describe(0);
}

long readSome(int descriptor, char* data, std::size_t size) {
  // _read returns an int, so a request above INT_MAX is cut to it; the caller then gets fewer
  // bytes than it asked for.
  const unsigned part = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
  return _read(descriptor, data, part);
}

bool fileExists(const char* name) {
  struct _stat64 info {};
  return _stat64(name, &info) == 0;
}

void closeFile(int descriptor) { _close(descriptor); }

void preferLargePages(char* /*buffer*/, std::size_t /*size*/) {}

}  // namespace borvale
