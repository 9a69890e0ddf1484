#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace borvale {

// The farthest a deflate match reaches back, its shortest and its longest length.
inline constexpr std::size_t kWindow = 32768;
inline constexpr std::size_t kShortest = 3;
inline constexpr std::size_t kLongest = 258;

// Matches at every place of the data, for deflate's cheapest parse: for each place a list of
// them (Reaches), shortest first, where a match of any length from 3 to a reach's length may
// take its distance.
struct Reach {
  std::uint16_t length;
  std::uint16_t distance;
};
struct Matches {
  std::vector<std::uint32_t> first;  // of place i's reaches in `reaches`, and one past the last
  std::vector<Reach> reaches;
  std::span<const Reach> at(std::size_t place) const {
    return {reaches.data() + first[place], reaches.data() + first[place + 1]};
  }
};
// Every match at every place, in two lists.
struct AllMatches {
  // The lengths at which a nearer match stops and a farther one goes on, each with the nearest
  // distance that reaches it.
  Matches nearest;
  // For each distance code of the matches met on the way to those, and of the place before's
  // (a byte shorter here), the longest of them: under the costs of a parse, a farther match of
  // a frequent code may cost fewer bits than the nearest.
  Matches byCode;
};

AllMatches allMatchesOf(std::span<const std::uint8_t> data);

}  // namespace borvale
