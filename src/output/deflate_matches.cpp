#include "output/deflate_matches.h"

#include <algorithm>

namespace borvale {

namespace {
constexpr int kHashBits = 16;  // of the trees' roots
}  // namespace

// The matches are found in binary trees of the places before, one tree for each hash of three
// bytes: each place is put in as its tree's root, the places of smaller text to its left and of
// larger to its right, and on the way down every match with the place is met, longer ones
// deeper. A node is newer than any below it, so what a walk meets in order is ever farther;
// a place past the window ends the walk. Every match is found, in long runs as well (where a
// chain of places would be walked from end to end), and the walk is as long as the tree is deep.
AllMatches allMatchesOf(std::span<const std::uint8_t> data) {
  const std::size_t n = data.size();
  AllMatches all;
  all.first.reserve(n + 1);
  std::vector<std::int32_t> root(std::size_t{1} << kHashBits, -1);
  std::vector<std::int32_t> below(2 * n, -1);  // each place's smaller and larger subtrees
  for (std::size_t at = 0; at < n; ++at) {
    all.first.push_back(static_cast<std::uint32_t>(all.reaches.size()));
    if (at + kShortest > n) continue;
    const std::size_t most = std::min(kLongest, n - at);
    const std::uint32_t three =
        (std::uint32_t{data[at]} << 16) | (std::uint32_t{data[at + 1]} << 8) | data[at + 2];
    std::int32_t& newest = root[(three * 2654435761u) >> (32 - kHashBits)];
    std::int32_t place = newest;
    newest = static_cast<std::int32_t>(at);
    // Where the next place met goes in the new root's subtrees, and the length that every
    // place on that side shares with this one.
    std::int32_t* smaller = &below[2 * at];
    std::int32_t* larger = &below[2 * at + 1];
    std::size_t smallerShares = 0;
    std::size_t largerShares = 0;
    std::size_t best = kShortest - 1;
    for (;;) {
      if (place < 0 || at - static_cast<std::size_t>(place) > kWindow) {
        *smaller = *larger = -1;
        break;
      }
      const auto from = static_cast<std::size_t>(place);
      std::size_t length = std::min(smallerShares, largerShares);
      while (length < most && data[from + length] == data[at + length]) ++length;
      if (length > best) {
        best = length;
        // Met ever farther and each longer than the last: the reaches, shortest first.
        all.reaches.push_back(
            {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(at - from)});
      }
      if (length == most) {
        // The same text as far as a match goes: this place takes the older one's subtrees.
        *smaller = below[2 * from];
        *larger = below[2 * from + 1];
        break;
      }
      if (data[from + length] < data[at + length]) {
        *smaller = place;
        smaller = &below[2 * from + 1];
        smallerShares = length;
        place = *smaller;
      } else {
        *larger = place;
        larger = &below[2 * from];
        largerShares = length;
        place = *larger;
      }
    }
  }
  all.first.push_back(static_cast<std::uint32_t>(all.reaches.size()));
  return all;
}

}  // namespace borvale
