#include "output/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace borvale {
namespace {

// `stream` as zlib reads it: the data back, or a failure when zlib finds the stream (its
// header, codes, distances or Adler-32) wrong.
std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& stream, std::size_t size) {
  std::vector<std::uint8_t> data(size + 1);
  uLongf got = static_cast<uLongf>(data.size());
  EXPECT_EQ(uncompress(data.data(), &got, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
  data.resize(got);
  return data;
}

std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed, unsigned alphabet = 256) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random() % alphabet);
  return bytes;
}

// `unit` over and over, `size` bytes in all.
std::vector<std::uint8_t> repeated(const std::vector<std::uint8_t>& unit, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = unit[i % unit.size()];
  return bytes;
}

TEST(Deflate, ZlibReadsBackEveryKindOfData) {
  const std::vector<std::uint8_t> text = [] {
    const std::string s = "Forces\n:b 0 6 40 8:\n:g 2 8:F = m * a\n:c 100 30 20:\n";
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 300; ++i)
      bytes.insert(bytes.end(), s.begin(), s.begin() + (i * 7) % s.size());
    return bytes;
  }();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"one byte", {0x41}},
      {"two bytes", {0x00, 0xFF}},
      {"three equal bytes", {7, 7, 7}},
      {"every byte value, literals of 8 and 9 bits", repeated(randomBytes(256, 1), 256)},
      {"a run of zeros, matches of 258 at distance 1", std::vector<std::uint8_t>(100000, 0)},
      {"a run one longer than a match", std::vector<std::uint8_t>(259, 0xAA)},
      {"random bytes, no matches", randomBytes(70000, 2)},
      {"four letters, short matches of every length", randomBytes(50000, 3, 4)},
      {"a block repeated at 32768, the farthest distance", repeated(randomBytes(32768, 4), 100000)},
      {"a block repeated at 32769, just too far", repeated(randomBytes(32769, 5), 70000)},
      {"a block repeated at 258", repeated(randomBytes(258, 6), 10000)},
      {"text", text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> stream = zlibStream(c.data);
    EXPECT_EQ(inflated(stream, c.data.size()), c.data);
  }
}

TEST(Deflate, RepeatsCostLittle) {
  // 100,000 bytes of one value: 388 matches of 258, 2 bytes or so each.
  EXPECT_LT(zlibStream(std::vector<std::uint8_t>(100000, 0)).size(), 1000u);
  // A 1,000-byte block repeated 100 times: the block, then matches only.
  const std::vector<std::uint8_t> block = randomBytes(1000, 7);
  EXPECT_LT(zlibStream(repeated(block, 100000)).size(), 1200u + 1000u);
}

TEST(Deflate, Crc32IsZlibs) {
  for (const std::size_t size : {0, 1, 3, 4, 1000, 65537}) {
    const std::vector<std::uint8_t> data = randomBytes(size, static_cast<unsigned>(size));
    EXPECT_EQ(crc32Of(data), crc32(0, data.data(), static_cast<uInt>(data.size()))) << size;
    // Continued over two parts, as over a chunk's type and then its data.
    const std::size_t half = size / 2;
    EXPECT_EQ(crc32Of(std::span(data).subspan(half), crc32Of(std::span(data).first(half))),
              crc32(0, data.data(), static_cast<uInt>(data.size())));
  }
}

// Bytes whose counts follow the Fibonacci numbers, the counts that make a Huffman code deepest:
// unlimited, the rarest bytes' codes would be 24 bits long, past the 15 that deflate allows.
// Shuffled, so that most of them stay literals.
TEST(Deflate, CodesOfFibonacciCountsStayWithinFifteenBits) {
  std::vector<std::uint8_t> data;
  std::uint32_t previous = 1;
  std::uint32_t count = 1;
  for (int symbol = 0; symbol < 25; ++symbol) {
    data.insert(data.end(), count, static_cast<std::uint8_t>(symbol * 10));
    const std::uint32_t next = previous + count;
    previous = count;
    count = next;
  }
  std::mt19937 random(178);
  std::shuffle(data.begin(), data.end(), random);
  ASSERT_GT(data.size(), 150000u);
  EXPECT_EQ(inflated(zlibStream(data), data.size()), data);
}

// The Adler-32 sums are reduced often enough that no run overflows them: a sum left near the
// modulus, then long runs of 0xFF, the largest bytes.
TEST(Deflate, Adler32IsZlibsAfterLongRunsOfTheLargestByte) {
  for (const std::size_t lead :
       {std::size_t{0}, std::size_t{257}, std::size_t{5551}, std::size_t{65520}}) {
    std::vector<std::uint8_t> data(lead, 0x01);
    data.insert(data.end(), 70000, 0xFF);
    const std::vector<std::uint8_t> stream = zlibStream(data);
    ASSERT_GE(stream.size(), 4u);
    const std::uint32_t stored = std::uint32_t{stream[stream.size() - 4]} << 24 |
                                 std::uint32_t{stream[stream.size() - 3]} << 16 |
                                 std::uint32_t{stream[stream.size() - 2]} << 8 | stream.back();
    EXPECT_EQ(stored, adler32(1, data.data(), static_cast<uInt>(data.size()))) << lead;
  }
}

}  // namespace
}  // namespace borvale
