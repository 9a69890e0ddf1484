// Loading the source text: the whole file, read byte for byte, then the text rules.
#include "text/load_text.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "canvas/mono_map.h"

namespace borvale {
namespace {

// True when one of the eight bytes of `word` is a CR.
constexpr bool holdsCarriageReturn(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  const std::uint64_t x = word ^ (kOnes * '\r');
  return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

#ifdef _WIN32
int descriptorOf(std::FILE* file) { return _fileno(file); }
#else
int descriptorOf(std::FILE* file) { return fileno(file); }
#endif

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Size of a file found by seeking to its end and back, or -1 when seeking fails.
long sizeBySeeking(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return size;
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
  File file(std::fopen(fileName, "rb"));
  struct stat info {};
  if (!file || fstat(descriptorOf(file.get()), &info) != 0 || S_ISDIR(info.st_mode)) return;

  std::unique_ptr<char[]> buffer;
  std::size_t fileSize = 0;
  std::size_t bytesRead = 0;
  // Only a regular file has a size to seek to; a pipe or a device is read to its end.
  const long size = S_ISREG(info.st_mode) ? sizeBySeeking(file.get()) : -1;
  if (size >= 0) {
    fileSize = static_cast<std::size_t>(size);
    if (fileSize > kMaxTextLength) return;
    buffer = std::make_unique_for_overwrite<char[]>(fileSize + 1);
    bytesRead = std::fread(buffer.get(), 1, fileSize, file.get());
  } else {
    std::vector<char> stream;
    char chunk[1 << 16];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) {
      if (stream.size() + got > kMaxTextLength) return;
      stream.insert(stream.end(), chunk, chunk + got);
    }
    fileSize = bytesRead = stream.size();
    buffer = std::make_unique_for_overwrite<char[]>(fileSize + 1);
    if (fileSize > 0) std::memcpy(buffer.get(), stream.data(), fileSize);  // data() may be null
  }
  if (std::ferror(file.get())) return;  // unreadable: the load error, not a shorter text

  buffer[applyTextRules(buffer.get(), bytesRead)] = '\0';
  text = std::move(buffer);
  textLength = static_cast<std::int32_t>(fileSize);
}

}  // namespace borvale
