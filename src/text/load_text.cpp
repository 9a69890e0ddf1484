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

// True when one of the eight bytes of `word` is a CR.
constexpr bool holdsCarriageReturn(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  const std::uint64_t x = word ^ (kOnes * '\r');
  return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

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

std::size_t applyTextRules(char* data, std::size_t size) {
  if (const void* end = std::memchr(data, 0x1A, size)) {
    size = static_cast<std::size_t>(static_cast<const char*>(end) - data);
  }
  // Move the text down over each CR that stands before an LF, eight bytes at a time where
  // they hold no CR. Writing never overtakes reading: out <= in.
  std::size_t in = 0;
  std::size_t out = 0;
  while (in < size) {
    std::uint64_t word;
    if (in + sizeof word <= size) {
      std::memcpy(&word, data + in, sizeof word);
      if (!holdsCarriageReturn(word)) {
        std::memcpy(data + out, &word, sizeof word);
        in += sizeof word;
        out += sizeof word;
        continue;
      }
    }
    const char c = data[in];
    data[out] = c;
    out += !(c == '\r' && in + 1 < size && data[in + 1] == '\n');
    ++in;
  }
  return out;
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
