#include "output/deflate_matches.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "output/deflate_codes.h"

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
  all.nearest.first.reserve(n + 1);
  all.byCode.first.reserve(n + 1);
  // The longest match met of each distance code at the place at hand (length 0: none).
  std::array<Reach, 30> longest{};
  std::vector<std::int32_t> root(std::size_t{1} << kHashBits, -1);
  std::vector<std::int32_t> below(2 * n, -1);  // each place's smaller and larger subtrees
  for (std::size_t at = 0; at < n; ++at) {
    all.nearest.first.push_back(static_cast<std::uint32_t>(all.nearest.reaches.size()));
    all.byCode.first.push_back(static_cast<std::uint32_t>(all.byCode.reaches.size()));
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
      const Reach met{static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(at - from)};
      if (length > best) {
        best = length;
        // Met ever farther and each longer than the last: the reaches, shortest first.
        all.nearest.reaches.push_back(met);
      }
      if (length >= kShortest) {
        Reach& ofCode = longest[deflate::distanceCodeOf(met.distance)];
        if (length > ofCode.length) ofCode = met;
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
    // What the place before had of each code goes on here a byte shorter (or 258 still) at the
    // same distance, for the bytes before match: a match the walk may not meet again, kept so
    // that the lists of a repeat stay alike. Of as long, it is kept.
    const std::size_t from = all.byCode.reaches.size();
    for (std::size_t b = at > 0 ? all.byCode.first[at - 1] : from; b < from; ++b) {
      const Reach before = all.byCode.reaches[b];
      std::size_t length = before.length - 1u;
      if (before.length == kLongest && most == kLongest &&
          data[at + kLongest - 1] == data[at + kLongest - 1 - before.distance]) {
        length = kLongest;
      }
      if (length < kShortest) continue;
      Reach& ofCode = longest[deflate::distanceCodeOf(before.distance)];
      if (length >= ofCode.length) ofCode = {static_cast<std::uint16_t>(length), before.distance};
    }
    // Each code's longest, shortest first (of as long, the nearer first: each goes in after
    // those no longer), and the codes cleared.
    for (Reach& ofCode : longest) {
      if (ofCode.length == 0) continue;
      all.byCode.reaches.push_back(ofCode);
      for (std::size_t i = all.byCode.reaches.size() - 1;
           i > from && all.byCode.reaches[i - 1].length > ofCode.length; --i) {
        std::swap(all.byCode.reaches[i - 1], all.byCode.reaches[i]);
      }
      ofCode = {};
    }
  }
  all.nearest.first.push_back(static_cast<std::uint32_t>(all.nearest.reaches.size()));
  all.byCode.first.push_back(static_cast<std::uint32_t>(all.byCode.reaches.size()));
  return all;
}

}  // namespace borvale
