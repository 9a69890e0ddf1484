#include "output/deflate_parse.h"

#include <algorithm>
#include <array>

namespace borvale::deflate {

Costs::Costs(const SymbolBits& symbols, const SymbolBits& distances) {
  std::copy_n(symbols.begin(), 256, literal.begin());
  for (unsigned matched = kShortest; matched <= kLongest; ++matched) {
    const unsigned code = codeOf(kLengthCodes, matched);
    length[matched] = symbols[257 + code] + kLengthCodes[code].extraBits * kBit;
  }
  for (std::size_t code = 0; code < 30; ++code)
    distance[code] = distances[code] + kDistanceCodes[code].extraBits * kBit;
  for (std::size_t code = 1; code < 29; ++code) {
    const unsigned before = kLengthCodes[code].first - 1u;  // the last of the code before
    if (length[before + 1] <= length[before]) continue;
    dearer[dearerCount] = static_cast<std::uint16_t>(before);
    rise[dearerCount++] = length[before + 1] - length[before];
  }
  dearer[dearerCount] = kLongest;
  rise[dearerCount++] = ~std::uint32_t{0};
}
std::vector<Token> cheapestParse(std::span<const std::uint8_t> data, const Matches& matches,
                                 const Costs& costs, std::size_t begin, std::size_t end) {
  const std::size_t n = end - begin;
  // The costs of the places from `begin`, less what every place from the one before the one at
  // hand on has cost at least (taken off all of them when the place at hand's passes 2^31, so
  // that no sum overflows: a token costs less than 2^24).
  constexpr std::uint32_t kUnreached = ~std::uint32_t{0};
  std::vector<std::uint32_t> cost(n + 1, kUnreached);
  // The token that reaches each place: its length, or 1 for a literal, and its distance above
  // bit 16.
  std::vector<std::uint32_t> step(n + 1);
  cost[0] = 0;
  // A place's reaches, each with the cheapest distance among the reaches at least as long: for
  // each length, the cheapest match of it (all distances of a code cost alike).
  std::array<Reach, kLongest> cheapest;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = begin + i;
    if (cost[i] >= 1u << 31) {
      const std::size_t from = i - 1;  // i is not 0, whose cost is 0
      const std::size_t ahead = std::min(n, i + kLongest);
      const std::uint32_t least = *std::min_element(&cost[from], &cost[ahead] + 1);
      for (std::size_t j = from; j <= ahead; ++j) cost[j] -= cost[j] == kUnreached ? 0 : least;
    }
    const std::uint32_t here = cost[i];
    if (here + costs.literal[data[at]] < cost[i + 1]) {
      cost[i + 1] = here + costs.literal[data[at]];
      step[i + 1] = 1;
    }
    const std::span<const Reach> reaches = matches.at(at);
    const std::size_t last = reaches.size();
    std::uint32_t cheapestCost = ~std::uint32_t{0};
    std::uint16_t cheapestDistance = 0;
    for (std::size_t r = last; r-- > 0;) {
      const std::uint32_t distanceCost = costs.distance[distanceCodeOf(reaches[r].distance)];
      const bool cheaper = distanceCost < cheapestCost;
      cheapestCost = cheaper ? distanceCost : cheapestCost;
      cheapestDistance = cheaper ? reaches[r].distance : cheapestDistance;
      cheapest[r] = {reaches[r].length, cheapestDistance};
    }
    const std::size_t most = n - i;  // no match goes past the stretch's end
    // Within a repeat, where the place before cost no more: a match from here at the distance
    // of a reach that the place before had too (a byte longer there, or 258 as well, for the
    // bytes before match) ends where the one from the place before, a length longer, ends, at a
    // distance no dearer, and costs no less unless the longer length's code costs more by more
    // than this place costs more. So every length up to the longest reach that is new here is
    // tried, and past it only those lengths, and 258; the others are no cheaper than what is
    // there already.
    std::size_t fresh = last > 0 ? reaches[last - 1].length : 0;  // every length up to it
    if (i > 0 && here >= cost[i - 1]) {
      const std::span<const Reach> before = matches.at(at - 1);  // shortest first, as these
      fresh = 0;
      for (std::size_t r = 0, low = 0; r < last; ++r) {
        const std::size_t there = std::min<std::size_t>(reaches[r].length + 1u, kLongest);
        while (low < before.size() && before[low].length < there) ++low;
        bool had = false;
        for (std::size_t b = low; b < before.size() && before[b].length == there && !had; ++b)
          had = before[b].distance == reaches[r].distance;
        fresh = had ? fresh : reaches[r].length;
      }
    }
    std::size_t length = kShortest;
    for (std::size_t r = 0; r < last && length <= std::min(most, fresh); ++r) {
      const Reach reach = cheapest[r];
      const std::uint32_t base = here + costs.distance[distanceCodeOf(reach.distance)];
      const std::size_t stop = std::min<std::size_t>({reach.length, most, fresh});
      const std::uint32_t distance = std::uint32_t{reach.distance} << 16;
      // Without a branch, so that it runs a few lengths at once where the machine can.
      for (; length <= stop; ++length) {
        const std::uint32_t total = base + costs.length[length];
        const bool cheaper = total < cost[i + length];
        cost[i + length] = cheaper ? total : cost[i + length];
        step[i + length] =
            cheaper ? distance | static_cast<std::uint32_t>(length) : step[i + length];
      }
    }
    if (last == 0 || fresh >= reaches[last - 1].length) continue;
    const std::uint32_t more = here - cost[i - 1];
    for (std::size_t tried = 0, r = 0; tried < costs.dearerCount; ++tried) {
      const std::size_t dearer = costs.dearer[tried];
      if (dearer <= fresh || costs.rise[tried] <= more) continue;
      while (r < last && cheapest[r].length < dearer) ++r;
      if (r == last || dearer > most) break;
      const Reach reach = cheapest[r];
      const std::uint32_t total =
          here + costs.distance[distanceCodeOf(reach.distance)] + costs.length[dearer];
      if (total < cost[i + dearer]) {
        cost[i + dearer] = total;
        step[i + dearer] = std::uint32_t{reach.distance} << 16 | static_cast<std::uint32_t>(dearer);
      }
    }
  }
  std::vector<Token> tokens;
  for (std::size_t i = n; i > 0;) {
    const auto length = static_cast<std::uint16_t>(step[i]);
    const auto distance = static_cast<std::uint16_t>(step[i] >> 16);
    i -= length;
    tokens.push_back({distance == 0 ? std::uint16_t{data[begin + i]} : length, distance});
  }
  std::reverse(tokens.begin(), tokens.end());
  return tokens;
}

}  // namespace borvale::deflate
