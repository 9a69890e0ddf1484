#include "output/deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "output/deflate_matches.h"
#include "output/deflate_parse.h"
#include "output/fixed_log2.h"

namespace borvale {
namespace {

using namespace deflate;

constexpr int kWholeRounds = 15;         // the cheapest parses of the whole data, at most
constexpr int kBlockRounds = 15;         // and of each block it is cut into
constexpr std::size_t kMostBlocks = 15;  // the blocks a stream is cut into, at most
constexpr std::size_t kCutsTried = 512;  // the places a block's cut is sought at first, at most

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
  explicit Code(const Lengths& lengths_) : lengths(lengths_) {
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

// How often each symbol of the two codes comes in some tokens, the end of the block included,
// and the extra bits of their lengths and distances.
struct SymbolCounts {
  Counts symbols{};
  Counts distances{};
  std::size_t extraBits = 0;

  // `token` counted in (`times` 1), or out again (`times` -1).
  void count(Token token, int times) {
    const auto change = static_cast<std::uint32_t>(times);
    if (token.distance == 0) {
      symbols[token.value] += change;
      return;
    }
    const unsigned length = codeOf(kLengthCodes, token.value);
    const unsigned distance = distanceCodeOf(token.distance);
    symbols[257 + length] += change;
    distances[distance] += change;
    extraBits += static_cast<std::size_t>(times) *
                 (kLengthCodes[length].extraBits + kDistanceCodes[distance].extraBits);
  }
};
SymbolCounts countsOf(std::span<const Token> tokens) {
  SymbolCounts counts;
  counts.symbols[256] = 1;
  for (const Token& token : tokens) counts.count(token, 1);
  return counts;
}

// The header of a block in codes of its own: the lengths of both codes, as few of them as it
// allows, in runs under a third code. 16 repeats the length before 3 to 6 times, 17 gives 3 to 10
// zeros, 18 gives 11 to 138; a header may leave any of them unused, and the one of the eight
// ways that takes fewest bits is kept. Each run is its symbol, with its extra bits above bit 8.
struct Header {
  std::size_t symbolsSent;
  std::size_t distancesSent;
  std::size_t lengthsSent;  // of the run code's lengths, in kRunOrder
  std::array<std::uint16_t, 286 + 30> runs;
  std::size_t runCount;
  Lengths runLengths;
  std::size_t bits;
};
constexpr std::uint8_t kRunOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
constexpr int kRunExtraBits[3] = {2, 3, 7};  // of the symbols 16, 17 and 18

Header headerOf(const Lengths& symbols, const Lengths& distances) {
  Header header;
  header.symbolsSent = 286;
  while (symbols[header.symbolsSent - 1] == 0) --header.symbolsSent;
  header.distancesSent = 30;
  while (distances[header.distancesSent - 1] == 0) --header.distancesSent;
  std::array<std::uint8_t, 286 + 30> both;
  std::copy_n(symbols.begin(), header.symbolsSent, both.begin());
  std::copy_n(distances.begin(), header.distancesSent, both.begin() + header.symbolsSent);
  const std::size_t lengthCount = header.symbolsSent + header.distancesSent;

  header.bits = ~std::size_t{0};
  for (unsigned way = 0; way < 8; ++way) {
    const bool repeats = (way & 1) != 0;
    const bool shortZeros = (way & 2) != 0;
    const bool longZeros = (way & 4) != 0;
    Header trial = header;
    trial.runCount = 0;
    Counts runCounts{};
    std::size_t extraBits = 0;
    const auto run = [&](unsigned symbol, std::size_t extra) {
      trial.runs[trial.runCount++] = static_cast<std::uint16_t>(symbol | extra << 8);
      ++runCounts[symbol];
      if (symbol >= 16) extraBits += kRunExtraBits[symbol - 16];
    };
    for (std::size_t at = 0; at < lengthCount;) {
      const std::uint8_t length = both[at];
      std::size_t same = 1;
      while (at + same < lengthCount && both[at + same] == length) ++same;
      at += same;
      // As many of `symbol`'s runs, of `shortest` to `longest`, as the lengths left fill.
      const auto runs = [&](unsigned symbol, std::size_t shortest, std::size_t longest) {
        for (std::size_t taken; same >= shortest; same -= taken) {
          taken = std::min(same, longest);
          run(symbol, taken - shortest);
        }
      };
      if (length == 0 && longZeros) runs(18, 11, 138);
      if (length == 0 && shortZeros) runs(17, 3, 10);
      if (repeats && same >= 4) {
        run(length, 0);
        --same;
        runs(16, 3, 6);
      }
      runs(length, 1, 1);
    }
    trial.runLengths = codeLengths(runCounts, 19, 7);
    trial.lengthsSent = 19;
    while (trial.runLengths[kRunOrder[trial.lengthsSent - 1]] == 0) --trial.lengthsSent;
    trial.bits = 5 + 5 + 4 + 3 * trial.lengthsSent + extraBits;
    for (std::size_t symbol = 0; symbol < 19; ++symbol)
      trial.bits += std::size_t{runCounts[symbol]} * trial.runLengths[symbol];
    if (trial.bits < header.bits) header = trial;
  }
  return header;
}

// A block of tokens: in the fixed codes or in codes made for them, whichever makes the smaller
// block.
struct Block {
  bool fixed;
  Lengths symbols;
  Lengths distances;
  Header header;     // when not fixed
  std::size_t bits;  // the block's, from its first header bit to its end code
};
Block blockOf(const SymbolCounts& counts) {
  const auto symbolBits = [&](const Lengths& symbols, const Lengths& distances) {
    std::size_t bits = 3 + counts.extraBits;  // the block's first three bits, its end code below
    for (std::size_t symbol = 0; symbol < 286; ++symbol)
      bits += std::size_t{counts.symbols[symbol]} * symbols[symbol];
    for (std::size_t symbol = 0; symbol < 30; ++symbol)
      bits += std::size_t{counts.distances[symbol]} * distances[symbol];
    return bits;
  };
  // The fixed codes: literals 0 to 143 in 8 bits and 144 to 255 in 9, the end and the lengths
  // up to code 279 in 7, the rest in 8; every distance code in 5.
  Block block{true, {}, {}, {}, 0};
  for (std::size_t symbol = 0; symbol < 288; ++symbol)
    block.symbols[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
  std::fill_n(block.distances.begin(), 30, 5);
  block.bits = symbolBits(block.symbols, block.distances);
  const Lengths symbols = codeLengths(counts.symbols, 286, 15);
  const Lengths distances = codeLengths(counts.distances, 30, 15);
  const Header header = headerOf(symbols, distances);
  if (const std::size_t bits = header.bits + symbolBits(symbols, distances); bits < block.bits)
    block = {false, symbols, distances, header, bits};
  return block;
}

// The block of `tokens`, `last` when it ends the stream.
void putBlock(BitWriter& bits, const Block& block, std::span<const Token> tokens, bool last) {
  const Code symbols(block.symbols);
  const Code distances(block.distances);
  bits.put(last ? 1 : 0, 1);
  bits.put(block.fixed ? 1 : 2, 2);  // in the fixed codes or in codes of its own
  if (!block.fixed) {
    const Header& header = block.header;
    const Code runCode(header.runLengths);
    bits.put(static_cast<std::uint32_t>(header.symbolsSent - 257), 5);
    bits.put(static_cast<std::uint32_t>(header.distancesSent - 1), 5);
    bits.put(static_cast<std::uint32_t>(header.lengthsSent - 4), 4);
    for (std::size_t i = 0; i < header.lengthsSent; ++i)
      bits.put(header.runLengths[kRunOrder[i]], 3);
    for (std::size_t i = 0; i < header.runCount; ++i) {
      const unsigned symbol = header.runs[i] & 0xFF;
      runCode.put(bits, symbol);
      if (symbol >= 16) bits.put(header.runs[i] >> 8, kRunExtraBits[symbol - 16]);
    }
  }
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      symbols.put(bits, token.value);
      continue;
    }
    const unsigned length = codeOf(kLengthCodes, token.value);
    symbols.put(bits, 257 + length);
    bits.put(token.value - kLengthCodes[length].first, kLengthCodes[length].extraBits);
    const unsigned distance = distanceCodeOf(token.distance);
    distances.put(bits, distance);
    bits.put(token.distance - kDistanceCodes[distance].first, kDistanceCodes[distance].extraBits);
  }
  symbols.put(bits, 256);
}

// The costs that `counts` give: the information of a symbol that comes as often,
// log2(all / its count). A symbol that does not come costs as much as one that comes once.
Costs costsOf(const SymbolCounts& counts) {
  const auto bitsOf = [](const Counts& of, std::size_t n) {
    std::uint32_t all = 0;
    for (std::size_t i = 0; i < n; ++i) all += of[i];
    const std::uint32_t whole = log2Of(std::max<std::uint32_t>(all, 1));
    SymbolBits bits{};
    for (std::size_t i = 0; i < n; ++i) bits[i] = whole - log2Of(std::max<std::uint32_t>(of[i], 1));
    return bits;
  };
  return Costs(bitsOf(counts.symbols, 286), bitsOf(counts.distances, 30));
}

// The bytes that `tokens` stand for.
std::size_t bytesOf(std::span<const Token> tokens) {
  std::size_t bytes = 0;
  for (const Token& token : tokens) bytes += token.distance == 0 ? 1 : token.value;
  return bytes;
}

// The bits of `tokens` as one block.
std::size_t blockBits(std::span<const Token> tokens) { return blockOf(countsOf(tokens)).bits; }

// Random numbers, the same on every machine: George Marsaglia's multiply-with-carry.
class Random {
 public:
  std::uint32_t next() {
    high_ = 36969 * (high_ & 0xFFFF) + (high_ >> 16);
    low_ = 18000 * (low_ & 0xFFFF) + (low_ >> 16);
    return (high_ << 16) + low_;
  }

 private:
  std::uint32_t high_ = 2;
  std::uint32_t low_ = 1;
};

// `counts` with about a third of the first `n` each replaced by another one of them, picked at
// random.
void shuffleSome(Counts& counts, std::size_t n, Random& random) {
  for (std::size_t i = 0; i < n; ++i) {
    if ((random.next() >> 4) % 3 == 0) counts[i] = counts[random.next() % n];
  }
}

// The smallest block of the bytes [begin, end) among `best`, a parse of them, and the cheapest
// parses, each under the costs of the counts before it, the first under `best`'s.
// When a parse is no smaller than the last, the parses are at a fixed point: the counts of the
// best so far, shuffled a little, start them off again elsewhere, and from then on each parse's
// counts are weighed with half of the last one's, so that they settle again.
std::vector<Token> smallestParse(std::span<const std::uint8_t> data, const Matches& matches,
                                 std::vector<Token> best, std::size_t begin, std::size_t end,
                                 int rounds) {
  std::size_t bestBits = blockBits(best);
  SymbolCounts counts = countsOf(best);
  SymbolCounts bestCounts = counts;
  std::size_t lastBits = 0;
  bool shuffled = false;
  Random random;
  for (int round = 0; round < rounds; ++round) {
    std::vector<Token> tokens = cheapestParse(data, matches, costsOf(counts), begin, end);
    const std::size_t bits = blockBits(tokens);
    const SymbolCounts last = counts;
    counts = countsOf(tokens);
    if (bits < bestBits) {
      best.swap(tokens);
      bestBits = bits;
      bestCounts = last;
    }
    if (shuffled) {
      for (std::size_t i = 0; i < kMostSymbols; ++i) {
        counts.symbols[i] = 2 * counts.symbols[i] + last.symbols[i];
        counts.distances[i] = 2 * counts.distances[i] + last.distances[i];
      }
    }
    if (round > 5 && bits == lastBits) {
      counts = bestCounts;
      shuffleSome(counts.symbols, 286, random);
      shuffleSome(counts.distances, 30, random);
      counts.symbols[256] = 1;
      shuffled = true;
    }
    lastBits = bits;
  }
  return best;
}

// A parse cut into blocks.
struct Parse {
  std::vector<Token> tokens;
  std::vector<std::size_t> starts;  // of the blocks after the first, as indexes of tokens
};

// `tokens`, a parse of the data from `begin`, in blocks added to `parse`, each with codes of its
// own: cut in two where the two blocks take fewest bits, if that is fewer than they take as one
// and no more than `blocksLeft` more blocks are made, and each half cut again so. Each block cut
// off is parsed again as small as it gets, under costs of its own.
void parseInBlocks(std::span<const std::uint8_t> data, const Matches& matches,
                   std::span<const Token> tokens, std::size_t begin, std::size_t& blocksLeft,
                   bool cutOff, Parse& parse) {
  // The cut is sought at every `stride`th token, then at every token around the best of those;
  // the two blocks' counts follow the cut.
  std::size_t cut = 0;
  std::size_t cutBits = ~std::size_t{0};
  const auto seek = [&](std::size_t low, std::size_t high, std::size_t stride) {
    SymbolCounts before = countsOf(tokens.first(low));
    SymbolCounts after = countsOf(tokens.subspan(low));
    for (std::size_t at = low; at < high; at += stride) {
      if (const std::size_t bits = blockOf(before).bits + blockOf(after).bits; bits < cutBits) {
        cut = at;
        cutBits = bits;
      }
      for (std::size_t i = at; i < std::min(at + stride, high); ++i) {
        before.count(tokens[i], 1);
        after.count(tokens[i], -1);
      }
    }
  };
  if (blocksLeft > 0 && tokens.size() >= 2) {
    const std::size_t stride = (tokens.size() + kCutsTried - 1) / kCutsTried;
    seek(1, tokens.size(), stride);
    if (stride > 1)
      seek(cut - std::min(cut - 1, stride - 1), std::min(tokens.size(), cut + stride), 1);
  }
  if (cutBits < blockBits(tokens)) {
    --blocksLeft;
    const std::span<const Token> first = tokens.first(cut);
    parseInBlocks(data, matches, first, begin, blocksLeft, true, parse);
    parseInBlocks(data, matches, tokens.subspan(cut), begin + bytesOf(first), blocksLeft, true,
                  parse);
    return;
  }
  if (!parse.tokens.empty()) parse.starts.push_back(parse.tokens.size());
  for (const Token token : cutOff ? smallestParse(data, matches, {tokens.begin(), tokens.end()},
                                                  begin, begin + bytesOf(tokens), kBlockRounds)
                                  : std::vector<Token>(tokens.begin(), tokens.end()))
    parse.tokens.push_back(token);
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
// none; or of the lazy one, which also takes a literal where the next place's longest match is
// longer than this one's by two or more. The first parse, whose counts the cheapest parses start
// from.
std::vector<Token> firstParse(std::span<const std::uint8_t> data, const Matches& matches,
                              bool lazy) {
  std::vector<Token> tokens;
  for (std::size_t at = 0; at < data.size();) {
    const std::span<const Reach> reaches = matches.at(at);
    const std::span<const Reach> next = lazy && at + 1 < data.size() ? matches.at(at + 1) : reaches;
    if (reaches.empty() || (!next.empty() && next.back().length > reaches.back().length + 1u)) {
      tokens.push_back({data[at++], 0});
      continue;
    }
    tokens.push_back({reaches.back().length, reaches.back().distance});
    at += reaches.back().length;
  }
  return tokens;
}

// The smallest parse as one block, from the `first` one, then in the blocks it is best cut
// into.
Parse parseOf(std::span<const std::uint8_t> data, const Matches& matches,
              const std::vector<Token>& first) {
  const std::vector<Token> whole =
      smallestParse(data, matches, first, 0, data.size(), kWholeRounds);
  Parse parse;
  std::size_t blocksLeft = kMostBlocks - 1;
  parseInBlocks(data, matches, whole, 0, blocksLeft, false, parse);
  return parse;
}

// The tokens of each of a parse's blocks.
std::vector<std::span<const Token>> blocksOf(const Parse& parse) {
  std::vector<std::span<const Token>> blocks;
  for (std::size_t block = 0, first = 0; block <= parse.starts.size(); ++block) {
    const std::size_t last =
        block < parse.starts.size() ? parse.starts[block] : parse.tokens.size();
    blocks.emplace_back(parse.tokens.data() + first, last - first);
    first = last;
  }
  return blocks;
}

// The bits of a parse's blocks.
std::size_t bitsOf(const Parse& parse) {
  std::size_t bits = 0;
  for (const std::span<const Token> tokens : blocksOf(parse)) bits += blockBits(tokens);
  return bits;
}

}  // namespace

std::vector<std::uint8_t> zlibStream(std::span<const std::uint8_t> data) {
  // The parses settle in different smallest ones from the nearest matches and from the longest
  // of each distance code, and from the greedy parse and the lazy one: the smallest of three is
  // kept (the first of as small).
  const AllMatches all = allMatchesOf(data);
  Parse best = parseOf(data, all.nearest, firstParse(data, all.nearest, false));
  const auto keepSmaller = [&best](Parse other) {
    if (bitsOf(other) < bitsOf(best)) best = std::move(other);
  };
  keepSmaller(parseOf(data, all.byCode, firstParse(data, all.byCode, false)));
  keepSmaller(parseOf(data, all.nearest, firstParse(data, all.nearest, true)));
  std::vector<std::uint8_t> out = {0x78, 0xDA};  // deflate, a 32 KB window; the check bits
  BitWriter writer(out);
  const std::vector<std::span<const Token>> blocks = blocksOf(best);
  for (std::size_t block = 0; block < blocks.size(); ++block)
    putBlock(writer, blockOf(countsOf(blocks[block])), blocks[block], block + 1 == blocks.size());
  writer.finish();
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
