// The line engine's masks: a canvas line's pixels as the bits of an integer, or of a WordMask
// where no integer holds them, and what the stretch cover does with them (rotating, reflecting,
// transposing). A part of the line engine, included by line_engine.cpp and the tests alone.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "canvas/mono_map.h"
#include "canvas/pixel_block.h"
#include "line_form.h"  // the build's form of the engine: draw/native/ or draw/compact/

namespace borvale {
namespace {

// A mask of more bits than an integer holds, in kCount words: a WideMask for the rows of the
// wide canvases and the columns of the tall ones, a LargeMask for the rows of the widest.
template <std::size_t kCount>
struct WordMask {
  static_assert(kCount % 2 == 0, "moved two words at a time");
  std::array<std::uint64_t, kCount> words{};

  friend bool operator==(const WordMask&, const WordMask&) = default;
  WordMask& operator|=(const WordMask& other) {
    for (std::size_t i = 0; i < words.size(); ++i) words[i] |= other.words[i];
    return *this;
  }
  WordMask& operator&=(const WordMask& other) {
    for (std::size_t i = 0; i < words.size(); ++i) words[i] &= other.words[i];
    return *this;
  }
  friend WordMask operator|(WordMask a, const WordMask& b) { return a |= b; }
  friend WordMask operator~(WordMask a) {
    for (std::uint64_t& word : a.words) word = ~word;
    return a;
  }
  friend WordMask operator&(WordMask a, const WordMask& b) { return a &= b; }
};
using WideMask = WordMask<4>;   // 256 bits
using LargeMask = WordMask<6>;  // 384 bits

template <class Mask>
inline constexpr bool kIsWordMask = false;
template <std::size_t kCount>
inline constexpr bool kIsWordMask<WordMask<kCount>> = true;

// The most pixels of a canvas line that each mask holds, a wide one's bit `period` and the byte
// after it still within its words (flipPair).
template <class Mask>
inline constexpr std::int64_t kMaskPeriod = 8 * sizeof(Mask);
template <std::size_t kCount>
inline constexpr std::int64_t kMaskPeriod<WordMask<kCount>> = 64 * std::int64_t{kCount} - 9;
static_assert(kLargestCanvas.width <= kMaskPeriod<LargeMask> &&
                  kLargestCanvas.height <= kMaskPeriod<WideMask>,
              "the masks: a row's pixels in a LargeMask, a column's in a WideMask");

// Bit i of a mask.
template <class Mask>
Mask bitAt(std::int64_t i) {
  if constexpr (kIsWordMask<Mask>) {
    Mask mask;
    mask.words[static_cast<std::size_t>(i / 64)] = std::uint64_t{1} << (i % 64);
    return mask;
  } else {
    return Mask{1} << i;
  }
}

// Bits 0 to count - 1, for 0 <= count <= the mask's bits.
template <class Mask>
Mask lowBits(std::int64_t count) {
  if constexpr (kIsWordMask<Mask>) {
    Mask mask;
    for (std::size_t i = 0; i < mask.words.size(); ++i) {
      const std::int64_t in = std::clamp<std::int64_t>(count - 64 * std::int64_t(i), 0, 64);
      mask.words[i] = in == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << in) - 1;
    }
    return mask;
  } else {
    return count == 8 * sizeof(Mask) ? ~Mask{0} : (Mask{1} << count) - 1;
  }
}

// A wide mask's words with kCount zero words either side, to take its bits from at any offset.
template <std::size_t kCount>
struct PaddedWords {
  std::array<std::uint64_t, 3 * kCount> words{};
};
template <std::size_t kCount>
PaddedWords<kCount> paddedOf(const WordMask<kCount>& mask) {
  PaddedWords<kCount> padded;
  std::copy(mask.words.begin(), mask.words.end(), padded.words.begin() + kCount);
  return padded;
}

// Bits from .. from + 64 kCount - 1 of a wide mask, |from| < 64 kCount, zeros beyond it, from
// its padded words: each word is two neighbours of the copy, shifted.
template <std::size_t kCount>
[[gnu::always_inline]] inline WordMask<kCount> wideBitsInline(const PaddedWords<kCount>& padded,
                                                              std::int64_t from) {
  const auto at = static_cast<std::uint64_t>(from + 64 * std::int64_t{kCount});  // 0 < at
  const std::size_t word = at >> 6;
  const unsigned bit = at & 63;
  // Two words at a time, the same shifts for both: where the machine has vectors of two words
  // (SSE2, NEON), each is one operation.
  using Pair = std::uint64_t __attribute__((vector_size(16)));
  WordMask<kCount> out;
  for (std::size_t i = 0; i < kCount; i += 2) {
    Pair low;
    Pair high;
    std::memcpy(&low, &padded.words[word + i], sizeof low);
    std::memcpy(&high, &padded.words[word + i + 1], sizeof high);
    const Pair pair = (low >> bit) | ((high << 1) << (63 - bit));
    std::memcpy(&out.words[i], &pair, sizeof pair);
  }
  return out;
}

// wideBitsInline, in one copy: the compact form's.
template <std::size_t kCount>
[[gnu::noinline]] WordMask<kCount> wideBitsOutOfLine(const PaddedWords<kCount>& padded,
                                                     std::int64_t from) {
  return wideBitsInline(padded, from);
}
// wideBitsInline where the line form inlines its loops, else its one copy.
template <std::size_t kCount>
[[gnu::always_inline]] inline WordMask<kCount> wideBitsFrom(const PaddedWords<kCount>& padded,
                                                            std::int64_t from) {
  if constexpr (kCompact) return wideBitsOutOfLine(padded, from);
  return wideBitsInline(padded, from);
}

// Bit i of a mask turned over, or set.
template <class Mask>
void flipBit(Mask& mask, std::int64_t i) {
  if constexpr (kIsWordMask<Mask>) {
    const auto bit = static_cast<std::size_t>(i);  // i >= 0
    mask.words[bit / 64] ^= std::uint64_t{1} << (bit % 64);
  } else {
    mask ^= Mask{1} << i;
  }
}
template <class Mask>
void setBit(Mask& mask, std::int64_t i) {
  if constexpr (kIsWordMask<Mask>) {
    const auto bit = static_cast<std::size_t>(i);  // i >= 0
    mask.words[bit / 64] |= std::uint64_t{1} << (bit % 64);
  } else {
    mask |= Mask{1} << i;
  }
}

// Bits i and i + 1 modulo `period` of a mask turned over, 0 <= i < period. A wide mask may
// have bit `period` turned over in place of bit 0, for `folded` to put right: its two bits are
// then in two bytes of its words (little-endian), and are turned over at once.
template <class Mask>
void flipPair(Mask& mask, std::int64_t i, std::int64_t period) {
  if constexpr (kIsWordMask<Mask> && std::endian::native == std::endian::little) {
    auto* const bytes = reinterpret_cast<unsigned char*>(mask.words.data()) + i / 8;
    std::uint16_t two;
    std::memcpy(&two, bytes, sizeof two);
    two = static_cast<std::uint16_t>(two ^ (3u << (i % 8)));
    std::memcpy(bytes, &two, sizeof two);
  } else if constexpr (kIsWordMask<Mask>) {
    flipBit(mask, i);
    flipBit(mask, i + 1 == period ? 0 : i + 1);
  } else {
    mask ^= i + 1 < period ? Mask{3} << i : (Mask{1} << i) | Mask{1};
  }
}
// A mask of flipPair's with bit `period` ORed into bit 0.
template <class Mask>
Mask folded(Mask mask, std::int64_t period) {
  if constexpr (kIsWordMask<Mask>) {
    const auto bit = static_cast<std::size_t>(period);
    const std::uint64_t top = (mask.words[bit / 64] >> (bit % 64)) & 1;
    mask.words[bit / 64] &= ~(std::uint64_t{1} << (bit % 64));
    mask.words[0] |= top;
  }
  return mask;
}
// A mask of a circle of `period` bits (all of them set in `all`), each bit moved up by
// 0 <= s < period places, the top ones round to the bottom.
template <class Mask>
Mask rotated(const Mask& mask, std::int64_t s, std::int64_t period, const Mask& all) {
  if constexpr (kIsWordMask<Mask>) {
    // Bit b of the result is bit b - s of the mask, or bit b + period - s.
    const auto padded = paddedOf(mask);
    return (wideBitsFrom(padded, -s) & all) | wideBitsFrom(padded, period - s);
  } else {
    if (s == 0) return mask;
    return ((mask << s) & all) | (mask >> (period - s));
  }
}

// A mask of a circle of `period` bits, to be rotated (as by `rotated`) by many amounts: a wide
// one keeps its padded words, made once.
template <class Mask>
class Rotatable {
 public:
  void reset(const Mask& mask) { mask_ = mask; }
  Mask by(std::int64_t s, std::int64_t period, const Mask& all) const {
    return rotated(mask_, s, period, all);
  }

 private:
  Mask mask_{};
};
template <std::size_t kCount>
class Rotatable<WordMask<kCount>> {
 public:
  void reset(const WordMask<kCount>& mask) { padded_ = paddedOf(mask); }
  // The first word alone, for a period below 64.
  std::uint64_t wordBy(std::int64_t s, std::int64_t period, std::uint64_t all) const {
    const std::uint64_t word = padded_.words[kCount];
    return ((word << s) & all) | (word >> (period - s));
  }
  WordMask<kCount> by(std::int64_t s, std::int64_t period, const WordMask<kCount>& all) const {
    return (wideBitsFrom(padded_, -s) & all) | wideBitsFrom(padded_, period - s);
  }

 private:
  PaddedWords<kCount> padded_;
};

// A mask's bits moved down by 0 <= s < its bits places.
template <class Mask>
Mask shiftedDown(const Mask& mask, std::int64_t s) {
  if constexpr (kIsWordMask<Mask>) {
    return wideBitsFrom(paddedOf(mask), s);
  } else {
    return mask >> s;
  }
}

// The bits of a word in the opposite order.
constexpr std::uint64_t reversed(std::uint64_t w) {
  w = ((w >> 1) & 0x5555555555555555u) | ((w & 0x5555555555555555u) << 1);
  w = ((w >> 2) & 0x3333333333333333u) | ((w & 0x3333333333333333u) << 2);
  w = ((w >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((w & 0x0F0F0F0F0F0F0F0Fu) << 4);
  return __builtin_bswap64(w);
}
[[maybe_unused]] constexpr unsigned __int128 reversed(unsigned __int128 m) {
  return (static_cast<unsigned __int128>(reversed(static_cast<std::uint64_t>(m))) << 64) |
         reversed(static_cast<std::uint64_t>(m >> 64));
}
template <std::size_t kCount>
WordMask<kCount> reversed(const WordMask<kCount>& m) {
  WordMask<kCount> r;
  for (std::size_t i = 0; i < kCount; ++i) r.words[kCount - 1 - i] = reversed(m.words[i]);
  return r;
}
// A byte's bits in the opposite order, in four operations of 64 bits.
constexpr std::uint8_t reversedByte(std::uint8_t b) {
  return static_cast<std::uint8_t>(((b * std::uint64_t{0x80200802}) & std::uint64_t{0x0884422110}) *
                                       std::uint64_t{0x0101010101} >>
                                   32);
}
static_assert([] {
  for (unsigned b = 0; b < 256; ++b) {
    if (reversedByte(static_cast<std::uint8_t>(b)) != reversed(std::uint64_t{b}) >> 56)
      return false;
  }
  return true;
}());

// A mask of a circle of `period` bits turned over: bit k to bit -k modulo period.
template <class Mask>
Mask reflected(const Mask& mask, std::int64_t period) {
  const Mask zero = mask & bitAt<Mask>(0);
  const Mask rest = mask & ~bitAt<Mask>(0);
  const std::int64_t down = 8 * static_cast<std::int64_t>(sizeof(Mask)) - 1 - period;
  if constexpr (!kIsWordMask<Mask>) {  // a period of all the mask's bits
    if (down < 0) return (reversed(rest) << 1) | zero;
  }
  return shiftedDown(reversed(rest), down) | zero;
}

// An 8 x 8 block turned about its diagonal: transposed, in canvas/pixel_block.h.

}  // namespace
}  // namespace borvale
