// Reading files whole, over the platform's open, read and close.
#include "platform/read_file.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace borvale {
namespace {

// What a read starts with when the system gives no useful size (a pipe, a device, a file of
// /proc that reports 0).
constexpr std::size_t kFirstChunk = std::size_t{1} << 16;

// The whole of the file, read to its end into one buffer of `capacity` bytes first, a guess at
// the size, and grown when the file holds more; one byte is kept free for the caller. Sets
// `size`; null when a read fails or when the file is longer than `limit`. Throws std::bad_alloc
// when its bytes cannot be held.
std::unique_ptr<char[]> readToEnd(int descriptor, std::size_t capacity, std::size_t limit,
                                  std::size_t& size) {
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity + 1);
  preferLargePages(buffer.get(), capacity + 1);
  size = 0;
  while (true) {
    while (size < capacity) {
      const long got = readSome(descriptor, buffer.get() + size, capacity - size);
      if (got < 0) return nullptr;  // unreadable: the load error, not a shorter text
      if (got == 0) return buffer;
      size += static_cast<std::size_t>(got);
    }
    // A full buffer: the file may go on. One byte more tells, without growing for nothing.
    char next;
    const long got = readSome(descriptor, &next, 1);
    if (got < 0) return nullptr;
    if (got == 0) return buffer;
    if (capacity >= limit) return nullptr;
    const std::size_t larger = capacity < limit / 2 ? capacity * 2 : limit;
    auto grown = std::make_unique_for_overwrite<char[]>(larger + 1);
    preferLargePages(grown.get(), larger + 1);
    std::memcpy(grown.get(), buffer.get(), size);
    grown[size++] = next;
    buffer = std::move(grown);
    capacity = larger;
  }
}

}  // namespace

std::unique_ptr<char[]> readWholeFile(const char* name, std::size_t limit, std::size_t& size) {
  size = 0;
  const bool isStandardInput = std::strcmp(name, kStandardInputName) == 0;
  ReadableFile file = standardInputFile();
  if (!isStandardInput && !openToRead(name, true, file)) return nullptr;
  struct Closer {
    int descriptor;
    ~Closer() {
      if (descriptor >= 0) closeFile(descriptor);
    }
  } closer{isStandardInput ? -1 : file.descriptor};
  if (file.directory) return nullptr;

  // The size the system gives is only a first guess: a file of /proc says 0, a file may grow.
  const bool sized = file.regular && file.size > 0;
  if (sized && file.size > limit) return nullptr;
  // Never more than the limit: a buffer of the limit that fills up is a file too long for it.
  const std::size_t guess =
      sized ? static_cast<std::size_t>(file.size) : std::min(kFirstChunk, limit);
  try {
    std::unique_ptr<char[]> bytes = readToEnd(file.descriptor, guess, limit, size);
    if (!bytes) size = 0;
    return bytes;
  } catch (const std::bad_alloc&) {
    size = 0;
    return nullptr;  // a file that cannot be held is one that cannot be read
  }
}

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
