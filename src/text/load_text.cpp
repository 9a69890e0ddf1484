// Loading the source text: the whole file, read byte for byte, then the text rules.
#include "text/load_text.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "canvas/mono_map.h"
#include "text/read_file.h"

namespace borvale {
namespace {

// What a read starts with when the system gives no useful size (a pipe, a device, a file of
// /proc that reports 0).
constexpr std::size_t kFirstChunk = std::size_t{1} << 16;

// The whole of the file, read to its end into one buffer of `capacity` bytes first, a guess at
// the size, and grown when the file holds more; one byte is kept free for the terminator. Sets
// `size`; null when a read fails, when the file is longer than kMaxTextLength, or when its bytes
// cannot be held (std::bad_alloc).
std::unique_ptr<char[]> readToEnd(int descriptor, std::size_t capacity, std::size_t& size) {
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
    if (capacity >= kMaxTextLength) return nullptr;
    const std::size_t larger = capacity < kMaxTextLength / 2 ? capacity * 2 : kMaxTextLength;
    auto grown = std::make_unique_for_overwrite<char[]>(larger + 1);
    preferLargePages(grown.get(), larger + 1);
    std::memcpy(grown.get(), buffer.get(), size);
    grown[size++] = next;
    buffer = std::move(grown);
    capacity = larger;
  }
}

}  // namespace

MonoMap::MonoMap(const char* fileName, Progress& progress) : progress_(progress) {
  loadText(fileName);
  pixels = std::make_unique<std::uint8_t[]>(kPixelBytes);
  progress_.mapSize(height * bytesPerRow);
}

void MonoMap::loadText(const char* fileName) {
  if (fileName == nullptr) return;
  const bool isStandardInput = std::strcmp(fileName, kStandardInputName) == 0;
  ReadableFile file = standardInputFile();
  if (!isStandardInput && !openToRead(fileName, true, file)) return;
  struct Closer {
    int descriptor;
    ~Closer() {
      if (descriptor >= 0) closeFile(descriptor);
    }
  } closer{isStandardInput ? -1 : file.descriptor};
  if (file.directory) return;

  // The size the system gives is only a first guess: a file of /proc says 0, a file may grow.
  const bool sized = file.regular && file.size > 0;
  if (sized && file.size > kMaxTextLength) return;
  const std::size_t guess = sized ? static_cast<std::size_t>(file.size) : kFirstChunk;
  std::size_t size = 0;
  std::unique_ptr<char[]> buffer;
  try {
    buffer = readToEnd(file.descriptor, guess, size);
  } catch (const std::bad_alloc&) {
    return;  // a text that cannot be held is the load error
  }
  if (!buffer) return;
  buffer[applyTextRules(buffer.get(), size)] = '\0';
  text = std::move(buffer);
  textLength = static_cast<std::int32_t>(size);
}

}  // namespace borvale
