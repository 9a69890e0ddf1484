// Loading the source text: the whole file, read byte for byte, then the text rules.
#include "text/load_text.h"

#include <sys/stat.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <sys/mman.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "canvas/mono_map.h"

namespace borvale {
namespace {

// True when one of the eight bytes of `word` is a CR.
constexpr bool holdsCarriageReturn(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  const std::uint64_t x = word ^ (kOnes * '\r');
  return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

struct FileCloser {
  bool keepOpen = false;
  void operator()(std::FILE* file) const {
    if (!keepOpen) std::fclose(file);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

#ifdef _WIN32
int descriptorOf(std::FILE* file) { return _fileno(file); }
#else
int descriptorOf(std::FILE* file) { return fileno(file); }
#endif

// What a read starts with when the system gives no useful size (a pipe, a device, a file of
// /proc that reports 0).
constexpr std::size_t kFirstChunk = std::size_t{1} << 16;

// Asks for the large pages of the system for a big text buffer, where there are any: a 64 MB
// text then costs a few dozen page faults instead of sixteen thousand.
void preferLargePages([[maybe_unused]] char* buffer, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  if (size < 2 * kLargePage) return;
  const auto start =
      (reinterpret_cast<std::uintptr_t>(buffer) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(kLargePage - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

// The whole of `file`, read to its end into one buffer of `capacity` bytes first, a guess at the
// size, and grown when the file holds more; one byte is kept free for the terminator. Sets
// `size`; null when a read fails, when the file is longer than kMaxTextLength, or when its bytes
// cannot be held.
std::unique_ptr<char[]> readToEnd(std::FILE* file, std::size_t capacity, std::size_t& size) {
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity + 1);
  preferLargePages(buffer.get(), capacity + 1);
  size = 0;
  while (true) {
    size += std::fread(buffer.get() + size, 1, capacity - size, file);
    if (size < capacity) break;  // the end, or an error
    // A full buffer: the file may go on. One byte more tells, without growing for nothing.
    const int next = std::fgetc(file);
    if (next == EOF) break;
    if (capacity >= kMaxTextLength) return nullptr;
    const std::size_t larger = capacity < kMaxTextLength / 2 ? capacity * 2 : kMaxTextLength;
    auto grown = std::make_unique_for_overwrite<char[]>(larger + 1);
    preferLargePages(grown.get(), larger + 1);
    std::memcpy(grown.get(), buffer.get(), size);
    grown[size++] = static_cast<char>(next);
    buffer = std::move(grown);
    capacity = larger;
  }
  if (std::ferror(file)) return nullptr;  // unreadable: the load error, not a shorter text
  return buffer;
}

// Standard input, in binary mode.
std::FILE* standardInput() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  return stdin;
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
  File file(isStandardInput ? standardInput() : std::fopen(fileName, "rb"));
  if (isStandardInput) file.get_deleter().keepOpen = true;
  struct stat info {};
  if (!file || fstat(descriptorOf(file.get()), &info) != 0 || S_ISDIR(info.st_mode)) return;
  // Reads go straight into the text buffer.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);

  // The size the system gives is only a first guess: a file of /proc says 0, a file may grow.
  const bool sized = S_ISREG(info.st_mode) && info.st_size > 0;
  if (sized && static_cast<std::uint64_t>(info.st_size) > kMaxTextLength) return;
  const std::size_t guess = sized ? static_cast<std::size_t>(info.st_size) : kFirstChunk;
  std::size_t size = 0;
  std::unique_ptr<char[]> buffer;
  try {
    buffer = readToEnd(file.get(), guess, size);
  } catch (const std::bad_alloc&) {
    return;  // a text that cannot be held is the load error
  }
  if (!buffer) return;
  buffer[applyTextRules(buffer.get(), size)] = '\0';
  text = std::move(buffer);
  textLength = static_cast<std::int32_t>(size);
}

}  // namespace borvale
