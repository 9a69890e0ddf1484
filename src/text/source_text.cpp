// The text rules, shared by every way a text comes in: a file, standard input, bytes in memory.
#include "text/source_text.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace borvale {
namespace {

// True when one of the eight bytes of `word` is a CR.
constexpr bool holdsCarriageReturn(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  const std::uint64_t x = word ^ (kOnes * '\r');
  return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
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

SourceText SourceText::fromBytes(const char* bytes, std::size_t size) {
  std::unique_ptr<char[]> copy(new char[size + 1]);  // every byte is written below
  if (size > 0) std::memcpy(copy.get(), bytes, size);
  return adopt(std::move(copy), size);
}

SourceText SourceText::adopt(std::unique_ptr<char[]> buffer, std::size_t size) {
  buffer[applyTextRules(buffer.get(), size)] = '\0';
  SourceText source;
  source.text = std::move(buffer);
  return source;
}

}  // namespace borvale
