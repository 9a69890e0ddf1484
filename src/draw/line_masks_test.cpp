// The line engine's masks against the bit-by-bit loops they stand for, for each kind of mask:
// 64 bits, 128 bits, the WideMask of 256 and the LargeMask of 384.
#include "draw/line_masks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace borvale {
namespace {

// A mask as its bits, bit i at place i.
template <class Mask>
constexpr int kBits = 8 * static_cast<int>(sizeof(Mask));

template <class Mask>
std::vector<bool> bitsOf(const Mask& mask) {
  std::vector<bool> bits(kBits<Mask>);
  for (int i = 0; i < kBits<Mask>; ++i)
    bits[static_cast<std::size_t>(i)] = (mask & bitAt<Mask>(i)) != Mask{};
  return bits;
}

template <class Mask>
Mask maskOf(const std::vector<bool>& bits) {
  Mask mask{};
  for (int i = 0; i < kBits<Mask>; ++i) {
    if (bits[static_cast<std::size_t>(i)]) setBit(mask, i);
  }
  return mask;
}

template <class Mask>
Mask randomMask(std::mt19937_64& random, int period) {
  std::vector<bool> bits(kBits<Mask>);
  const int density = static_cast<int>(random() % 4);  // sparse to full
  for (int i = 0; i < period; ++i) {
    bits[static_cast<std::size_t>(i)] = static_cast<int>(random() % 4) <= density;
  }
  return maskOf<Mask>(bits);
}

template <class Mask>
class LineMasks : public ::testing::Test {};
using MaskKinds = ::testing::Types<std::uint64_t, unsigned __int128, WideMask, LargeMask>;
TYPED_TEST_SUITE(LineMasks, MaskKinds);

// The periods a mask of this kind serves: a canvas side of 1 to all its bits (a wide one's up to
// the most it holds).
template <class Mask>
std::vector<int> periodsOf() {
  const int most = static_cast<int>(kMaskPeriod<Mask>);
  std::vector<int> periods;
  for (int period = 1; period <= most; period += period < 70 ? 1 : 7) periods.push_back(period);
  if (periods.back() != most) periods.push_back(most);
  return periods;
}

TYPED_TEST(LineMasks, LowBitsAndBitAtAreTheirBits) {
  using Mask = TypeParam;
  for (int count = 0; count <= kBits<Mask>; ++count) {
    const std::vector<bool> bits = bitsOf(lowBits<Mask>(count));
    for (int i = 0; i < kBits<Mask>; ++i)
      EXPECT_EQ(bits[static_cast<std::size_t>(i)], i < count) << count;
  }
  for (int i = 0; i < kBits<Mask>; ++i) {
    std::vector<bool> one(kBits<Mask>);
    one[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(bitsOf(bitAt<Mask>(i)), one) << i;
  }
}

// Rotating, reflecting and the flips of a circle of `period` bits, on random masks.
TYPED_TEST(LineMasks, OnACircleOfBitsMatchTheBitByBitLoops) {
  using Mask = TypeParam;
  std::mt19937_64 random(7);
  for (const int period : periodsOf<Mask>()) {
    const Mask all = lowBits<Mask>(period);
    for (int round = 0; round < 6; ++round) {
      const Mask mask = randomMask<Mask>(random, period);
      const std::vector<bool> bits = bitsOf(mask);
      const int s = static_cast<int>(random() % static_cast<unsigned>(period));
      std::vector<bool> turned(kBits<Mask>);
      std::vector<bool> mirrored(kBits<Mask>);
      for (int k = 0; k < period; ++k) {
        turned[static_cast<std::size_t>((k + s) % period)] = bits[static_cast<std::size_t>(k)];
        mirrored[static_cast<std::size_t>((period - k) % period)] =
            bits[static_cast<std::size_t>(k)];
      }
      EXPECT_EQ(bitsOf(rotated(mask, s, period, all)), turned) << period << " by " << s;
      Rotatable<Mask> rotatable;
      rotatable.reset(mask);
      EXPECT_EQ(bitsOf(rotatable.by(s, period, all)), turned) << period << " by " << s;
      EXPECT_EQ(bitsOf(reflected(mask, period)), mirrored) << period;

      // A pair flipped, then folded: bits i and i + 1 modulo the period turned over (a circle
      // of one bit has no pair). A wide mask's bit `period` is ORed into bit 0 as it is folded,
      // as the cover uses it: on masks whose bit 0 is clear where the pair wraps.
      if (period == 1) continue;
      const int i = static_cast<int>(random() % static_cast<unsigned>(period));
      Mask flipped = mask;
      if (i + 1 == period && kIsWordMask<Mask>) flipped = flipped & ~bitAt<Mask>(0);
      const std::vector<bool> before = bitsOf(flipped);
      flipPair(flipped, i, period);
      std::vector<bool> pair = before;
      pair[static_cast<std::size_t>(i)] = !pair[static_cast<std::size_t>(i)];
      const auto next = static_cast<std::size_t>((i + 1) % period);
      pair[next] = !pair[next];
      EXPECT_EQ(bitsOf(folded(flipped, period)), pair) << period << " at " << i;
    }
  }
}

TYPED_TEST(LineMasks, ShiftedDownMatchesTheBitByBitLoop) {
  using Mask = TypeParam;
  std::mt19937_64 random(11);
  for (int s = 0; s < kBits<Mask>; ++s) {
    const Mask mask = randomMask<Mask>(random, kBits<Mask>);
    const std::vector<bool> bits = bitsOf(mask);
    std::vector<bool> down(kBits<Mask>);
    for (int k = s; k < kBits<Mask>; ++k)
      down[static_cast<std::size_t>(k - s)] = bits[static_cast<std::size_t>(k)];
    EXPECT_EQ(bitsOf(shiftedDown(mask, s)), down) << s;
  }
}

// A wide mask's bits from any place, |from| < its bits, zeros beyond it.
TYPED_TEST(LineMasks, WideBitsFromAnyPlace) {
  using Mask = TypeParam;
  if constexpr (kIsWordMask<Mask>) {
    std::mt19937_64 random(13);
    const Mask mask = randomMask<Mask>(random, kBits<Mask>);
    const std::vector<bool> bits = bitsOf(mask);
    const auto padded = paddedOf(mask);
    for (int from = 1 - kBits<Mask>; from < kBits<Mask>; ++from) {
      std::vector<bool> expected(kBits<Mask>);
      for (int k = 0; k < kBits<Mask>; ++k) {
        const int at = from + k;
        expected[static_cast<std::size_t>(k)] =
            at >= 0 && at < kBits<Mask> && bits[static_cast<std::size_t>(at)];
      }
      EXPECT_EQ(bitsOf(wideBitsFrom(padded, from)), expected) << from;
    }
  }
}

// An 8 x 8 block turned about its diagonal, and a byte's bits reversed.
TEST(LineMasks, TransposedAndReversedMatchTheBitByBitLoops) {
  std::mt19937_64 random(17);
  for (int round = 0; round < 200; ++round) {
    const std::uint64_t block = random();
    std::uint64_t expected = 0;
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        if ((block >> (8 * r + c)) & 1) expected |= std::uint64_t{1} << (8 * c + r);
      }
    }
    EXPECT_EQ(transposed(block), expected);
    std::uint64_t backwards = 0;
    for (int i = 0; i < 64; ++i) backwards |= ((block >> i) & 1) << (63 - i);
    EXPECT_EQ(reversed(block), backwards);
  }
  for (unsigned b = 0; b < 256; ++b) {
    unsigned expected = 0;
    for (int i = 0; i < 8; ++i) expected |= ((b >> i) & 1u) << (7 - i);
    EXPECT_EQ(reversedByte(static_cast<std::uint8_t>(b)), expected) << b;
  }
}

}  // namespace
}  // namespace borvale
