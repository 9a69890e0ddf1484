#include "output/deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

namespace borvale {
namespace {

constexpr std::size_t kWindow = 32768;  // the farthest a match may reach back
constexpr std::size_t kShortest = 3;    // the shortest match, and the bytes hashed
constexpr std::size_t kLongest = 258;
constexpr int kHashBits = 15;
constexpr int kChainLimit = 256;  // the earlier places with the same hash looked at, at most
constexpr int kParseRounds = 4;   // the cheapest parses made, each under the last one's costs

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
  std::size_t bitCount() const { return 8 * out_.size() + static_cast<std::size_t>(filled_); }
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

// One deflate block of `tokens` in the Huffman codes made for them, the header first: the
// stream's last.
void putBlock(BitWriter& bits, std::span<const Token> tokens) {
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

// Every match at every place of the data, for the parse below: for each place, the lengths at
// which a nearer match stops and a farther one goes on, each with the nearest distance that
// reaches it (a Reach), shortest first. A match of any length from 3 to a reach's length takes
// the distance of the first reach at or past it.
struct Reach {
  std::uint16_t length;
  std::uint16_t distance;
};
struct AllMatches {
  std::vector<std::uint32_t> first;  // of place i's reaches in `reaches`, and one past the last
  std::vector<Reach> reaches;
};

AllMatches allMatchesOf(std::span<const std::uint8_t> data) {
  AllMatches all;
  all.first.reserve(data.size() + 1);
  std::vector<std::int32_t> head(std::size_t{1} << kHashBits, -1);
  std::vector<std::int32_t> earlier(data.size(), -1);
  std::vector<Reach> found;  // the matches of a place: its chain's, and the place before's
  std::vector<Reach> before;
  for (std::size_t at = 0; at < data.size(); ++at) {
    all.first.push_back(static_cast<std::uint32_t>(all.reaches.size()));
    if (at + kShortest > data.size()) {
      before.clear();
      continue;
    }
    const std::size_t most = std::min(kLongest, data.size() - at);
    // The length of the match from `from`, the bytes compared eight at a time while eight are
    // left, from `known` on.
    const auto lengthFrom = [&](std::size_t from, std::size_t known) {
      std::size_t length = known;
      while (length + 8 <= most) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, &data[from + length], 8);
        std::memcpy(&b, &data[at + length], 8);
        if (a != b) {
          const std::uint64_t differ = a ^ b;  // its first byte in memory is where they part
          return length + static_cast<std::size_t>(std::endian::native == std::endian::little
                                                       ? std::countr_zero(differ)
                                                       : std::countl_zero(differ)) /
                              8;
        }
        length += 8;
      }
      while (length < most && data[from + length] == data[at + length]) ++length;
      return length;
    };
    found.clear();
    // The place before's matches go on here, one shorter at least: in data that repeats, the
    // farther ones are those a chain of limited length misses.
    for (const Reach reach : before) {
      if (reach.length <= kShortest) continue;
      const std::size_t length = lengthFrom(at - reach.distance, reach.length - 1u);
      found.push_back({static_cast<std::uint16_t>(length), reach.distance});
    }
    const std::uint32_t three =
        (std::uint32_t{data[at]} << 16) | (std::uint32_t{data[at + 1]} << 8) | data[at + 2];
    std::int32_t& newest = head[(three * 2654435761u) >> (32 - kHashBits)];
    std::size_t best = kShortest - 1;
    std::int32_t place = newest;
    for (int looked = 0; place >= 0 && looked < kChainLimit; ++looked) {
      const auto from = static_cast<std::size_t>(place);
      if (at - from > kWindow) break;
      // A match no longer than the best so far differs at the best's end: most are passed by
      // there.
      if (best < most && data[from + best] != data[at + best]) {
        place = earlier[from];
        continue;
      }
      const std::size_t length = lengthFrom(from, 0);
      if (length > best) {
        best = length;
        found.push_back(
            {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(at - from)});
        if (length == most) break;
      }
      place = earlier[from];
    }
    earlier[at] = newest;
    newest = static_cast<std::int32_t>(at);
    // The reaches: by distance (the few matches put in order one by one), each longer than
    // all nearer ones.
    for (std::size_t i = 1; i < found.size(); ++i) {
      for (std::size_t j = i; j > 0 && found[j - 1].distance > found[j].distance; --j)
        std::swap(found[j - 1], found[j]);
    }
    std::size_t longest = kShortest - 1;
    before.clear();
    for (const Reach reach : found) {
      if (reach.length <= longest) continue;
      longest = reach.length;
      all.reaches.push_back(reach);
      before.push_back(reach);
    }
  }
  all.first.push_back(static_cast<std::uint32_t>(all.reaches.size()));
  return all;
}

// The code of a distance of 1 to 32768: its place among kDistanceCodes, from its bit length.
unsigned distanceCodeOf(unsigned distance) {
  const unsigned d = distance - 1;
  if (d < 4) return d;
  const unsigned bits = 31u - static_cast<unsigned>(__builtin_clz(d));  // d >= 2^bits
  return 2 * bits + ((d >> (bits - 1)) & 1u);
}

// What each symbol costs in bits under the codes made for `tokens`: a symbol the tokens do not
// use is dearer than any they use, so that a parse takes it only where it saves much.
struct Costs {
  std::array<std::uint32_t, 259> length{};  // of a match of each length, with its extra bits
  std::array<std::uint32_t, 256> literal{};
  std::array<std::uint32_t, 30> distance{};  // of each distance code, with its extra bits
};
Costs costsOf(std::span<const Token> tokens) {
  Counts symbolCounts{};
  Counts distanceCounts{};
  symbolCounts[256] = 1;
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      ++symbolCounts[token.value];
    } else {
      ++symbolCounts[257 + codeOf(kLengthCodes, token.value)];
      ++distanceCounts[distanceCodeOf(token.distance)];
    }
  }
  const Lengths symbols = codeLengths(symbolCounts, 286, 15);
  const Lengths distances = codeLengths(distanceCounts, 30, 15);
  const auto bitsOf = [](const Lengths& lengths, std::size_t symbol) {
    return lengths[symbol] != 0 ? std::uint32_t{lengths[symbol]} : std::uint32_t{17};
  };
  Costs costs;
  for (std::size_t byte = 0; byte < 256; ++byte) costs.literal[byte] = bitsOf(symbols, byte);
  for (unsigned length = kShortest; length <= kLongest; ++length) {
    const unsigned code = codeOf(kLengthCodes, length);
    costs.length[length] = bitsOf(symbols, 257 + code) + kLengthCodes[code].extraBits;
  }
  for (std::size_t code = 0; code < 30; ++code)
    costs.distance[code] = bitsOf(distances, code) + kDistanceCodes[code].extraBits;
  return costs;
}

// The tokens of the cheapest parse of the data under `costs`: every place reached by a literal
// or by a match of any length from any place before it, the cheapest way kept (ties to the
// first found), then followed back from the end.
std::vector<Token> cheapestParse(std::span<const std::uint8_t> data, const AllMatches& all,
                                 const Costs& costs) {
  const std::size_t n = data.size();
  constexpr std::uint32_t kUnreached = ~std::uint32_t{0};
  std::vector<std::uint32_t> cost(n + 1, kUnreached);
  std::vector<Token> step(n + 1);  // the token that reaches each place
  cost[0] = 0;
  Reach before{0, 0};  // the longest reach of the place before
  for (std::size_t at = 0; at < n; ++at) {
    const std::uint32_t here = cost[at];
    if (here + costs.literal[data[at]] < cost[at + 1]) {
      cost[at + 1] = here + costs.literal[data[at]];
      step[at + 1] = {data[at], 0};
    }
    const std::uint32_t end = all.first[at + 1];
    std::uint32_t r = all.first[at];
    const Reach longest = r < end ? all.reaches[end - 1] : Reach{0, 0};
    std::size_t length = kShortest;
    // Within a repeat, where this place and the one before both match the longest length at
    // one distance, only that length is tried: the shorter matches from here end where those
    // from the place before end, a length on, at about the same cost. (It keeps the parse of
    // long repeats from trying every length at every place; it is no longer sure to be the
    // cheapest there.)
    if (longest.length == kLongest && before.length == kLongest &&
        longest.distance == before.distance) {
      r = end - 1;
      length = kLongest;
    }
    before = longest;
    for (; r < end; ++r) {
      const Reach reach = all.reaches[r];
      const std::uint32_t base = here + costs.distance[distanceCodeOf(reach.distance)];
      for (; length <= reach.length; ++length) {
        const std::uint32_t total = base + costs.length[length];
        if (total < cost[at + length]) {
          cost[at + length] = total;
          step[at + length] = {static_cast<std::uint16_t>(length), reach.distance};
        }
      }
    }
  }
  std::vector<Token> tokens;
  for (std::size_t at = n; at > 0;) {
    const Token token = step[at];
    tokens.push_back(token);
    at -= token.distance == 0 ? 1 : token.value;
  }
  std::reverse(tokens.begin(), tokens.end());
  return tokens;
}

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

// The tokens of the greedy parse: the longest match at each place, or a literal where there is
// none. The first parse, whose counts the cheapest parses start from.
std::vector<Token> greedyParse(std::span<const std::uint8_t> data, const AllMatches& all) {
  std::vector<Token> tokens;
  for (std::size_t at = 0; at < data.size();) {
    const std::uint32_t end = all.first[at + 1];
    if (end == all.first[at]) {
      tokens.push_back({data[at++], 0});
      continue;
    }
    const Reach longest = all.reaches[end - 1];
    tokens.push_back({longest.length, longest.distance});
    at += longest.length;
  }
  return tokens;
}

// The bits of `tokens` as one block.
std::size_t blockBits(std::span<const Token> tokens) {
  std::vector<std::uint8_t> scratch;
  BitWriter bits(scratch);
  putBlock(bits, tokens);
  return bits.bitCount();
}

}  // namespace

std::vector<std::uint8_t> zlibStream(std::span<const std::uint8_t> data) {
  // The greedy parse, then the cheapest parse under the costs of the parse before it, a few
  // times over: the smallest block is kept.
  const AllMatches all = allMatchesOf(data);
  std::vector<Token> tokens = greedyParse(data, all);
  std::vector<Token> best = tokens;
  std::size_t bestBits = blockBits(best);
  for (int round = 0; round < kParseRounds; ++round) {
    tokens = cheapestParse(data, all, costsOf(tokens));
    if (const std::size_t bits = blockBits(tokens); bits < bestBits) {
      best = tokens;
      bestBits = bits;
    }
  }
  std::vector<std::uint8_t> out = {0x78, 0xDA};  // deflate, a 32 KB window; the check bits
  out.reserve(2 + (bestBits + 7) / 8 + 4);
  BitWriter bits(out);
  putBlock(bits, best);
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
