#include "output/deflate_parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace borvale::deflate {
namespace {

// What `tokens` cost under `costs`, and whether they are the data from `begin`.
std::uint64_t costOf(const std::vector<Token>& tokens, const Costs& costs,
                     const std::vector<std::uint8_t>& data, std::size_t begin, bool& theData) {
  std::uint64_t total = 0;
  std::size_t at = begin;
  theData = true;
  for (const Token& token : tokens) {
    if (token.distance == 0) {
      theData = theData && at < data.size() && data[at] == token.value;
      total += costs.literal[token.value];
      ++at;
      continue;
    }
    theData = theData && token.distance <= at && token.value >= kShortest &&
              token.value <= kLongest && at + token.value <= data.size();
    for (std::size_t i = 0; theData && i < token.value; ++i)
      theData = data[at + i] == data[at + i - token.distance];
    total += costs.length[token.value] + costs.distance[distanceCodeOf(token.distance)];
    at += token.value;
  }
  return total;
}

// The cheapest cost of the bytes [begin, end), plainly: every place reached by a literal or by
// a match of every length up to each reach, at its distance, of every place before it.
std::uint64_t plainCheapest(const std::vector<std::uint8_t>& data, const Matches& matches,
                            const Costs& costs, std::size_t begin, std::size_t end) {
  std::vector<std::uint64_t> cost(end - begin + 1, ~std::uint64_t{0});
  cost[0] = 0;
  for (std::size_t i = 0; i < end - begin; ++i) {
    const std::size_t at = begin + i;
    cost[i + 1] = std::min(cost[i + 1], cost[i] + costs.literal[data[at]]);
    for (const Reach reach : matches.at(at)) {
      for (std::size_t length = kShortest; length <= reach.length && i + length <= end - begin;
           ++length) {
        cost[i + length] =
            std::min(cost[i + length], cost[i] + costs.length[length] +
                                           costs.distance[distanceCodeOf(reach.distance)]);
      }
    }
  }
  return cost.back();
}

// The parse tries each length at the cheapest distance that reaches it, and skips the lengths
// that a repeat makes no cheaper; it must still find the cheapest parse, as trying every length
// of every reach does, for either list of matches: under costs of every kind (uneven, a longer
// length code cheaper than a shorter one, costs near the 2^31 at which the running costs are taken
// down), in runs, repeated rows and random data, whole or a stretch of it.
TEST(DeflateParse, IsAsCheapAsTryingEveryLength) {
  std::mt19937 random(2027);
  std::vector<std::uint8_t> rows;
  for (int row = 0; row < 40; ++row) {
    std::vector<std::uint8_t> line(60);
    for (std::uint8_t& byte : line) byte = static_cast<std::uint8_t>(random() % 3);
    for (int repeat = 0; repeat < 5; ++repeat) {
      if (random() % 2 == 0) line[random() % line.size()] ^= 1;
      rows.insert(rows.end(), line.begin(), line.end());
    }
  }
  std::vector<std::uint8_t> runs(6000, 0);
  for (std::size_t i = 0; i < runs.size(); i += 1 + random() % 700) runs[i] = 0x55;
  std::vector<std::uint8_t> text(4000);
  for (std::uint8_t& byte : text) byte = static_cast<std::uint8_t>('a' + random() % 4);
  const auto costsOf = [&](std::uint32_t most, bool shuffled) {
    SymbolBits symbols{};
    SymbolBits distances{};
    for (std::size_t i = 0; i < 286; ++i) {
      symbols[i] = shuffled ? random() % most : (1 + i % 7) * (most / 8);
    }
    for (std::size_t i = 0; i < 30; ++i) distances[i] = random() % most;
    return Costs(symbols, distances);
  };
  struct Case {
    const char* what;
    const std::vector<std::uint8_t>& data;
  };
  const Case cases[] = {{"repeated rows", rows}, {"runs", runs}, {"four letters", text}};
  for (const Case& c : cases) {
    const AllMatches all = allMatchesOf(c.data);
    for (const std::uint32_t most : {kBit * 16, kBit / 4, std::uint32_t{1} << 23}) {
      for (const bool shuffled : {false, true}) {
        const Costs costs = costsOf(most, shuffled);
        for (const std::size_t begin : {std::size_t{0}, c.data.size() / 3}) {
          for (const bool byCode : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + ", costs below " + std::to_string(most) +
                         (shuffled ? " at random" : " in steps") + ", from " +
                         std::to_string(begin) + (byCode ? ", each code's longest" : ", nearest"));
            const Matches& matches = byCode ? all.byCode : all.nearest;
            const std::vector<Token> tokens =
                cheapestParse(c.data, matches, costs, begin, c.data.size());
            bool theData = false;
            const std::uint64_t found = costOf(tokens, costs, c.data, begin, theData);
            EXPECT_TRUE(theData);
            EXPECT_EQ(found, plainCheapest(c.data, matches, costs, begin, c.data.size()));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace borvale::deflate
