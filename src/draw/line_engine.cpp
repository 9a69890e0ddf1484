// The line engine: every line, lineTo, circle side and arrow stroke is drawn here.
//
// A line is a digital differential analyser: from the centre of its first pixel, one pixel per
// step along the longer (major) axis, the position carried as two running double sums and
// truncated toward zero. The major sum moves by exactly +1 or -1 and stays a whole number plus
// one half (coordinates are far below 2^52), so it is known at every step without summing.
// The minor sum is the one that rounds.
//
// The minor sum is an exact arithmetic progression of whole units wherever it stays in one
// binade (draw/running_sum.h), and a line's minor sum is monotone, so it passes each binade
// once: every line is at most a few hundred stretches (binades of the minor sum, the one sign
// change of the major sum, and single plain steps at their borders). A short stretch is stepped
// (stepRun); a long one is drawn from its closed form (drawStretch), in time that does not
// depend on its length: P + 3 d steps at most (StretchCover::cover), P the canvas lines of the
// major axis and d <= Q those of the minor. The pixels and the final cursor are those of the
// plain loop.
//
// What a line costs is counted in LineWork, and bounded by kMostLineWork: the derivation is at
// lineWorkBound, below. On the largest canvas that is 114,350 operations a line.
//
// One engine serves every canvas size (kCanvasSizes). The stepping of a run is built for each
// canvas, its periods constants; the rest reads the canvas's Geometry.
#include "draw/line_engine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

#include "canvas/mono_map.h"
#include "draw/orbit_order.h"
#include "draw/running_sum.h"

namespace borvale {
namespace {

// The web module, held to 64 KB, keeps one copy of each loop where the native build inlines one,
// and one kind of mask.
#ifdef BORVALE_COMPACT_ENGINE
constexpr bool kCompact = true;
#else
constexpr bool kCompact = false;
#endif

// x modulo m, counted up from 0 for a negative x as well.
constexpr std::int64_t floorMod(std::int64_t x, std::int64_t m) {
  const std::int64_t r = x % m;
  return r < 0 ? r + m : r;
}

// The truncation of (v + 0.5) for an integer v: v + 0.5 is never zero, and trunc moves it
// toward zero.
constexpr std::int64_t truncatedHalf(std::int64_t v) { return v >= 0 ? v : v + 1; }

// Steps from position v (an integer; the position is v + 0.5) moving by s in {-1, 1} until
// v + 0.5 changes sign, or a huge count when it never does.
constexpr std::int64_t stepsToSignChange(std::int64_t v, std::int64_t s) {
  constexpr std::int64_t kNever = INT64_MAX;
  if (s > 0) return v < 0 ? -v : kNever;
  return v >= 0 ? v + 1 : kNever;
}

template <bool kXMajor>
constexpr Pixel pixelOf(std::int64_t major, std::int64_t minor) {
  return kXMajor ? Pixel{major, minor} : Pixel{minor, major};
}

// A canvas's geometry, as the engine's outer parts read it.
struct Geometry {
  explicit Geometry(CanvasSize size)
      : width(size.width),
        height(size.height),
        bytesPerRow(size.bytesPerRow()),
        lastBits(size.width - 8 * (size.bytesPerRow() - 1)) {}

  std::int64_t width;
  std::int64_t height;
  std::int64_t bytesPerRow;
  std::int64_t lastBits;  // the pixels in a row's last byte: 8 for a width that is a multiple of 8
};

// The cursor plot leaves on the pixel, on a canvas of geometry `c` (a Geometry or a Canvas).
template <class C>
void setCursor(MonoMap& map, const C& c, Pixel pixel) {
  map.cursorX = static_cast<std::int32_t>(pixel.x % c.width);  // what moveTo gives, |x| < width
  map.cursorY = static_cast<std::int32_t>(pixel.y % c.height);
}

// Sets the pixel in canvas column `column` (0 to width - 1) and row `row` (0 to height - 1).
template <class C>
void setPixel(std::uint8_t* canvas, const C& c, std::int64_t column, std::int64_t row) {
  const PixelPlace place =
      pixelPlace(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row),
                 static_cast<std::int32_t>(c.bytesPerRow));
  canvas[place.byte] |= place.mask;
}

// True when every pixel of the canvas is set.
bool isFull(const std::uint8_t* canvas, const Geometry& g) {
  const auto lastByte = static_cast<std::uint8_t>(0xFF00u >> g.lastBits);
  std::uint8_t all = 0xFF;
  for (std::int64_t row = 0; row < g.height; ++row) {
    const std::uint8_t* bytes = canvas + row * g.bytesPerRow;
    for (std::int64_t c = 0; c + 1 < g.bytesPerRow; ++c) all &= bytes[c];
    all &= static_cast<std::uint8_t>(bytes[g.bytesPerRow - 1] | ~lastByte);
    if (all != 0xFF) return false;
  }
  return true;
}

// A canvas size's geometry as constants, for the stepping loop, which is built for each canvas:
// it reads them as it reads a Geometry's, and the compiler folds them in.
template <CanvasSize kSize>
struct Canvas {
  static constexpr std::int64_t width = kSize.width;
  static constexpr std::int64_t height = kSize.height;
  static constexpr std::int64_t bytesPerRow = kSize.bytesPerRow();
  static constexpr std::int64_t lastBits = width - 8 * (bytesPerRow - 1);
};

// The geometry the stepping loop reads: a canvas's constants, or the Geometry itself.
template <class C>
const C& canvasOf(const Geometry&) {
  static constexpr C kCanvas{};
  return kCanvas;
}
template <>
[[maybe_unused]] const Geometry& canvasOf<Geometry>(const Geometry& g) {
  return g;
}

// The plain loop for `count` steps from a step whose major pixel is `major`, none of them
// crossing zero on the major axis; `minor` is the minor sum at the first step, left one step
// past the last. The canvas row and column are followed without a remainder, and on an x-major
// line the pixels of one byte gather in `bits` until the line leaves that byte. Returns the last
// pixel and leaves the cursor on it.
template <class C, bool kXMajor, int kSign>
Pixel stepRunIn(MonoMap& map, const Geometry& g, std::int64_t major, double& minor,
                double minorStep, std::int64_t count) {
  const C& c = canvasOf<C>(g);
  std::uint8_t* const canvas = map.pixels.data();
  double sum = minor;  // a local copy: the canvas bytes could alias it
  std::int64_t truncated = static_cast<std::int64_t>(sum);
  Pixel last{};
  if constexpr (kXMajor) {
    std::int64_t row = floorMod(truncated, c.height);
    const std::int64_t column = floorMod(major, c.width);
    // The place of the first pixel, then its neighbours' places as pixelPlace lays them out:
    // the next byte of a row is the next byte of the buffer, the next row a row's bytes on.
    const PixelPlace first = pixelPlace(static_cast<std::int32_t>(column),
                                        static_cast<std::int32_t>(row), c.bytesPerRow);
    std::int64_t byteColumn = column / 8;  // the byte of the row the line is in
    std::int64_t byte = first.byte;
    unsigned mask = first.mask;
    unsigned bits = 0;
    for (std::int64_t i = 0; i < count; ++i) {
      const auto next = static_cast<std::int64_t>(sum);
      if (next != truncated) {  // one row up or down: the step is at most 1 in size
        canvas[byte] |= static_cast<std::uint8_t>(bits);
        bits = 0;
        row += next > truncated ? 1 : -1;
        row = row == c.height ? 0 : row < 0 ? c.height - 1 : row;
        truncated = next;
        byte = row * c.bytesPerRow + byteColumn;
      }
      bits |= mask;
      mask = kSign > 0 ? mask >> 1 : mask << 1;
      if (c.lastBits == 8) {
        if (mask == (kSign > 0 ? 0u : 0x100u)) {  // on to the next byte of the row
          canvas[byte] |= static_cast<std::uint8_t>(bits);
          bits = 0;
          mask = kSign > 0 ? 0x80u : 0x01u;
          byteColumn = std::has_single_bit(static_cast<std::uint64_t>(c.bytesPerRow))
                           ? (byteColumn + kSign) & (c.bytesPerRow - 1)
                           : floorMod(byteColumn + kSign, c.bytesPerRow);
          byte = row * c.bytesPerRow + byteColumn;
        }
      } else {
        // The last byte of a row holds kLastBits pixels: past its last one the row wraps.
        const unsigned pastLast = 0x80u >> c.lastBits;
        const unsigned lastMask = 0x80u >> (c.lastBits - 1);
        const bool leaves = kSign > 0
                                ? mask == 0 || (byteColumn == c.bytesPerRow - 1 && mask == pastLast)
                                : mask == 0x100u;
        if (leaves) {
          canvas[byte] |= static_cast<std::uint8_t>(bits);
          bits = 0;
          if (kSign > 0) {
            mask = 0x80u;
            byteColumn = byteColumn == c.bytesPerRow - 1 ? 0 : byteColumn + 1;
          } else {
            mask = byteColumn == 0 ? lastMask : 0x01u;
            byteColumn = byteColumn == 0 ? c.bytesPerRow - 1 : byteColumn - 1;
          }
          byte = row * c.bytesPerRow + byteColumn;
        }
      }
      sum = sum + minorStep;
    }
    canvas[byte] |= static_cast<std::uint8_t>(bits);
    last = {major + (count - 1) * kSign, truncated};
  } else {
    std::int64_t row = floorMod(major, c.height);
    if (std::has_single_bit(static_cast<std::uint64_t>(c.width))) {
      for (std::int64_t i = 0; i < count; ++i) {
        truncated = static_cast<std::int64_t>(sum);
        setPixel(canvas, c, truncated & (c.width - 1), row);
        row += kSign;
        row = row == c.height ? 0 : row < 0 ? c.height - 1 : row;
        sum = sum + minorStep;
      }
    } else {
      // The column followed as the row is: the minor pixel moves by at most one a step.
      std::int64_t column = floorMod(truncated, c.width);
      for (std::int64_t i = 0; i < count; ++i) {
        const auto next = static_cast<std::int64_t>(sum);
        if (next != truncated) {
          column += next > truncated ? 1 : -1;
          column = column == c.width ? 0 : column < 0 ? c.width - 1 : column;
          truncated = next;
        }
        setPixel(canvas, c, column, row);
        row += kSign;
        row = row == c.height ? 0 : row < 0 ? c.height - 1 : row;
        sum = sum + minorStep;
      }
    }
    last = {truncated, major + (count - 1) * kSign};
  }
  minor = sum;
  setCursor(map, c, last);
  return last;
}
// The stepping loop's addressing is pixelPlace's, taken apart: every pixel of a canvas is bit
// 0x80 >> b of byte column c of its row, row * bytesPerRow + c, where x = 8 c + b.
static_assert([] {
  for (const CanvasSize size : kCanvasSizes) {
    for (std::int32_t row = 0; row < size.height; ++row) {
      for (std::int32_t x = 0; x < size.width; ++x) {
        const PixelPlace place = pixelPlace(x, row, size.bytesPerRow());
        if (place.byte != row * size.bytesPerRow() + x / 8 || place.mask != (0x80u >> (x % 8))) {
          return false;
        }
      }
    }
  }
  return true;
}());

// The stepping loops of one canvas and axis, for either direction.
struct StepRuns {
  using Function = Pixel (*)(MonoMap&, const Geometry&, std::int64_t, double&, double,
                             std::int64_t);
  Function forwards;
  Function backwards;
};

// The web module, held to 64 KB, steps on every canvas with one loop that reads its Geometry.
#ifdef BORVALE_COMPACT_ENGINE
template <bool kXMajor>
StepRuns stepRunsOf(CanvasSize) {
  return {stepRunIn<Geometry, kXMajor, 1>, stepRunIn<Geometry, kXMajor, -1>};
}
#else
template <bool kXMajor, std::size_t kIndex = 0>
StepRuns stepRunsOf(CanvasSize size) {
  using C = Canvas<kCanvasSizes[kIndex]>;
  if constexpr (kIndex + 1 < std::size(kCanvasSizes)) {
    if (size != kCanvasSizes[kIndex]) return stepRunsOf<kXMajor, kIndex + 1>(size);
  }
  return {stepRunIn<C, kXMajor, 1>, stepRunIn<C, kXMajor, -1>};  // a MonoMap has one of them
}
#endif

// A mask of more bits than an integer holds, for the columns of the widest canvases.
struct WideMask {
  std::array<std::uint64_t, 4> words{};

  friend bool operator==(const WideMask&, const WideMask&) = default;
  WideMask& operator|=(const WideMask& other) {
    for (std::size_t i = 0; i < words.size(); ++i) words[i] |= other.words[i];
    return *this;
  }
  WideMask& operator&=(const WideMask& other) {
    for (std::size_t i = 0; i < words.size(); ++i) words[i] &= other.words[i];
    return *this;
  }
  friend WideMask operator|(WideMask a, const WideMask& b) { return a |= b; }
  friend WideMask operator~(WideMask a) {
    for (std::uint64_t& word : a.words) word = ~word;
    return a;
  }
  friend WideMask operator&(WideMask a, const WideMask& b) { return a &= b; }
};
static_assert(
    [] {
      for (const CanvasSize size : kCanvasSizes) {
        if (size.width > 256 || size.height > 128 || size.width <= 64) return false;
      }
      return true;
    }(),
    "the masks: a row's pixels in a WideMask or an unsigned __int128, a column's in 128 bits");

// Bit i of a mask.
template <class Mask>
Mask bitAt(std::int64_t i) {
  if constexpr (std::is_same_v<Mask, WideMask>) {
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
  if constexpr (std::is_same_v<Mask, WideMask>) {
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

// Bits from .. from + 255 of a wide mask, -256 < from < 256, zeros beyond it, from a copy of
// its words with four zero words either side (`padded`): each word is two neighbours of the
// copy, shifted.
using PaddedWords = std::array<std::uint64_t, 12>;
#ifdef BORVALE_COMPACT_ENGINE
[[gnu::noinline]]  // the web module, held to 64 KB, keeps one copy
#else
[[gnu::always_inline]] inline
#endif
WideMask
wideBitsFrom(const PaddedWords& padded, std::int64_t from) {
  const auto at = static_cast<std::uint64_t>(from + 256);  // of padded: 0 < at < 512
  const std::size_t word = at >> 6;
  const unsigned bit = at & 63;
  // Two words at a time, the same shifts for both: where the machine has vectors of two words
  // (SSE2, NEON), each is one operation.
  using Pair = std::uint64_t __attribute__((vector_size(16)));
  WideMask out;
  for (std::size_t i = 0; i < 4; i += 2) {
    Pair low;
    Pair high;
    std::memcpy(&low, &padded[word + i], sizeof low);
    std::memcpy(&high, &padded[word + i + 1], sizeof high);
    const Pair pair = (low >> bit) | ((high << 1) << (63 - bit));
    std::memcpy(&out.words[i], &pair, sizeof pair);
  }
  return out;
}

// Bit i of a mask turned over, or set.
template <class Mask>
void flipBit(Mask& mask, std::int64_t i) {
  if constexpr (std::is_same_v<Mask, WideMask>) {
    const auto bit = static_cast<std::size_t>(i);  // i >= 0
    mask.words[bit / 64] ^= std::uint64_t{1} << (bit % 64);
  } else {
    mask ^= Mask{1} << i;
  }
}
template <class Mask>
void setBit(Mask& mask, std::int64_t i) {
  if constexpr (std::is_same_v<Mask, WideMask>) {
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
  if constexpr (std::is_same_v<Mask, WideMask> && std::endian::native == std::endian::little) {
    auto* const bytes = reinterpret_cast<unsigned char*>(mask.words.data()) + i / 8;
    std::uint16_t two;
    std::memcpy(&two, bytes, sizeof two);
    two = static_cast<std::uint16_t>(two ^ (3u << (i % 8)));
    std::memcpy(bytes, &two, sizeof two);
  } else if constexpr (std::is_same_v<Mask, WideMask>) {
    flipBit(mask, i);
    flipBit(mask, i + 1 == period ? 0 : i + 1);
  } else {
    mask ^= i + 1 < period ? Mask{3} << i : (Mask{1} << i) | Mask{1};
  }
}
// A mask of flipPair's with bit `period` ORed into bit 0.
template <class Mask>
Mask folded(Mask mask, std::int64_t period) {
  if constexpr (std::is_same_v<Mask, WideMask>) {
    const auto bit = static_cast<std::size_t>(period);
    const std::uint64_t top = (mask.words[bit / 64] >> (bit % 64)) & 1;
    mask.words[bit / 64] &= ~(std::uint64_t{1} << (bit % 64));
    mask.words[0] |= top;
  }
  return mask;
}
static_assert(
    [] {
      for (const CanvasSize size : kCanvasSizes) {
        if (size.width >= 256 - 8) return false;
      }
      return true;
    }(),
    "a wide mask's bit `period` and the byte after it within its words");

// A mask of a circle of `period` bits (all of them set in `all`), each bit moved up by
// 0 <= s < period places, the top ones round to the bottom.
template <class Mask>
Mask rotated(const Mask& mask, std::int64_t s, std::int64_t period, const Mask& all) {
  if constexpr (std::is_same_v<Mask, WideMask>) {
    // Bit b of the result is bit b - s of the mask, or bit b + period - s.
    PaddedWords padded{};
    std::copy(mask.words.begin(), mask.words.end(), padded.begin() + 4);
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
template <>
class Rotatable<WideMask> {
 public:
  void reset(const WideMask& mask) {
    std::copy(mask.words.begin(), mask.words.end(), padded_.begin() + 4);
  }
  // The first word alone, for a period below 64.
  std::uint64_t wordBy(std::int64_t s, std::int64_t period, std::uint64_t all) const {
    const std::uint64_t word = padded_[4];
    return ((word << s) & all) | (word >> (period - s));
  }
  WideMask by(std::int64_t s, std::int64_t period, const WideMask& all) const {
    return (wideBitsFrom(padded_, -s) & all) | wideBitsFrom(padded_, period - s);
  }

 private:
  PaddedWords padded_{};
};

// A mask's bits moved down by 0 <= s < its bits places.
template <class Mask>
Mask shiftedDown(const Mask& mask, std::int64_t s) {
  if constexpr (std::is_same_v<Mask, WideMask>) {
    PaddedWords padded{};
    std::copy(mask.words.begin(), mask.words.end(), padded.begin() + 4);
    return wideBitsFrom(padded, s);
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
WideMask reversed(const WideMask& m) {
  WideMask r;
  for (std::size_t i = 0; i < m.words.size(); ++i) r.words[3 - i] = reversed(m.words[i]);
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
  if constexpr (!std::is_same_v<Mask, WideMask>) {  // a period of all the mask's bits
    if (down < 0) return (reversed(rest) << 1) | zero;
  }
  return shiftedDown(reversed(rest), down) | zero;
}

// An 8 x 8 matrix of bits, bit 8 r + c its row r and column c, turned about its diagonal.
constexpr std::uint64_t transposed(std::uint64_t x) {
  std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
  return x ^ t ^ (t << 28);
}
static_assert(transposed(0x0102040810204080u) == 0x0102040810204080u);
static_assert(transposed(0xFFu) == 0x0101010101010101u);
static_assert(transposed(std::uint64_t{1} << 10) == std::uint64_t{1} << 17);

// How a progression's steps fall into chains (see StretchCover::cover): with Q the minor period
// and W the units of one minor pixel, the least d <= Q for which d P t lies within W of a
// multiple of Q W, and that distance, delta, signed. Only for shift <= 52 (whole parts of 1 and
// more), where Q W < 2^60 (Q is at most 239).
struct Chains {
  std::int64_t stride;  // d
  std::int64_t delta;   // d P t modulo Q W, in -W < delta < W
};

Chains chainsOf(const Progression& p, std::int64_t majorPeriod, std::int64_t minorPeriod) {
  const std::int64_t unit = std::int64_t{1} << p.shift;
  const std::int64_t modulus = minorPeriod * unit;
  const std::int64_t groupResidue = floorMod(majorPeriod * p.step, modulus);  // |t| <= 2^52
  // Euclid's algorithm on the circle of Q W units, as OrbitSteps: the multiples d D come closest
  // to 0 from above at `least` (by `up` units) and from below at `largest` (by `down`); the next
  // closer ones are at largest + j least (down - j up) or least + j largest (up - j down). The
  // first within W is the least d.
  std::int64_t least = 1;
  std::int64_t largest = 1;
  std::int64_t up = groupResidue;
  std::int64_t down = modulus - groupResidue;
  while (up >= unit && down >= unit) {
    if (up < down) {  // down - j up for j = 1, 2, ...: within W from j = (down - W) / up + 1
      const std::int64_t within = (down - unit) / up + 1;
      const std::int64_t times = std::min(within, (down - 1) / up);
      largest += times * least;
      down -= times * up;
    } else if (down < up) {
      const std::int64_t within = (up - unit) / down + 1;
      const std::int64_t times = std::min(within, (up - 1) / down);
      least += times * largest;
      up -= times * down;
    } else {  // least + largest returns to 0
      return {least + largest, 0};
    }
  }
  return up < unit ? Chains{least, up} : Chains{largest, -down};
}

// The masks: a column of at most 64 rows in 64 bits; a longer column, or a row of at most 128
// columns, in 128; a longer row in a WideMask. The web module, held to 64 KB, keeps to the
// last, one copy of the cover for every canvas.
using ShortColumnMask = std::conditional_t<kCompact, WideMask, std::uint64_t>;
using MiddleMask = std::conditional_t<kCompact, WideMask, unsigned __int128>;

// The most canvas lines of a major axis: the widest canvas's columns.
constexpr std::int64_t kMostMajorLines = [] {
  std::int64_t most = 0;
  for (const CanvasSize size : kCanvasSizes) most = std::max<std::int64_t>(most, size.width);
  return most;
}();
static_assert(kMostMajorLines <= kMostOrbitPoints);

// k times a value below Q W modulo Q W, for W = 2^shift, Q W < 2^60 and 0 <= k < 2^8: the
// value's whole part and fraction multiplied apart, so that nothing overflows.
constexpr std::int64_t multipleOf(std::int64_t k, std::int64_t value, int shift,
                                  std::int64_t minorPeriod) {
  const std::int64_t fraction = k * (value & ((std::int64_t{1} << shift) - 1));  // below 2^60
  const std::int64_t whole = (k * (value >> shift) + (fraction >> shift)) % minorPeriod;
  return (whole << shift) | (fraction & ((std::int64_t{1} << shift) - 1));
}
static_assert(multipleOf(238, (238ll << 52) + (1ll << 52) - 1, 52, 239) ==
              (std::int64_t{(238 * 238 + 237) % 239} << 52) + (1ll << 52) - 238);

// Calls visit(i, value_i) for the points i = 0 .. count - 1 of value_i = first + i step modulo
// Q W (W = 2^shift, step below Q W), in ascending order of their fractions value_i mod W from
// point 0's, equal ones in any order: OrbitSteps' walk, the value carried along.
template <class Visit>
[[gnu::always_inline]] inline void walkOrbit(std::int64_t count, std::int64_t first,
                                             std::int64_t step, int shift, std::int64_t minorPeriod,
                                             Visit&& visit) {
  const std::int64_t modulus = minorPeriod << shift;
  const OrbitSteps walk =
      orbitStepsOf(static_cast<std::uint64_t>(step), count, std::uint64_t{1} << shift);
  const auto valueMove = [&](std::int64_t k) {  // from point i to point i + k
    const std::int64_t up = multipleOf(std::llabs(k), step, shift, minorPeriod);
    return k >= 0 || up == 0 ? up : modulus - up;
  };
  const std::array<std::int64_t, 3> moves = walk.moves();
  const std::int64_t valueMoves[3] = {valueMove(moves[0]), valueMove(moves[1]),
                                      valueMove(moves[2])};
  std::int64_t i = 0;
  std::int64_t value = first;
  const auto advance = [&] {  // OrbitSteps' move, the value carried along
    const auto move = static_cast<std::size_t>(walk.moveFrom(i));
    i += moves[move];
    value += valueMoves[move];
    value -= value >= modulus ? modulus : 0;
  };
  if (walk.period == count) {
    for (std::int64_t k = 0; k < count; ++k, advance()) visit(i, value);
    return;
  }
  const std::int64_t periodMove = valueMove(walk.period);  // the fractions repeat
  for (std::int64_t k = 0; k < walk.period; ++k, advance()) {
    for (std::int64_t r = i, v = value; r < count; r += walk.period) {
      visit(r, v);
      v += periodMove;
      v -= v >= modulus ? modulus : 0;
    }
  }
}

// Chain starts of a stretch (see StretchCover::cover), reduced modulo Q W into a whole part
// q_c below Q and a fraction f_c below W, as the chain ends read them. Each start is written
// q_c W + g_c with g_c = f_c below the first chain's fraction and f_c - W from it on (and q_c
// one more), and the entries are by descending g_c; then the same entries again with g_c less
// W and q_c one more, not reduced; then one that never steps up. The steps up of the ends at
// any one reach are then entries s .. s + n - 1 in the order they come, for some s (EndStream).
struct ChainList {
  std::int64_t size = 0;                                        // n, the chains
  std::array<std::int64_t, 2 * kMostOrbitPoints + 1> fraction;  // g_c, then g_c - W
  std::array<std::uint8_t, 2 * kMostOrbitPoints + 1> whole;     // q_c, then q_c + 1

  void repeat(int shift) {
    const auto n = static_cast<std::size_t>(size);
    for (std::size_t j = 0; j < n; ++j) fraction[n + j] = fraction[j] - (std::int64_t{1} << shift);
    for (std::size_t j = 0; j < n; ++j) whole[n + j] = static_cast<std::uint8_t>(whole[j] + 1);
    fraction[2 * n] = INT64_MIN / 2;
  }
};
static_assert(
    [] {
      for (const CanvasSize size : kCanvasSizes) {
        if (size.width >= 255 || size.height >= 255) return false;
      }
      return true;
    }(),
    "a chain's whole part, and one more, in a byte");

// The starts offset + c D modulo Q W of the d chains of the progression p, D = P t: `all` of
// them, and in `first` those of the chains c < split. Returns the start of chain `split`, or 0.
[[gnu::noinline]] std::int64_t chainListsOf(ChainList& all, ChainList& first, std::int64_t split,
                                            const Progression& p, std::int64_t d,
                                            std::int64_t offset, std::int64_t majorPeriod,
                                            std::int64_t minorPeriod) {
  const int shift = p.shift;
  const std::int64_t modulus = minorPeriod << shift;
  const std::int64_t groupResidue = floorMod(majorPeriod * p.step, modulus);
  // The walk from chain 0 meets the fractions from `offset` up, then from 0 up: the g_c in
  // ascending order. They are written from the end.
  all.size = d;
  first.size = split;
  std::int64_t toAll = d;
  std::int64_t toFirst = split;
  walkOrbit(d, offset, groupResidue, shift, minorPeriod, [&](std::int64_t c, std::int64_t start) {
    std::int64_t fraction = start & ((std::int64_t{1} << shift) - 1);
    std::int64_t whole = start >> shift;
    if (fraction >= offset) {
      fraction -= std::int64_t{1} << shift;
      whole = whole + 1 == minorPeriod ? 0 : whole + 1;
    }
    const auto j = static_cast<std::size_t>(--toAll);
    all.fraction[j] = fraction;
    all.whole[j] = static_cast<std::uint8_t>(whole);
    if (c < split) {
      const auto k = static_cast<std::size_t>(--toFirst);
      first.fraction[k] = fraction;
      first.whole[k] = static_cast<std::uint8_t>(whole);
    }
  });
  all.repeat(shift);
  first.repeat(shift);
  if (split >= d) return 0;
  const std::int64_t start = offset + multipleOf(split, groupResidue, shift, minorPeriod);
  return start >= modulus ? start - modulus : start;
}

// A stretch's groups in the order of their phases from group 0's (see StretchCover::cover):
// group r and its value A_r - phi_0 modulo Q W. The web module walks the groups into one, then
// covers them, where the native build covers each as its walk meets it.
struct GroupOrder {
  std::array<std::int64_t, kMostMajorLines> value;
  std::array<std::uint8_t, kMostMajorLines> group;
};
static_assert(kMostMajorLines <= 256, "a group in a byte");

// The GroupOrder of the P groups of values first + r t.
[[maybe_unused, gnu::noinline]] void groupOrderOf(GroupOrder& o, std::int64_t majorPeriod,
                                                  std::int64_t first, std::int64_t step, int shift,
                                                  std::int64_t minorPeriod) {
  std::size_t k = 0;
  walkOrbit(majorPeriod, first, step, shift, minorPeriod, [&](std::int64_t r, std::int64_t value) {
    o.value[k] = value;
    o.group[k] = static_cast<std::uint8_t>(r);
    ++k;
  });
}

// The pixels of one line's stretches drawn whole, gathered per canvas line of the major axis (a
// column of an x-major line, a row of a y-major one) as masks of minor pixels, and ORed into the
// canvas once, at the end of the line. A major line whose mask is full costs nothing more.
template <class Mask>
class StretchCover {
 public:
  StretchCover(const Geometry& g, bool xMajor)
      : xMajor_(xMajor),
        majorPeriod_(xMajor ? g.width : g.height),
        minorPeriod_(xMajor ? g.height : g.width),
        all_(lowBits<Mask>(minorPeriod_)) {
    for (auto& masks : masks_) std::fill_n(masks.begin(), majorPeriod_, Mask{});
    for (auto& full : fullLine_) std::fill_n(full.begin(), majorPeriod_, false);
  }

  bool full() const { return fullLines_[0] == majorPeriod_ || fullLines_[1] == majorPeriod_; }
  std::int64_t majorLines() const { return majorPeriod_; }

  // The masks are of whole parts modulo Q: of the minor pixels themselves for a positive minor
  // sum, of their negations for a negative one. An x-major line's masks are columns, turned
  // into rows eight by eight pixels; a y-major line's are rows already.
  [[gnu::noinline]] void store(std::uint8_t* canvas, const Geometry& g) const {
    // Each canvas line's minor pixels as bytes, pixel 8 k + i at bit i of byte k (the masks are
    // little-endian words); 8 bytesPerRow lines of them for the columns.
    std::array<std::array<std::uint8_t, sizeof(Mask)>, kMostOrbitPoints> lines;
    for (std::int64_t major = 0; major < majorPeriod_; ++major) {
      const auto m = static_cast<std::size_t>(major);
      const Mask& negative = masks_[1][m];
      const Mask line =
          negative == Mask{} ? masks_[0][m] : masks_[0][m] | reflected(negative, minorPeriod_);
      std::memcpy(lines[m].data(), &line, sizeof(Mask));
    }
    if (xMajor_) {
      std::fill(lines.begin() + majorPeriod_, lines.begin() + 8 * g.bytesPerRow,
                std::array<std::uint8_t, sizeof(Mask)>{});
      for (std::int64_t byteColumn = 0; byteColumn < g.bytesPerRow; ++byteColumn) {
        const auto* columns = &lines[static_cast<std::size_t>(8 * byteColumn)];
        for (std::int64_t rows = 0; rows < minorPeriod_; rows += 8) {
          std::uint64_t block = 0;  // byte 7 - j: rows .. rows + 7 of column 8 byteColumn + j
          for (std::size_t j = 0; j < 8; ++j) {
            block |= std::uint64_t{columns[j][static_cast<std::size_t>(rows / 8)]} << (56 - 8 * j);
          }
          if (block == 0) continue;
          block = transposed(block);  // byte i: row rows + i, column 8 byteColumn + j at 0x80 >> j
          for (std::int64_t i = 0; i < 8 && rows + i < minorPeriod_; ++i) {
            canvas[(rows + i) * g.bytesPerRow + byteColumn] |=
                static_cast<std::uint8_t>(block >> (8 * i));
          }
        }
      }
    } else {
      for (std::int64_t row = 0; row < majorPeriod_; ++row) {
        const auto& line = lines[static_cast<std::size_t>(row)];
        std::uint8_t* const bytes = canvas + row * g.bytesPerRow;
        for (std::int64_t byte = 0; byte < g.bytesPerRow; ++byte) {
          bytes[byte] |= reversedByte(line[static_cast<std::size_t>(byte)]);
        }
      }
    }
  }

  // Every pixel of a stretch whose minor pixel changes: `count` steps from major pixel `major`
  // (moving by majorSign) along the progression p, the minor pixels signed by minorSign, with
  // count >= P.
  //
  // Group the steps by j mod P, P the major period (the columns or the rows): group r is
  // canvas line major + r, and its minor units are again a progression, A_r + i D with
  // A_r = M + r t and D = P t. Only the minor pixel modulo Q matters, that is the units modulo
  // Q W. Of the Q + 1 multiples 0, D, ..., Q D, two lie within W of each other modulo Q W
  // (pigeonhole), so some d <= Q has d D = delta + q Q W with |delta| < W (chainsOf). Split
  // each group into d chains of stride d: chain c starts at A_r + c D and moves by delta, less
  // than a pixel, so, reduced, it covers exactly the minor pixels between its first and its
  // last value. For the least such d, the d chain starts of a group lie at least W apart, in
  // distinct pixels.
  //
  // Write A_r = B_r W + phi_r and c D = q_c W + f_c (modulo Q W), with phi_r and f_c below W,
  // after phi_0 has moved from every A_r to every chain start, so that group 0's phase is 0,
  // the lowest. Chain c of group r covers B_r + q_c + floor((phi_r + f_c + e) / W) for e
  // between 0 and its reach, so a group's pixels are a set S(phi_r) moved by B_r. As phi grows
  // from 0 to W each chain end steps up by one pixel once, at phi = W - (f_c + e) mod W: S
  // changes at at most 3 d phases, and the ends of one reach step up in the order of the
  // chains by fraction (ChainList), which a walk of the chains' orbit gives. The groups, taken
  // in the order of phi_r by the same walk of theirs (walkOrbit), meet those changes in
  // order. A stretch costs d + P, not d P: a step up of a chain end, or a group's set moved
  // and ORed in.
  // Returns the chain ends it listed.
  [[gnu::noinline]] std::int64_t cover(std::int64_t major, std::int64_t majorSign,
                                       const Progression& p, Chains chains, std::int64_t minorSign,
                                       std::int64_t count) {
    const std::int64_t majorPeriod = majorPeriod_;
    const std::int64_t minorPeriod = minorPeriod_;
    const int shift = p.shift;
    const std::int64_t unit = std::int64_t{1} << shift;
    const std::int64_t d = chains.stride;
    const std::int64_t delta = chains.delta;
    std::array<Mask, kMostMajorLines>& masks = masks_[minorSign > 0 ? 0 : 1];
    std::int64_t& fullLines = fullLines_[minorSign > 0 ? 0 : 1];
    std::array<bool, kMostMajorLines>& fullLine = fullLine_[minorSign > 0 ? 0 : 1];

    // count = K d P + rho0 P + rho1: chain c of group r has K + 1 values for c < rho0, and for
    // c = rho0 when r < rho1; K values otherwise. Its reach is (values - 1) delta.
    const std::int64_t rounds = count / (d * majorPeriod);  // K
    const std::int64_t rest = count % (d * majorPeriod);
    const std::int64_t split = rest / majorPeriod;        // rho0
    const std::int64_t splitGroups = rest % majorPeriod;  // rho1
    const std::int64_t longReach = rounds * delta;
    const std::int64_t shortReach = (rounds - 1) * delta;
    const bool longChains = split > 0;                            // in every group
    const bool shortChains = rounds > 0 && split + 1 < d;         // in every group
    const std::int64_t wholeCircle = (minorPeriod - 1) << shift;  // a reach that covers it all
    if ((longChains && std::llabs(longReach) >= wholeCircle) ||
        (shortChains && std::llabs(shortReach) >= wholeCircle)) {
      std::fill_n(masks.begin(), majorPeriod, all_);
      std::fill_n(fullLine.begin(), majorPeriod, true);
      fullLines = majorPeriod;
      return 0;
    }

    // The groups are taken from group 0, whose phase is made 0: phi_0 moves from every A_r to
    // every chain start, A_r + c D = (A_r - phi_0) + (c D + phi_0).
    const std::int64_t modulus = minorPeriod << shift;
    const std::int64_t firstValue = p.magnitude % modulus;  // A_0
    const std::int64_t offset = firstValue & (unit - 1);    // phi_0
    ChainList allChains;
    ChainList firstChains;  // c < rho0
    const std::int64_t splitStart =
        chainListsOf(allChains, firstChains, split, p, d, offset, majorPeriod, minorPeriod);

    // Whole part k, 0 <= k < 3 Q, is bit k modulo Q.
    const auto bitOf = [&](std::int64_t k) {
      k -= k >= minorPeriod ? minorPeriod : 0;
      return k - (k >= minorPeriod ? minorPeriod : 0);
    };

    // A group's set: the starts of its chains spread over the pixels that the shortest reach
    // covers in whole, then the chains' ends, which may lie a pixel or two past them. Chain rho0
    // is taken as one of K values in every group, and its one more value added where it has it.
    // The ends' streams: the starts (reach 0), the ends of K values and those of K + 1 values,
    // of the chains c < d (c < rho0 when K is 0) and c < rho0.
    const ChainList& members = rounds > 0 ? allChains : firstChains;  // of K values or more
    // The spread: each start covers the shortest reach's whole pixels on from it, the way the
    // reach runs (delta's sign). It is counted per pixel, so that a start's step up changes two
    // counts: of the pixel that its spread leaves, and of the one that it reaches.
    const std::int64_t spread = rounds > 0 ? std::llabs(shortReach) >> shift : 0;
    EndSets sets;
    sets.minorPeriod = minorPeriod;
    sets.spread = spread;
    sets.counted = spread > 0 && spread < minorPeriod - 1;
    sets.back = delta < 0 ? minorPeriod - spread : 0;              // a spread's first pixel
    sets.reaches = delta < 0 ? 1 : spread + 1;                     // the pixel a step up reaches
    std::array<std::int16_t, kMostOrbitPoints + 1> spreadSteps{};  // of the counts, pixel by pixel
    EndStream* const ends = sets.ends;
    const std::int64_t endReach[3] = {0, shortReach, longReach};
    const ChainList* ofChains[3] = {&members, &members, &firstChains};
    const bool wanted[3] = {true, rounds > 0 && shortReach != 0,
                            rounds > 0 && split > 0 && longReach != 0};
    std::int64_t listed = 0;
    for (int e = 0; e < 3; ++e) {
      if (!wanted[e]) continue;
      EndStream& end = ends[sets.streams++];
      const ChainList& list = *ofChains[e];
      const std::int64_t n = list.size;
      const std::int64_t fraction = endReach[e] & (unit - 1);
      // The pixels past their chains' whole parts at phase 0: the lowest end's (the last
      // entry's), and one more for the ends that come first; these step up last.
      const std::int64_t passed =
          n > 0 ? (list.fraction[static_cast<std::size_t>(n - 1)] + fraction) >> shift : 0;
      end.chains = &list;
      end.whole = floorMod((endReach[e] >> shift) + passed, minorPeriod);
      end.limit = ((passed + 1) << shift) - fraction;
      end.next = std::partition_point(list.fraction.begin(), list.fraction.begin() + n,
                                      [&](std::int64_t f) { return f >= end.limit; }) -
                 list.fraction.begin();
      listed += n;
    }
    // The ends' masks at phase 0: entries next .. n - 1 at their whole parts and the entries
    // before next one more, moved by the end's whole part. The ends on one list (the starts and
    // the ends of K values) share its whole parts, set once.
    const auto wholesOf = [&](const ChainList& list, std::int64_t from, std::int64_t to) {
      Mask wholes{};
      for (std::int64_t j = from; j < to; ++j) {
        setBit(wholes, list.whole[static_cast<std::size_t>(j)]);
      }
      return wholes;
    };
    const auto setMasks = [&](const ChainList& list, EndStream* one, EndStream* two) {
      const std::int64_t low = two != nullptr ? std::min(one->next, two->next) : one->next;
      const std::int64_t high = two != nullptr ? std::max(one->next, two->next) : one->next;
      const Mask below = wholesOf(list, 0, low);
      const Mask between = wholesOf(list, low, high);
      const Mask above = wholesOf(list, high, list.size);
      for (EndStream* end : {one, two}) {
        if (end == nullptr) continue;
        const bool first = end->next == low;
        const Mask before = first ? below : below | between;
        const Mask from = first ? between | above : above;
        end->mask =
            rotated(from | rotated(before, 1, minorPeriod, all_), end->whole, minorPeriod, all_);
      }
    };
    setMasks(members, &ends[0], wanted[1] ? &ends[1] : nullptr);
    if (wanted[2]) setMasks(firstChains, &ends[wanted[1] ? 2 : 1], nullptr);
    sets.spreadStarts = all_;
    if (sets.counted) {  // each start's spread, from first to beyond - 1
      for (std::int64_t j = ends[0].next; j < ends[0].next + members.size; ++j) {
        const std::int64_t first = bitOf(ends[0].pixelAt(j, minorPeriod) + sets.back);
        ++spreadSteps[static_cast<std::size_t>(first)];
        const std::int64_t beyond = first + spread + 1;
        if (beyond >= minorPeriod) ++spreadSteps[0];  // round the top
        --spreadSteps[static_cast<std::size_t>(beyond >= minorPeriod ? beyond - minorPeriod
                                                                     : beyond)];
      }
      sets.spreadStarts = Mask{};
      std::int16_t covering = 0;
      for (std::int64_t k = 0; k < minorPeriod; ++k) {
        covering = static_cast<std::int16_t>(covering + spreadSteps[static_cast<std::size_t>(k)]);
        sets.spreadCounts[static_cast<std::size_t>(k)] = covering;
        if (covering > 0) setBit(sets.spreadStarts, k);
      }
    }
    // The one more value of chain rho0, in groups r < rho1: its pixel at reach K delta, which
    // steps up once at most as the phase grows. A mask of one word takes it in a second set
    // for those groups; a longer one, dearer to make ready for moving, sets it group by group.
    constexpr bool kSecondSet = sizeof(Mask) <= sizeof(std::uint64_t) && !kCompact;
    const std::int64_t extraFraction = (splitStart & (unit - 1)) + (longReach & (unit - 1));
    const std::int64_t extraWhole =
        bitOf((splitStart >> shift) + floorMod(longReach >> shift, minorPeriod));
    if (kSecondSet && split < d && splitGroups > 0) {
      sets.extraPixel = bitOf(extraWhole + (extraFraction >> shift));
      sets.extraStep = (((extraFraction >> shift) + 1) << shift) - extraFraction;
    }
    std::array<Rotatable<Mask>, kSecondSet ? 2 : 1> groupSets;  // without it, and with it
    const auto setSets = [&] {
      const Mask set = sets.set();
      groupSets[0].reset(set);
      if constexpr (kSecondSet) groupSets[1].reset(set | bitAt<Mask>(sets.extraPixel));
    };
    setSets();
    std::int64_t soonest = sets.soonest();  // the phase of the next step up of any end
    // The groups in the order of their phases, from group 0: each one's set, after the steps up
    // before its phase, moved by its whole part and ORed into its canvas line.
    const Mask all = all_;
    std::int64_t full = fullLines;
    const std::int64_t firstLine = floorMod(major, majorPeriod);
    const auto coverGroup = [&](std::int64_t r, std::int64_t value) __attribute__((always_inline)) {
      std::int64_t line = firstLine + (majorSign > 0 ? r : -r);
      line += line >= majorPeriod ? -majorPeriod : line < 0 ? majorPeriod : 0;
      if (fullLine[static_cast<std::size_t>(line)]) return;
      Mask& target = masks[static_cast<std::size_t>(line)];
      const std::int64_t phase = value & (unit - 1);
      if (phase >= soonest) {
        if constexpr (sizeof(Mask) > sizeof(std::uint64_t) && !kCompact) {
          sets.stepToHere(phase);
        } else {
          sets.stepTo(phase);
        }
        setSets();
        soonest = sets.soonest();
      }
      const std::int64_t whole = value >> shift;  // below Q
      const bool withExtra = r < splitGroups;
      if constexpr (kCompact) {
        if (minorPeriod < 64) {  // the web module's short columns: one word of the wide mask
          std::uint64_t& word = target.words[0];
          word |= groupSets[0].wordBy(whole, minorPeriod, all.words[0]);
          if (withExtra)
            word |= std::uint64_t{1}
                    << bitOf(whole + extraWhole + ((phase + extraFraction) >> shift));
          if (word == all.words[0]) {
            fullLine[static_cast<std::size_t>(line)] = true;
            ++full;
          }
          return;
        }
      }
      if constexpr (kSecondSet) {
        target |= groupSets[withExtra].by(whole, minorPeriod, all);
      } else {
        target |= groupSets[0].by(whole, minorPeriod, all);
        if (withExtra)
          setBit(target, bitOf(whole + extraWhole + ((phase + extraFraction) >> shift)));
      }
      if (target == all) {
        fullLine[static_cast<std::size_t>(line)] = true;
        ++full;
      }
    };
    const std::int64_t step = floorMod(p.step, modulus);
    if constexpr (kCompact) {
      GroupOrder order;
      groupOrderOf(order, majorPeriod, firstValue - offset, step, shift, minorPeriod);
      for (std::size_t k = 0; k < static_cast<std::size_t>(majorPeriod); ++k) {
        coverGroup(order.group[k], order.value[k]);
      }
    } else {
      walkOrbit(majorPeriod, firstValue - offset, step, shift, minorPeriod, coverGroup);
    }
    fullLines = full;
    return listed;
  }

 private:
  // One end of some chains, at one reach from each chain's start: its pixels,
  // q_c + floor((phi + g_c + reach) / W) before they are moved by B_r, at the current phase, and
  // the steps up still to come. A chain steps up at the phase where phi + g_c + reach reaches a
  // multiple of W, so the steps come in the order of g_c + reach, the largest first after those
  // past one pixel more: entries next .. next + n - 1 of the chains' list (ChainList), and the
  // entry after them never steps up.
  struct EndStream {
    const ChainList* chains = nullptr;
    std::int64_t whole = 0;  // the reach's whole part and the lowest end's carry, modulo Q
    std::int64_t limit = 0;  // the phase at which an entry of g_c = 0 steps up
    std::int64_t next = 0;   // the next step up
    Mask mask{};

    std::int64_t threshold(std::int64_t j) const {  // phases from 1 to W, or beyond for none
      return limit - chains->fraction[static_cast<std::size_t>(j)];
    }
    std::int64_t pixelAt(std::int64_t j, std::int64_t minorPeriod) const {
      const std::int64_t pixel = chains->whole[static_cast<std::size_t>(j)] + whole;  // below 2 Q
      return pixel >= minorPeriod ? pixel - minorPeriod : pixel;
    }
  };

  // The ends of a stretch's chains as the phase grows, and the set that they make: the starts
  // spread over the shortest reach's whole pixels (spreadStarts, counted per pixel when the
  // spread is neither none nor the whole circle), then the ends.
  struct EndSets {
    EndStream ends[3];
    int streams = 0;
    std::int64_t minorPeriod = 0;
    std::int64_t spread = 0;
    bool counted = false;
    std::int64_t back = 0;     // from a start to its spread's first pixel
    std::int64_t reaches = 0;  // from a start to the pixel its step up reaches
    std::array<std::int16_t, kMostOrbitPoints> spreadCounts;
    Mask spreadStarts{};
    std::int64_t extraPixel = 0;         // the one more value of chain rho0, before B_r
    std::int64_t extraStep = INT64_MAX;  // the phase at which it steps up

    // (An end's pixels are distinct, so that its mask never has both bit 0 and the bit that
    // flipPair may set in its place: the masks are ORed, then folded once.)
    Mask set() const {
      Mask ends0 = spread == 0 ? ends[0].mask : Mask{};
      for (int s = 1; s < streams; ++s) ends0 |= ends[s].mask;
      return spread == 0 ? folded(ends0, minorPeriod) : folded(ends0, minorPeriod) | spreadStarts;
    }
    std::int64_t soonest() const {  // the phase of the next step up
      std::int64_t soonest = std::min(extraStep, ends[0].threshold(ends[0].next));
      for (int s = 1; s < streams; ++s)
        soonest = std::min(soonest, ends[s].threshold(ends[s].next));
      return soonest;
    }
    // Every step up at phases up to `phase`: out of the group loop of a mask of one word, which
    // it would crowd, and in that of a longer one, whose chains are many (d up to Q, beyond P)
    // and step up at most groups.
    [[gnu::noinline]] void stepTo(std::int64_t phase) { stepToHere(phase); }
    [[gnu::always_inline]] void stepToHere(std::int64_t phase) {
      if (phase >= extraStep) {
        extraPixel = extraPixel + 1 == minorPeriod ? 0 : extraPixel + 1;
        extraStep = INT64_MAX;
      }
      if (counted) {
        stepUp(ends[0], phase, [&](std::int64_t pixel) { stepSpread(pixel); });
      } else {
        stepUp(ends[0], phase, [](std::int64_t) {});
      }
      for (int s = 1; s < streams; ++s) stepUp(ends[s], phase, [](std::int64_t) {});
    }
    template <class Also>
    [[gnu::always_inline]] void stepUp(EndStream& end, std::int64_t phase, Also also) const {
      const std::int64_t* const fraction = end.chains->fraction.data();
      const std::uint8_t* const whole = end.chains->whole.data();
      const std::int64_t bar = end.limit - phase;  // entry j steps up when its g_j is bar or more
      const std::int64_t moved = end.whole;
      const std::int64_t period = minorPeriod;
      std::int64_t next = end.next;
      for (; fraction[next] >= bar; ++next) {
        std::int64_t pixel = whole[next] + moved;  // below 2 Q
        pixel -= pixel >= period ? period : 0;
        flipPair(end.mask, pixel, period);
        also(pixel);
      }
      end.next = next;
    }
    // A start's step up from pixel k: its spread leaves one pixel and reaches another.
    void stepSpread(std::int64_t k) {
      std::int64_t left = k + back;
      left -= left >= minorPeriod ? minorPeriod : 0;
      if (--spreadCounts[static_cast<std::size_t>(left)] == 0) flipBit(spreadStarts, left);
      std::int64_t reached = k + reaches;
      reached -= reached >= minorPeriod ? minorPeriod : 0;
      if (spreadCounts[static_cast<std::size_t>(reached)]++ == 0) flipBit(spreadStarts, reached);
    }
  };

  bool xMajor_;
  std::int64_t majorPeriod_;
  std::int64_t minorPeriod_;
  Mask all_;
  // For a positive and a negative minor sum, the first majorPeriod_ of them.
  std::array<std::array<Mask, kMostMajorLines>, 2> masks_;
  std::int64_t fullLines_[2] = {0, 0};
  std::array<std::array<bool, kMostMajorLines>, 2> fullLine_;  // whose masks are full
};

// A value made only when first asked for, in storage of its own that nothing clears: a line's
// StretchCover is kilobytes of masks, and most lines never need one (std::optional clears its
// storage as it is made).
template <class T>
class Deferred {
 public:
  static_assert(std::is_trivially_destructible_v<T>);
  Deferred() = default;
  Deferred(const Deferred&) = delete;
  Deferred& operator=(const Deferred&) = delete;

  explicit operator bool() const { return value_ != nullptr; }
  T* operator->() const { return value_; }
  template <class... Arguments>
  void emplace(Arguments&&... arguments) {
    value_ = new (storage_) T(std::forward<Arguments>(arguments)...);
  }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
  T* value_ = nullptr;
};

// Draws a stretch of `count` steps from major pixel `major` whose minor sums are the
// progression p, of sign `sign`, in time independent of count, when that is cheaper than
// stepping it: every pixel it sets, then its last pixel, where the cursor ends. Returns false,
// drawing nothing, when it is not.
template <bool kXMajor, class Mask>
bool drawStretch(MonoMap& map, const Geometry& g, Deferred<StretchCover<Mask>>& cover,
                 std::int64_t major, std::int64_t majorSign, const Progression& p, double sign,
                 std::int64_t count, Pixel& last, LineWork& work, int& canvasFull) {
  const std::int64_t majorPeriod = kXMajor ? g.width : g.height;
  const std::int64_t minorPeriod = kXMajor ? g.height : g.width;
  const std::int64_t minorSign = sign < 0 ? -1 : 1;
  const std::int64_t firstWhole = wholePart(p.magnitude, p.shift);
  const std::int64_t lastWhole = wholePart(p.magnitude + (count - 1) * p.step, p.shift);
  if (firstWhole == lastWhole) {
    // One minor pixel throughout: a run, whose pixels repeat after one period. A run of a
    // period or more fills its canvas line: a row's bytes, or a column's bit in every row.
    if (count >= majorPeriod) {
      const std::int64_t minor = floorMod(minorSign * firstWhole, minorPeriod);
      std::uint8_t* const canvas = map.pixels.data();
      if constexpr (kXMajor) {
        std::uint8_t* const row = canvas + minor * g.bytesPerRow;
        std::fill_n(row, g.bytesPerRow - 1, std::uint8_t{0xFF});
        row[g.bytesPerRow - 1] |= static_cast<std::uint8_t>(0xFF00u >> g.lastBits);
      } else {
        for (std::int64_t row = 0; row < g.height; ++row) setPixel(canvas, g, minor, row);
      }
      work.plots += kXMajor ? g.bytesPerRow : g.height;
    } else {
      for (std::int64_t j = 0; j < count; ++j) {
        plotPixel(map, pixelOf<kXMajor>(major + j * majorSign, minorSign * firstWhole));
      }
      work.plots += count;
    }
  } else if (!(cover && cover->full()) &&
             (canvasFull < 0 ? canvasFull = isFull(map.pixels.data(), g) : canvasFull) == 0) {
    // A full canvas takes nothing more: only the cursor still moves.
    const Chains chains = chainsOf(p, majorPeriod, minorPeriod);
    if (count < 4 * majorPeriod + 8 * chains.stride) return false;  // stepping is cheaper
    if (!cover) cover.emplace(g, kXMajor);
    work.chainEnds += cover->cover(major, majorSign, p, chains, minorSign, count);
    work.groups += majorPeriod;
  }
  last = pixelOf<kXMajor>(major + (count - 1) * majorSign, minorSign * lastWhole);
  plotPixel(map, last);
  return true;
}

// The whole line along its major axis: stretches of the minor sum drawn whole where they are
// long, everything else stepped. Returns the last pixel. `Mask` holds a major line's minor
// pixels.
template <bool kXMajor, class Mask>
[[gnu::noinline]] Pixel walkLine(MonoMap& map, std::int64_t majorStart, std::int64_t minorStart,
                                 std::int64_t majorDelta, std::int64_t minorDelta,
                                 std::int64_t steps, LineWork& work,
                                 Deferred<StretchCover<Mask>>& cover) {
  const Geometry g(map.size());
  const StepRuns stepRuns = stepRunsOf<kXMajor>(map.size());
  // Stretches shorter than this are stepped without a look at their closed form: the look
  // itself costs about as much as stepping them, and it is twice a period of the major axis,
  // the least for which a stretch drawn whole can save anything.
  const std::int64_t shortestWhole = 2 * g.width;
  const std::int64_t majorSign = majorDelta > 0 ? 1 : -1;
  const double minorStep = static_cast<double>(minorDelta) / static_cast<double>(steps);
  double minor = static_cast<double>(minorStart) + 0.5;
  int canvasFull = -1;  // looked at once, at the first stretch that might draw chains
  Pixel last{};
  for (std::int64_t k = 0; k < steps;) {
    const std::int64_t majorPosition = majorStart + k * majorSign;  // the position + 0.5
    const std::int64_t majorPixel = truncatedHalf(majorPosition);
    std::int64_t count = std::min(steps - k, stepsToSignChange(majorPosition, majorSign));
    if (count >= shortestWhole) {
      Progression p;
      ++work.looks;
      if (!progressionFrom(minor, minorStep, p)) {
        count = 1;  // a plain step leads on to a progression, or into the next binade
      } else {
        count = p.length >= count ? count : p.length + 1;
        const double sign = minor < 0 ? -1.0 : 1.0;
        if (count >= shortestWhole && drawStretch<kXMajor>(map, g, cover, majorPixel, majorSign, p,
                                                           sign, count, last, work, canvasFull)) {
          minor = valueAt(p, count - 1, sign) + minorStep;  // one plain step past the stretch
          k += count;
          continue;
        }
      }
    }
    last = (majorSign > 0 ? stepRuns.forwards : stepRuns.backwards)(map, g, majorPixel, minor,
                                                                    minorStep, count);
    work.steps += count;
    k += count;
  }
  return last;
}

// Writes a cover into the canvas, if it was made.
template <class Mask>
void storeCover(const Deferred<StretchCover<Mask>>& cover, MonoMap& map, LineWork& work) {
  if (!cover) return;
  cover->store(map.pixels.data(), Geometry(map.size()));
  work.stored += cover->majorLines();
}

// walkLine with the batch's cover, or with one of its own, written when the line ends.
template <bool kXMajor, class Mask>
Pixel walkWith(Deferred<StretchCover<Mask>>* shared, MonoMap& map, std::int64_t majorStart,
               std::int64_t minorStart, std::int64_t majorDelta, std::int64_t minorDelta,
               std::int64_t steps, LineWork& work) {
  if (shared != nullptr) {
    return walkLine<kXMajor, Mask>(map, majorStart, minorStart, majorDelta, minorDelta, steps, work,
                                   *shared);
  }
  Deferred<StretchCover<Mask>> cover;  // made at the first stretch drawn whole
  const Pixel last = walkLine<kXMajor, Mask>(map, majorStart, minorStart, majorDelta, minorDelta,
                                             steps, work, cover);
  storeCover(cover, map, work);
  return last;
}

// The bound on a line's operations (LineWork), from the walk above, for coordinates below
// kLargestCoordinate = 2^40 on a canvas whose major axis has P lines and minor axis Q:
// - The minor sum passes each binade once on either side of 0. Its magnitude stays below 2^41,
//   and its step s is 0 (one progression) or at least 2^-41 in size; below |s| / 2 it has at
//   most two values a side. So a side visits at most 84 binades (2^-43 to 2^40) and two
//   strays, and a binade takes at most a plain step (where progressionFrom has none) and one
//   stretch: 170 walks a side, 341 a line with the stretch that the major sign change splits.
//   Each looks once at most: looks <= 341.
// - A stretch is stepped when it is shorter than T = max(2 width, 4 P + 8 d), d <= Q. A side's
//   stepped stretches lie in distinct binades; those that cross a whole binade e have about
//   2^e / |s| steps, less than T + 1, and add up to less than 2 (T + 1); the side's first and
//   last binades and the two halves of the split one are less than T each. With the plain
//   steps: steps <= 2 (6 T + 2) + 341.
// - A run plots at most P pixels, and every stretch may be one: plots <= 171 P.
// - A stretch drawn whole has whole parts of 1 and more (binades 2^0 to 2^40): at most 41 a
//   side and the split one, each of P groups and at most 3 Q chain ends: groups <= 83 P,
//   chain ends <= 249 Q; and the cover stores P canvas lines once.
constexpr std::int64_t lineWorkBound(std::int64_t width, std::int64_t majorLines,
                                     std::int64_t minorLines) {
  const std::int64_t stepped = std::max(2 * width, 4 * majorLines + 8 * minorLines);
  const std::int64_t walks = 341;
  return walks + (2 * (6 * stepped + 2) + walks) + 171 * majorLines + 83 * majorLines +
         249 * minorLines + majorLines;
}

}  // namespace

// A batch's covers, one for each axis and mask.
struct LineCovers {
  Deferred<StretchCover<ShortColumnMask>> shortColumns;
  Deferred<StretchCover<MiddleMask>> columns;
  Deferred<StretchCover<MiddleMask>> rows;
  Deferred<StretchCover<WideMask>> wideRows;
};

const std::int64_t kMostLineWork = [] {
  std::int64_t most = 0;
  for (const CanvasSize size : kCanvasSizes) {
    most = std::max({most, lineWorkBound(size.width, size.width, size.height),
                     lineWorkBound(size.width, size.height, size.width)});
  }
  return most;
}();

// Reduced first, the pixel is one that plot takes, and plot's own wrapping leaves it as it is.
void plotPixel(MonoMap& map, Pixel pixel) {
  map.plot(static_cast<std::int32_t>(pixel.x % map.width()),
           static_cast<std::int32_t>(pixel.y % map.height()));
}

bool drawLine(MonoMap& map, Pixel from, Pixel to, Pixel* last, LineWork* work, LineBatch* batch) {
  const std::int64_t dx = to.x - from.x;
  const std::int64_t dy = to.y - from.y;
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  if (steps == 0) return false;
  LineCovers* covers = batch != nullptr ? &batch->covers() : nullptr;
  // A major line's minor pixels: a column's rows in 64 or 128 bits, a row's columns in 128
  // bits or a WideMask.
  LineWork spent;
  Pixel end;
  if (std::llabs(dx) == steps) {
    end = map.height() <= 64 ? walkWith<true>(covers ? &covers->shortColumns : nullptr, map, from.x,
                                              from.y, dx, dy, steps, spent)
                             : walkWith<true>(covers ? &covers->columns : nullptr, map, from.x,
                                              from.y, dx, dy, steps, spent);
  } else {
    end = map.width() <= 128 ? walkWith<false>(covers ? &covers->rows : nullptr, map, from.y,
                                               from.x, dy, dx, steps, spent)
                             : walkWith<false>(covers ? &covers->wideRows : nullptr, map, from.y,
                                               from.x, dy, dx, steps, spent);
  }
  if (last != nullptr) *last = end;
  if (work != nullptr) *work += spent;
  return true;
}

LineBatch::LineBatch(MonoMap& map, LineWork* work) : map_(map), work_(work) {}

LineBatch::~LineBatch() {
  if (!covers_) return;
  LineWork spent;
  storeCover(covers_->shortColumns, map_, spent);
  storeCover(covers_->columns, map_, spent);
  storeCover(covers_->rows, map_, spent);
  storeCover(covers_->wideRows, map_, spent);
  if (work_ != nullptr) *work_ += spent;
}

LineCovers& LineBatch::covers() {
  // Made with new, not make_unique, so that the covers' storage is not cleared first: it is
  // tens of kilobytes, and each cover clears what it uses.
  if (!covers_) covers_.reset(new LineCovers);
  return *covers_;
}

// A run longer than the canvas repeats its pixels: each column (or row) is plotted once, then the
// run's last pixel, where the cursor ends, so that the cost does not grow with the length.
void drawRow(MonoMap& map, Pixel from, std::int64_t length) {
  const std::int64_t once = std::min<std::int64_t>(length, map.width());
  for (std::int64_t i = 0; i < once; ++i) plotPixel(map, {from.x + i, from.y});
  if (length > once) plotPixel(map, {from.x + length - 1, from.y});
}

void drawColumn(MonoMap& map, Pixel from, std::int64_t length) {
  const std::int64_t once = std::min<std::int64_t>(length, map.height());
  for (std::int64_t j = 0; j < once; ++j) plotPixel(map, {from.x, from.y + j});
  if (length > once) plotPixel(map, {from.x, from.y + length - 1});
}

}  // namespace borvale
