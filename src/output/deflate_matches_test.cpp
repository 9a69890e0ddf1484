#include "output/deflate_matches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "output/deflate_codes.h"

namespace borvale {
namespace {

// The reaches of the place `at`, plainly: for every length from 3 on, the nearest place back
// within the window whose bytes match that far (none, from some length on); each length whose
// nearest distance the next length does not share, with that distance.
std::vector<Reach> plainReachesAt(const std::vector<std::uint8_t>& data, std::size_t at) {
  const std::size_t most = std::min(kLongest, data.size() - at);
  std::vector<std::size_t> nearest(most + 2, 0);
  for (std::size_t back = 1; back <= std::min(kWindow, at); ++back) {
    std::size_t length = 0;  // that the place `back` back matches
    while (length < most && data[at - back + length] == data[at + length]) ++length;
    for (std::size_t shorter = kShortest; shorter <= length; ++shorter) {
      if (nearest[shorter] == 0) nearest[shorter] = back;
    }
  }
  std::vector<Reach> reaches;
  for (std::size_t length = kShortest; length <= most; ++length) {
    if (nearest[length] != 0 && nearest[length + 1] != nearest[length]) {
      reaches.push_back(
          {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(nearest[length])});
    }
  }
  return reaches;
}

std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed, unsigned alphabet) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random() % alphabet);
  return bytes;
}

// The trees find every match of every length at its nearest distance, as the plain search does,
// and the longest of each distance code on the way: in data of few byte values (matches of every
// length at many distances), in long runs and rows repeated (where trees are deepest), and past
// the window's reach.
TEST(DeflateMatches, EveryPlaceHasThePlainSearchsReaches) {
  std::vector<std::uint8_t> rows;  // rows of 40 bytes, each repeated a few times, some changed
  std::mt19937 random(7);
  for (int row = 0; row < 60; ++row) {
    std::vector<std::uint8_t> line = randomBytes(40, static_cast<unsigned>(row), 3);
    for (int repeat = 0; repeat < 4; ++repeat) {
      if (random() % 3 == 0) line[random() % 40] ^= 1;
      rows.insert(rows.end(), line.begin(), line.end());
    }
  }
  // Random bytes, then their first ones again `back` bytes on: 32768 back is the farthest a
  // match reaches, 32769 too far.
  const auto repeatedAt = [](std::size_t back) {
    std::vector<std::uint8_t> bytes = randomBytes(back, 8, 256);
    bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + 600);
    return bytes;
  };
  std::vector<std::uint8_t> runs(3000, 0);
  for (std::size_t i = 700; i < runs.size(); i += 311) runs[i] = 1;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    std::size_t from;  // the places compared, from here on
    std::size_t every;
  };
  const Case cases[] = {
      {"two byte values", randomBytes(3000, 1, 2), 0, 1},
      {"four byte values", randomBytes(3000, 2, 4), 0, 1},
      {"runs of zeros", runs, 0, 1},
      {"repeated rows", rows, 0, 1},
      {"a repeat at the window's edge", repeatedAt(32768), 32700, 1},
      {"a repeat past the window", repeatedAt(32769), 32700, 1},
      {"nothing", {}, 0, 1},
      {"three bytes", {5, 5, 5}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AllMatches all = allMatchesOf(c.data);
    ASSERT_EQ(all.nearest.first.size(), c.data.size() + 1);
    ASSERT_EQ(all.byCode.first.size(), c.data.size() + 1);
    for (std::size_t at = c.from; at < c.data.size(); at += c.every) {
      const std::span<const Reach> found = all.nearest.at(at);
      const std::vector<Reach> plain = plainReachesAt(c.data, at);
      ASSERT_EQ(found.size(), plain.size()) << "at " << at;
      for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(found[i].length, plain[i].length) << "at " << at << ", reach " << i;
        ASSERT_EQ(found[i].distance, plain[i].distance) << "at " << at << ", reach " << i;
      }
      // The longest of each code: each a match exactly as long as it says, one a code, shortest
      // first; the code of each nearest reach there, as long at least; the longest match there.
      const std::span<const Reach> byCode = all.byCode.at(at);
      ASSERT_EQ(byCode.empty(), plain.empty()) << "at " << at;
      std::vector<bool> codes(30, false);
      for (std::size_t i = 0; i < byCode.size(); ++i) {
        const Reach reach = byCode[i];
        ASSERT_TRUE(reach.distance >= 1 && reach.distance <= std::min(at, kWindow)) << "at " << at;
        std::size_t length = 0;
        const std::size_t most = std::min(kLongest, c.data.size() - at);
        while (length < most && c.data[at - reach.distance + length] == c.data[at + length])
          ++length;
        ASSERT_EQ(reach.length, length) << "at " << at << ", distance " << reach.distance;
        const unsigned code = deflate::distanceCodeOf(reach.distance);
        ASSERT_FALSE(codes[code]) << "at " << at << ", code " << code;
        codes[code] = true;
        if (i > 0) {
          ASSERT_LE(byCode[i - 1].length, reach.length) << "at " << at;
        }
      }
      for (const Reach reach : plain) {
        const unsigned code = deflate::distanceCodeOf(reach.distance);
        const auto ofCode = std::find_if(byCode.begin(), byCode.end(), [&](Reach r) {
          return deflate::distanceCodeOf(r.distance) == code;
        });
        ASSERT_TRUE(ofCode != byCode.end() && ofCode->length >= reach.length)
            << "at " << at << ", the reach of distance " << reach.distance;
      }
      if (!plain.empty()) {
        ASSERT_EQ(byCode.back().length, plain.back().length) << "at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace borvale
