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

// Every match at every place of the data, for deflate's cheapest parse: for each place, the
// lengths at which a nearer match stops and a farther one goes on, each with the nearest distance
// that reaches it (a Reach), shortest first. A match of any length from 3 to a reach's length
// takes the distance of the first reach at or past it.
struct Reach {
  std::uint16_t length;
  std::uint16_t distance;
};
struct AllMatches {
  std::vector<std::uint32_t> first;  // of place i's reaches in `reaches`, and one past the last
  std::vector<Reach> reaches;
};

AllMatches allMatchesOf(std::span<const std::uint8_t> data);

}  // namespace borvale
