/*
 * Reads a regular file into the caller's buffer, leaving size 0 on failure; a file longer than
 * `limit` is cut there and still counts as read.
 */
#include "text/read_file.h"

namespace borvale {

bool readSmallFile(const char* name, char* data, std::size_t limit, std::size_t& size) {
  size = 0;
  ReadableFile file;
  if (!openToRead(name, false, file)) return false;
  bool read = file.regular;
  while (read && size < limit) {
    const long got = readSome(file.descriptor, data + size, limit - size);
    if (got < 0) read = false;
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
  }
  closeFile(file.descriptor);
  if (!read) size = 0;
  return read;
}

}  // namespace borvale
