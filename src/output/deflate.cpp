#include "output/deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace borvale {
namespace {

constexpr std::size_t kWindow = 32768;  // the farthest a match may reach back
constexpr std::size_t kShortest = 3;    // the shortest match, and the bytes hashed
constexpr std::size_t kLongest = 258;
constexpr int kHashBits = 15;
constexpr int kChainLimit = 128;  // the earlier places with the same hash looked at, at most

// Bits into bytes, the first bit in the lowest place of its byte.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // The `count` (up to 16) low bits of `value`, its lowest first.
  void put(std::uint32_t value, int count) {
    bits_ |= value << filled_;
    filled_ += count;
    for (; filled_ >= 8; filled_ -= 8, bits_ >>= 8)
      out_.push_back(static_cast<std::uint8_t>(bits_));
  }
  // The last bits, the rest of their byte zero.
  void finish() {
    if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(bits_));
    bits_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint32_t bits_ = 0;
  int filled_ = 0;
};

// The first length (or distance) of each code, from the extra bits that the codes before it
// carry.
struct CodeRange {
  std::uint16_t first;
  std::uint8_t extraBits;
};
template <std::size_t kCount, class ExtraBits>
constexpr std::array<CodeRange, kCount> codeRanges(unsigned first, ExtraBits extraBitsOf) {
  std::array<CodeRange, kCount> codes{};
  for (unsigned i = 0; i < kCount; ++i) {
    codes[i] = {static_cast<std::uint16_t>(first), static_cast<std::uint8_t>(extraBitsOf(i))};
    first += 1u << codes[i].extraBits;
  }
  return codes;
}
constexpr std::array<CodeRange, 29> kLengthCodes = [] {
  auto codes = codeRanges<29>(3, [](unsigned i) { return i < 8 ? 0 : (i - 4) / 4; });
  codes[28] = {258, 0};  // code 285, not the 259 that code 284's range would lead to
  return codes;
}();
constexpr std::array<CodeRange, 30> kDistanceCodes =
    codeRanges<30>(1, [](unsigned i) { return i < 4 ? 0 : (i - 2) / 2; });
static_assert(kLengthCodes[27].first == 227 && kDistanceCodes[29].first == 24577);

// The code of `value` among `codes`: the last whose range starts at or below it.
template <std::size_t kCount>
unsigned codeOf(const std::array<CodeRange, kCount>& codes, unsigned value) {
  unsigned code = 0;
  while (code + 1 < kCount && codes[code + 1].first <= value) ++code;
  return code;
}

// A match or a literal: a literal byte when distance is 0.
struct Token {
  std::uint16_t value;  // the byte, or the match's length
  std::uint16_t distance;
};

// The symbols of a code: 286 in the literal/length alphabet, fewer in the others.
constexpr std::size_t kMostSymbols = 286;
using Counts = std::array<std::uint32_t, kMostSymbols>;
using Lengths = std::array<std::uint8_t, kMostSymbols>;

// A Huffman code for the first `n` symbols of the frequencies `counts`: each symbol's code
// length, none longer than `limit`; 0 for a symbol of no count. Every code has two symbols at
// least (one without a count is given one), so that it is complete, as a decoder wants. Too long
// a code is made again from the counts halved, which flattens it.
Lengths codeLengths(Counts counts, std::size_t n, int limit) {
  for (std::size_t used = 0, i = 0; i < n && used < 2; ++i) {
    if (counts[i] != 0 || n - i <= 2 - used) {
      counts[i] = std::max<std::uint32_t>(counts[i], 1);
      ++used;
    }
  }
  for (;;) {
    // The leaves by count, then by symbol, so that the code is one whatever sorts them; then
    // the two-queue construction: the leaves, and the joined nodes, which come out in the order
    // they are made, are both queues in ascending order.
    std::array<std::size_t, kMostSymbols> leaves;
    std::size_t leafCount = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (counts[i] == 0) continue;
      std::size_t at = leafCount++;
      for (; at > 0 && counts[leaves[at - 1]] > counts[i]; --at) leaves[at] = leaves[at - 1];
      leaves[at] = i;
    }
    std::array<std::uint64_t, 2 * kMostSymbols> weight;
    std::array<std::size_t, 2 * kMostSymbols> parent;
    for (std::size_t i = 0; i < leafCount; ++i) weight[i] = counts[leaves[i]];
    const std::size_t nodes = 2 * leafCount - 1;
    std::size_t nextLeaf = 0;
    std::size_t nextJoined = leafCount;
    for (std::size_t made = leafCount; made < nodes; ++made) {
      std::size_t two[2];
      for (std::size_t& taken : two) {
        const bool leaf =
            nextLeaf < leafCount && (nextJoined == made || weight[nextLeaf] <= weight[nextJoined]);
        taken = leaf ? nextLeaf++ : nextJoined++;
      }
      weight[made] = weight[two[0]] + weight[two[1]];
      parent[two[0]] = parent[two[1]] = made;
    }
    std::array<std::uint8_t, 2 * kMostSymbols> depth;
    depth[nodes - 1] = 0;
    Lengths lengths{};
    int longest = 0;
    for (std::size_t node = nodes - 1; node-- > 0;) {
      depth[node] = static_cast<std::uint8_t>(depth[parent[node]] + 1);
      if (node < leafCount) {
        lengths[leaves[node]] = depth[node];
        longest = std::max<int>(longest, depth[node]);
      }
    }
    if (longest <= limit) return lengths;
    for (std::uint32_t& count : counts) count = count == 0 ? 0 : (count + 1) / 2;
  }
}

// A Huffman code, to write symbols in: its lengths, and the canonical codes of them, each
// turned over once here, for a code goes out from its highest bit.
struct Code {
  Code(const Counts& counts, std::size_t n, int limit) : lengths(codeLengths(counts, n, limit)) {
    std::array<std::uint16_t, 16> perLength{};
    for (const std::uint8_t length : lengths) ++perLength[length];
    perLength[0] = 0;
    std::array<std::uint16_t, 16> next{};
    for (int length = 1, code = 0; length < 16; ++length) {
      code = (code + perLength[length - 1]) << 1;
      next[length] = static_cast<std::uint16_t>(code);
    }
    for (std::size_t i = 0; i < kMostSymbols; ++i) {
      if (lengths[i] == 0) continue;
      const unsigned code = next[lengths[i]]++;
      for (int bit = 0; bit < lengths[i]; ++bit) {
        codes[i] =
            static_cast<std::uint16_t>(codes[i] | ((code >> bit) & 1u) << (lengths[i] - 1 - bit));
      }
    }
  }
  void put(BitWriter& bits, std::size_t symbol) const { bits.put(codes[symbol], lengths[symbol]); }

  Lengths lengths;
  std::array<std::uint16_t, kMostSymbols> codes{};  // turned over
};

// One deflate block of `tokens` in the Huffman codes made for them, the header first.
void putBlock(BitWriter& bits, const std::vector<Token>& tokens) {
  Counts symbolCounts{};
  Counts distanceCounts{};
  symbolCounts[256] = 1;  // the end of the block
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      ++symbolCounts[token.value];
    } else {
      ++symbolCounts[257 + codeOf(kLengthCodes, token.value)];
      ++distanceCounts[codeOf(kDistanceCodes, token.distance)];
    }
  }
  const Code symbols(symbolCounts, 286, 15);
  const Code distances(distanceCounts, 30, 15);

  // The lengths of both codes, as few of them as the header allows, in runs: 16 repeats the
  // length before 3 to 6 times, 17 gives 3 to 10 zeros, 18 gives 11 to 138. Each run is its
  // symbol, with its extra bits above bit 8.
  std::size_t symbolsSent = 286;
  while (symbols.lengths[symbolsSent - 1] == 0) --symbolsSent;
  std::size_t distancesSent = 30;
  while (distances.lengths[distancesSent - 1] == 0) --distancesSent;
  std::array<std::uint8_t, 286 + 30> both;
  std::copy_n(symbols.lengths.begin(), symbolsSent, both.begin());
  std::copy_n(distances.lengths.begin(), distancesSent, both.begin() + symbolsSent);
  const std::size_t lengthCount = symbolsSent + distancesSent;
  std::array<std::uint16_t, 286 + 30> runs;
  std::size_t runCount = 0;
  Counts runCounts{};
  for (std::size_t at = 0; at < lengthCount;) {
    const std::uint8_t length = both[at];
    std::size_t same = 1;
    while (at + same < lengthCount && both[at + same] == length) ++same;
    at += same;
    const auto run = [&](unsigned symbol, std::size_t extra) {
      runs[runCount++] = static_cast<std::uint16_t>(symbol | extra << 8);
      ++runCounts[symbol];
    };
    if (length != 0) {
      run(length, 0);
      --same;
    }
    while (same >= 3) {
      const std::size_t taken = std::min<std::size_t>(same, length != 0 ? 6 : 138);
      if (length != 0) {
        run(16, taken - 3);
      } else if (taken >= 11) {
        run(18, taken - 11);
      } else {
        run(17, taken - 3);
      }
      same -= taken;
    }
    for (; same > 0; --same) run(length, 0);
  }
  const Code lengthCode(runCounts, 19, 7);
  static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                              11, 4,  12, 3, 13, 2, 14, 1, 15};
  std::size_t lengthsSent = 19;
  while (lengthCode.lengths[kOrder[lengthsSent - 1]] == 0) --lengthsSent;

  bits.put(1, 1);  // the last block
  bits.put(2, 2);  // in codes of its own
  bits.put(static_cast<std::uint32_t>(symbolsSent - 257), 5);
  bits.put(static_cast<std::uint32_t>(distancesSent - 1), 5);
  bits.put(static_cast<std::uint32_t>(lengthsSent - 4), 4);
  for (std::size_t i = 0; i < lengthsSent; ++i) bits.put(lengthCode.lengths[kOrder[i]], 3);
  static constexpr int kExtraBits[3] = {2, 3, 7};  // of the symbols 16, 17 and 18
  for (std::size_t i = 0; i < runCount; ++i) {
    const unsigned symbol = runs[i] & 0xFF;
    lengthCode.put(bits, symbol);
    if (symbol >= 16) bits.put(runs[i] >> 8, kExtraBits[symbol - 16]);
  }
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      symbols.put(bits, token.value);
      continue;
    }
    const unsigned length = codeOf(kLengthCodes, token.value);
    symbols.put(bits, 257 + length);
    bits.put(token.value - kLengthCodes[length].first, kLengthCodes[length].extraBits);
    const unsigned distance = codeOf(kDistanceCodes, token.distance);
    distances.put(bits, distance);
    bits.put(token.distance - kDistanceCodes[distance].first, kDistanceCodes[distance].extraBits);
  }
  symbols.put(bits, 256);
}

// The places of the data by the hash of their first three bytes, newest first: `head` the
// newest of each hash, `earlier` the one before each place (a place's entry is kept for a
// window's length).
class MatchFinder {
 public:
  explicit MatchFinder(std::span<const std::uint8_t> data)
      : data_(data), head_(std::size_t{1} << kHashBits, kNone), earlier_(kWindow, kNone) {}

  void insert(std::size_t at) {
    if (at + kShortest > data_.size()) return;
    std::int32_t& newest = head_[hashAt(at)];
    earlier_[at % kWindow] = newest;
    newest = static_cast<std::int32_t>(at);
  }

  // The longest match for the bytes at `at` among the places inserted, with its distance; 0
  // when there is none of kShortest bytes.
  std::size_t longest(std::size_t at, std::size_t& distance) const {
    if (at + kShortest > data_.size()) return 0;
    const std::size_t most = std::min(kLongest, data_.size() - at);
    std::size_t best = 0;
    std::int32_t place = head_[hashAt(at)];
    for (int looked = 0; place != kNone && looked < kChainLimit; ++looked) {
      const auto from = static_cast<std::size_t>(place);
      if (at - from > kWindow) break;
      std::size_t length = 0;
      while (length < most && data_[from + length] == data_[at + length]) ++length;
      if (length > best) {
        best = length;
        distance = at - from;
        if (length == most) break;
      }
      const std::int32_t before = earlier_[from % kWindow];
      if (before >= place) break;  // the entry was a newer place's, past the window
      place = before;
    }
    return best >= kShortest ? best : 0;
  }

 private:
  static constexpr std::int32_t kNone = -1;

  std::size_t hashAt(std::size_t at) const {
    const std::uint32_t three =
        (std::uint32_t{data_[at]} << 16) | (std::uint32_t{data_[at + 1]} << 8) | data_[at + 2];
    return (three * 2654435761u) >> (32 - kHashBits);
  }

  std::span<const std::uint8_t> data_;
  std::vector<std::int32_t> head_;
  std::vector<std::int32_t> earlier_;
};

std::uint32_t adler32Of(std::span<const std::uint8_t> data) {
  constexpr std::uint32_t kModulus = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::size_t at = 0; at < data.size();) {
    // 5552 bytes at most before the sums are reduced: b stays below 2^32.
    const std::size_t end = std::min(data.size(), at + 5552);
    for (; at < end; ++at) {
      a += data[at];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return (b << 16) | a;
}

}  // namespace

std::vector<std::uint8_t> zlibStream(std::span<const std::uint8_t> data) {
  std::vector<Token> tokens;
  MatchFinder matches(data);
  for (std::size_t at = 0; at < data.size();) {
    std::size_t distance = 0;
    const std::size_t length = matches.longest(at, distance);
    matches.insert(at);
    std::size_t nextDistance = 0;
    // A literal, or one before a longer match one byte on.
    if (length == 0 || (length < kLongest && matches.longest(at + 1, nextDistance) > length)) {
      tokens.push_back({data[at++], 0});
      continue;
    }
    tokens.push_back({static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance)});
    for (std::size_t k = 1; k < length; ++k) matches.insert(at + k);
    at += length;
  }
  std::vector<std::uint8_t> out = {0x78, 0xDA};  // deflate, a 32 KB window; the check bits
  BitWriter bits(out);
  putBlock(bits, tokens);
  bits.finish();
  const std::uint32_t adler = adler32Of(data);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

std::uint32_t crc32Of(std::span<const std::uint8_t> data, std::uint32_t crc) {
  crc = ~crc;
  for (const std::uint8_t byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

}  // namespace borvale
