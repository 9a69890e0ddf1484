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
// depend on its length. The pixels and the final cursor are those of the plain loop.
#include "draw/line_engine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <type_traits>

#include "canvas/mono_map.h"
#include "draw/running_sum.h"

namespace borvale {
namespace {

// The engine is built for each canvas size, so that every period and row length is a constant.
template <CanvasSize kSize>
struct Canvas {
  static constexpr std::int64_t kWidth = kSize.width;
  static constexpr std::int64_t kHeight = kSize.height;
  static constexpr std::int64_t kBytesPerRow = kSize.bytesPerRow();
  static constexpr std::int64_t kPixelBytes = kSize.pixelBytes();
  // The pixels in the last byte of a row: 8 when the width is a multiple of 8.
  static constexpr std::int64_t kLastBits = kWidth - 8 * (kBytesPerRow - 1);
  // Stretches shorter than this are stepped without a look at their closed form: the look
  // itself costs about as much as stepping them, and it is twice a period of the major axis,
  // the least for which a stretch drawn whole can save anything.
  static constexpr std::int64_t kShortestWhole = 2 * kWidth;
};

// Calls f(Canvas<size>{}): the engine built for the map's canvas.
template <std::size_t kIndex = 0, class F>
decltype(auto) onCanvas(CanvasSize size, F&& f) {
  if constexpr (kIndex + 1 == std::size(kCanvasSizes)) {
    return f(Canvas<kCanvasSizes[kIndex]>{});  // a MonoMap has one of kCanvasSizes
  } else {
    if (size == kCanvasSizes[kIndex]) return f(Canvas<kCanvasSizes[kIndex]>{});
    return onCanvas<kIndex + 1>(size, std::forward<F>(f));
  }
}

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

// The cursor plot leaves on the pixel.
template <class C>
void setCursor(MonoMap& map, Pixel pixel) {
  map.cursorX = static_cast<std::int32_t>(pixel.x % C::kWidth);  // what moveTo gives, |x| < width
  map.cursorY = static_cast<std::int32_t>(pixel.y % C::kHeight);
}

// Sets the pixel, each coordinate wrapped as plot wraps it, and moves the cursor onto it.
template <class C>
void plotIn(MonoMap& map, Pixel pixel) {
  const auto px = static_cast<std::int32_t>(pixel.x % C::kWidth);
  const auto py = static_cast<std::int32_t>(pixel.y % C::kHeight);
  map.cursorX = px;
  map.cursorY = py;
  const PixelPlace place = pixelPlace(px < 0 ? px + C::kWidth : px, py < 0 ? py + C::kHeight : py,
                                      C::kBytesPerRow);
  map.pixels[place.byte] |= place.mask;
}

// Sets the pixel in canvas column `column` (0 to width - 1) and row `row` (0 to height - 1).
template <class C>
void setPixel(std::uint8_t* canvas, std::int64_t column, std::int64_t row) {
  const PixelPlace place = pixelPlace(static_cast<std::int32_t>(column),
                                      static_cast<std::int32_t>(row), C::kBytesPerRow);
  canvas[place.byte] |= place.mask;
}

// True when every pixel of the canvas is set.
template <class C>
bool isFull(const std::uint8_t* canvas) {
  if constexpr (C::kLastBits == 8 && C::kPixelBytes % 8 == 0) {
    std::uint64_t all = ~std::uint64_t{0};
    for (std::int64_t i = 0; i < C::kPixelBytes; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, canvas + i, sizeof word);
      all &= word;
    }
    return all == ~std::uint64_t{0};
  } else {
    constexpr auto kLastByte = static_cast<std::uint8_t>(0xFF00u >> C::kLastBits);
    for (std::int64_t row = 0; row < C::kHeight; ++row) {
      const std::uint8_t* bytes = canvas + row * C::kBytesPerRow;
      for (std::int64_t c = 0; c + 1 < C::kBytesPerRow; ++c) {
        if (bytes[c] != 0xFF) return false;
      }
      if (bytes[C::kBytesPerRow - 1] != kLastByte) return false;
    }
    return true;
  }
}

// The plain loop for `count` steps from a step whose major pixel is `major`, none of them
// crossing zero on the major axis; `minor` is the minor sum at the first step, left one step
// past the last. The canvas row and column are followed without a remainder, and on an x-major
// line the pixels of one byte gather in `bits` until the line leaves that byte. Returns the last
// pixel and leaves the cursor on it.
template <class C, bool kXMajor, int kSign>
Pixel stepRunIn(MonoMap& map, std::int64_t major, double& minor, double minorStep,
                std::int64_t count) {

  std::uint8_t* const canvas = map.pixels.data();
  double sum = minor;  // a local copy: the canvas bytes could alias it
  std::int64_t truncated = static_cast<std::int64_t>(sum);
  Pixel last{};
  if constexpr (kXMajor) {
    std::int64_t row = floorMod(truncated, C::kHeight);
    const std::int64_t column = floorMod(major, C::kWidth);
    // The place of the first pixel, then its neighbours' places as pixelPlace lays them out:
    // the next byte of a row is the next byte of the buffer, the next row a row's bytes on.
    const PixelPlace first = pixelPlace(static_cast<std::int32_t>(column),
                                        static_cast<std::int32_t>(row), C::kBytesPerRow);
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
        row = row == C::kHeight ? 0 : row < 0 ? C::kHeight - 1 : row;
        truncated = next;
        byte = row * C::kBytesPerRow + byteColumn;
      }
      bits |= mask;
      mask = kSign > 0 ? mask >> 1 : mask << 1;
      if constexpr (C::kLastBits == 8) {
        if (mask == (kSign > 0 ? 0u : 0x100u)) {  // on to the next byte of the row
          canvas[byte] |= static_cast<std::uint8_t>(bits);
          bits = 0;
          mask = kSign > 0 ? 0x80u : 0x01u;
          byteColumn = std::has_single_bit(static_cast<std::uint64_t>(C::kBytesPerRow))
                           ? (byteColumn + kSign) & (C::kBytesPerRow - 1)
                           : floorMod(byteColumn + kSign, C::kBytesPerRow);
          byte = row * C::kBytesPerRow + byteColumn;
        }
      } else {
        // The last byte of a row holds kLastBits pixels: past its last one the row wraps.
        constexpr unsigned kPastLast = 0x80u >> C::kLastBits;
        constexpr unsigned kLastMask = 0x80u >> (C::kLastBits - 1);
        const bool leaves = kSign > 0
                                ? mask == 0 || (byteColumn == C::kBytesPerRow - 1 && mask == kPastLast)
                                : mask == 0x100u;
        if (leaves) {
          canvas[byte] |= static_cast<std::uint8_t>(bits);
          bits = 0;
          if (kSign > 0) {
            mask = 0x80u;
            byteColumn = byteColumn == C::kBytesPerRow - 1 ? 0 : byteColumn + 1;
          } else {
            mask = byteColumn == 0 ? kLastMask : 0x01u;
            byteColumn = byteColumn == 0 ? C::kBytesPerRow - 1 : byteColumn - 1;
          }
          byte = row * C::kBytesPerRow + byteColumn;
        }
      }
      sum = sum + minorStep;
    }
    canvas[byte] |= static_cast<std::uint8_t>(bits);
    last = {major + (count - 1) * kSign, truncated};
  } else {
    std::int64_t row = floorMod(major, C::kHeight);
    for (std::int64_t i = 0; i < count; ++i) {
      truncated = static_cast<std::int64_t>(sum);
      setPixel<C>(canvas,
                  std::has_single_bit(static_cast<std::uint64_t>(C::kWidth)) ? truncated & (C::kWidth - 1)
                                                                          : floorMod(truncated, C::kWidth),
                  row);
      row += kSign;
      row = row == C::kHeight ? 0 : row < 0 ? C::kHeight - 1 : row;
      sum = sum + minorStep;
    }
    last = {truncated, major + (count - 1) * kSign};
  }
  minor = sum;
  setCursor<C>(map, last);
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

template <class C, bool kXMajor>
Pixel stepRun(MonoMap& map, std::int64_t major, std::int64_t majorSign, double& minor,
              double minorStep, std::int64_t count) {
  return majorSign > 0 ? stepRunIn<C, kXMajor, 1>(map, major, minor, minorStep, count)
                       : stepRunIn<C, kXMajor, -1>(map, major, minor, minorStep, count);
}

// A mask of more bits than an integer holds, for the columns of the widest canvases.
template <std::size_t kWords>
struct WideMask {
  std::array<std::uint64_t, kWords> words{};

  WideMask& operator|=(const WideMask& other) {
    for (std::size_t i = 0; i < kWords; ++i) words[i] |= other.words[i];
    return *this;
  }
  friend bool operator==(const WideMask&, const WideMask&) = default;
};

template <class Mask>
constexpr bool kIsWide = !std::is_integral_v<Mask> && !std::is_same_v<Mask, unsigned __int128>;

// The minor pixels a stretch sets in one major line, as a mask of bits 0 to period - 1.
template <std::int64_t kPeriod>
using MinorMask = std::conditional_t<
    (kPeriod <= 64), std::uint64_t,
    std::conditional_t<(kPeriod <= 128), unsigned __int128,
                       WideMask<static_cast<std::size_t>((kPeriod + 63) / 64)>>>;

// Bits from..from + count - 1 of a wide mask, within it.
template <std::size_t kWords>
constexpr void setBits(WideMask<kWords>& mask, std::int64_t from, std::int64_t count) {
  if (from % 64 + count < 64) {  // within one word, as nearly every chain's pixels are
    mask.words[static_cast<std::size_t>(from / 64)] |= ((std::uint64_t{1} << count) - 1)
                                                       << (from % 64);
    return;
  }
  while (count > 0) {
    const std::int64_t bit = from % 64;
    const std::int64_t taken = std::min<std::int64_t>(count, 64 - bit);
    const std::uint64_t ones = taken == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << taken) - 1;
    mask.words[static_cast<std::size_t>(from / 64)] |= ones << bit;
    from += taken;
    count -= taken;
  }
}

template <std::int64_t kPeriod>
constexpr MinorMask<kPeriod> kAllMinor = [] {
  using Mask = MinorMask<kPeriod>;
  if constexpr (kIsWide<Mask>) {
    Mask all;
    setBits(all, 0, kPeriod);
    return all;
  } else if constexpr (kPeriod == 8 * sizeof(Mask)) {
    return ~Mask{0};
  } else {
    return (Mask{1} << kPeriod) - 1;
  }
}();

// Bits from..from + count - 1, wrapping past kPeriod - 1 to 0; 0 <= from < kPeriod and
// 0 < count < kPeriod.
template <std::int64_t kPeriod>
MinorMask<kPeriod> wrappedInterval(std::int64_t from, std::int64_t count) {
  using Mask = MinorMask<kPeriod>;
  if constexpr (kIsWide<Mask>) {
    Mask mask;
    setBits(mask, from, std::min(count, kPeriod - from));
    if (from + count > kPeriod) setBits(mask, 0, from + count - kPeriod);
    return mask;
  } else {
    const Mask ones = (Mask{1} << count) - 1;
    Mask mask = (ones << from) & kAllMinor<kPeriod>;
    if (from + count > kPeriod) mask |= ones >> (kPeriod - from);
    return mask;
  }
}

// Calls f(bit) for each set bit of the mask, lowest first.
template <class F>
void forEachBit(std::uint64_t mask, F f) {
  for (; mask != 0; mask &= mask - 1) f(std::countr_zero(mask));
}
template <class F>
void forEachBit(unsigned __int128 mask, F f) {
  forEachBit(static_cast<std::uint64_t>(mask), f);
  forEachBit(static_cast<std::uint64_t>(mask >> 64), [&](int bit) { f(64 + bit); });
}
template <std::size_t kWords, class F>
void forEachBit(const WideMask<kWords>& mask, F f) {
  for (std::size_t i = 0; i < kWords; ++i) {
    forEachBit(mask.words[i], [&](int bit) { f(static_cast<int>(64 * i) + bit); });
  }
}

// How a progression's steps fall into chains (see StretchCover::cover): with Q the minor period
// and W the units of one minor pixel, the least d <= Q for which d P t lies within W of a
// multiple of Q W, and that distance, delta, signed. Only for shift <= 52 (whole parts of 1 and
// more), where Q W < 2^60 (Q is at most 239).
struct Chains {
  std::int64_t stride;  // d
  std::int64_t delta;   // d P t modulo Q W, in -W < delta < W
};

template <class C, bool kXMajor>
Chains chainsOf(const Progression& p) {
  constexpr std::int64_t kMajorPeriod = kXMajor ? C::kWidth : C::kHeight;
  constexpr std::int64_t kMinorPeriod = kXMajor ? C::kHeight : C::kWidth;
  const std::int64_t unit = std::int64_t{1} << p.shift;
  const std::int64_t modulus = kMinorPeriod * unit;
  const std::int64_t groupResidue = floorMod(kMajorPeriod * p.step, modulus);  // |t| <= 2^52
  std::int64_t residue = 0;
  for (std::int64_t d = 1; d < kMinorPeriod; ++d) {
    residue += groupResidue;
    if (residue >= modulus) residue -= modulus;
    const std::int64_t centred = residue > modulus / 2 ? residue - modulus : residue;
    if (centred > -unit && centred < unit) return {d, centred};
  }
  // Of the Q + 1 multiples 0 .. Q, two lie within W of each other: if no d < Q does, Q does.
  residue += groupResidue;
  if (residue >= modulus) residue -= modulus;
  return {kMinorPeriod, residue > modulus / 2 ? residue - modulus : residue};
}

// ORs into `covered` the minor pixels of `chains` chains from the residue `residue` on, each
// reaching `reach` units from its first value to its last, the next chain's first value
// `groupResidue` units on modulo `modulus` (Q W); leaves `residue` at the chain after the last.
// The pixels are the whole parts of the reduced values, or with kNegated their negations.
template <bool kNegated, std::int64_t kPeriod>
MinorMask<kPeriod> coverChains(MinorMask<kPeriod> covered, std::int64_t& residue,
                               std::int64_t chains, std::int64_t reach, std::int64_t groupResidue,
                               std::int64_t modulus, int shift) {
  for (std::int64_t c = 0; c < chains && !(covered == kAllMinor<kPeriod>); ++c) {
    const std::int64_t first = residue >> shift;  // 0 .. Q - 1
    const std::int64_t last = (residue + reach) >> shift;
    const std::int64_t low = std::min(first, last);
    const std::int64_t high = std::max(first, last);
    if (high - low + 1 >= kPeriod) return kAllMinor<kPeriod>;
    // From -(2 Q - 2) to Q - 1: the first lies in 0 .. Q - 1 and the span below Q.
    std::int64_t from = kNegated ? -high : low;
    from += from < 0 ? kPeriod : 0;
    from += from < 0 ? kPeriod : 0;
    if constexpr (kIsWide<MinorMask<kPeriod>>) {  // set in place: a wide mask is costly to copy
      const std::int64_t count = high - low + 1;
      setBits(covered, from, std::min(count, kPeriod - from));
      if (from + count > kPeriod) setBits(covered, 0, from + count - kPeriod);
    } else {
      covered |= wrappedInterval<kPeriod>(from, high - low + 1);
    }
    residue += groupResidue;
    residue -= residue >= modulus ? modulus : 0;
  }
  return covered;
}

// The pixels of one line's stretches drawn whole, gathered per canvas line of the major axis (a
// column of an x-major line, a row of a y-major one) as masks of minor pixels, and ORed into the
// canvas once, at the end of the line. A major line whose mask is full costs nothing more.
template <class C, bool kXMajor>
class StretchCover {
 public:
  static constexpr std::int64_t kMajorPeriod = kXMajor ? C::kWidth : C::kHeight;
  static constexpr std::int64_t kMinorPeriod = kXMajor ? C::kHeight : C::kWidth;
  using Mask = MinorMask<kMinorPeriod>;

  bool full() const { return fullLines_ == kMajorPeriod; }

  void store(std::uint8_t* canvas) const {
    for (std::int64_t major = 0; major < kMajorPeriod; ++major) {
      forEachBit(masks_[major], [&](std::int64_t minor) {
        if constexpr (kXMajor) {
          setPixel<C>(canvas, major, minor);
        } else {
          setPixel<C>(canvas, minor, major);
        }
      });
    }
  }

  // Every pixel of a stretch whose minor pixel changes: `count` steps from major pixel `major`
  // (moving by majorSign) along the progression p, the minor pixels signed by minorSign, with
  // count >= 2 P d.
  //
  // Group the steps by j mod P, P the major period (the columns or the rows): within a group the
  // major canvas line is the same and the minor units are again a progression, of step D = P t.
  // Only the minor pixel modulo Q matters, that is the units modulo Q W. Of the Q + 1 multiples
  // 0, D, ..., Q D, two lie within W of each other modulo Q W (pigeonhole), so some d <= Q has
  // d D = delta + q Q W with |delta| < W (chainsOf). Split the group into d chains of stride d:
  // along a chain the units move by d D, which modulo Q W is a move by delta, less than one
  // pixel. So a chain, reduced, is monotone in steps of less than a pixel, and covers exactly
  // the minor pixels between its first and its last reduced value. That is at most P x d chain
  // ends for any length, in 64-bit integers: residues are below Q W < 2^60, and a chain's
  // reduced reach is at most its real span, which is less than 2^53 units.
  void cover(std::int64_t major, std::int64_t majorSign, const Progression& p, Chains chains,
             std::int64_t minorSign, std::int64_t count) {
    const std::int64_t modulus = kMinorPeriod << p.shift;
    const std::int64_t groupResidue = floorMod(kMajorPeriod * p.step, modulus);
    const std::int64_t stepResidue = floorMod(p.step, modulus);
    std::int64_t groupStart = floorMod(p.magnitude, modulus);  // of step r, for r = 0, 1, ...
    for (std::int64_t r = 0; r < kMajorPeriod; ++r) {          // count >= P: every group has steps
      const std::int64_t line = floorMod(major + r * majorSign, kMajorPeriod);
      if (!(masks_[line] == kAllMinor<kMinorPeriod>)) {
        // The group's d chains: the first `longer` have whole + 1 values, the others whole.
        const std::int64_t groupCount = (count - 1 - r) / kMajorPeriod + 1;
        const std::int64_t whole = (groupCount - 1) / chains.stride;
        const std::int64_t longer = (groupCount - 1) % chains.stride + 1;
        std::int64_t residue = groupStart;
        const auto coverSome =
            minorSign > 0 ? coverChains<false, kMinorPeriod> : coverChains<true, kMinorPeriod>;
        Mask covered = coverSome(masks_[line], residue, longer, whole * chains.delta, groupResidue,
                                 modulus, p.shift);
        covered = coverSome(covered, residue, chains.stride - longer, (whole - 1) * chains.delta,
                            groupResidue, modulus, p.shift);
        if (covered == kAllMinor<kMinorPeriod>) ++fullLines_;
        masks_[line] = covered;
      }
      groupStart += stepResidue;
      if (groupStart >= modulus) groupStart -= modulus;
    }
  }

 private:
  Mask masks_[kMajorPeriod] = {};
  std::int64_t fullLines_ = 0;
};

// Draws a stretch of `count` steps from major pixel `major` whose minor sums are the
// progression p, of sign `sign`, in time independent of count, when that is cheaper than
// stepping it: every pixel it sets, then its last pixel, where the cursor ends. Returns false,
// drawing nothing, when it is not.
template <class C, bool kXMajor>
bool drawStretch(MonoMap& map, std::optional<StretchCover<C, kXMajor>>& cover, std::int64_t major,
                 std::int64_t majorSign, const Progression& p, double sign, std::int64_t count,
                 Pixel& last) {
  constexpr std::int64_t kMajorPeriod = kXMajor ? C::kWidth : C::kHeight;
  const std::int64_t minorSign = sign < 0 ? -1 : 1;
  const std::int64_t firstWhole = wholePart(p.magnitude, p.shift);
  const std::int64_t lastWhole = wholePart(p.magnitude + (count - 1) * p.step, p.shift);
  if (firstWhole == lastWhole) {
    // One minor pixel throughout: a run, whose pixels repeat after one period.
    const std::int64_t once = std::min(count, kMajorPeriod);
    for (std::int64_t j = 0; j < once; ++j) {
      plotIn<C>(map, pixelOf<kXMajor>(major + j * majorSign, minorSign * firstWhole));
    }
  } else if (!(cover && cover->full()) && !isFull<C>(map.pixels.data())) {
    // A full canvas takes nothing more: only the cursor still moves.
    const Chains chains = chainsOf<C, kXMajor>(p);
    if (count < 2 * kMajorPeriod * chains.stride) return false;  // stepping is cheaper
    if (!cover) cover.emplace();
    cover->cover(major, majorSign, p, chains, minorSign, count);
  }
  last = pixelOf<kXMajor>(major + (count - 1) * majorSign, minorSign * lastWhole);
  plotIn<C>(map, last);
  return true;
}

// The whole line along its major axis: stretches of the minor sum drawn whole where they are
// long, everything else stepped. Returns the last pixel.
template <class C, bool kXMajor>
Pixel walkLine(MonoMap& map, std::int64_t majorStart, std::int64_t minorStart,
               std::int64_t majorDelta, std::int64_t minorDelta, std::int64_t steps) {
  constexpr std::int64_t kShortestWhole = C::kShortestWhole;
  const std::int64_t majorSign = majorDelta > 0 ? 1 : -1;
  const double minorStep = static_cast<double>(minorDelta) / static_cast<double>(steps);
  double minor = static_cast<double>(minorStart) + 0.5;
  std::optional<StretchCover<C, kXMajor>> cover;  // made at the first stretch drawn by chains
  Pixel last{};
  for (std::int64_t k = 0; k < steps;) {
    const std::int64_t majorPosition = majorStart + k * majorSign;  // the position + 0.5
    const std::int64_t majorPixel = truncatedHalf(majorPosition);
    std::int64_t count = std::min(steps - k, stepsToSignChange(majorPosition, majorSign));
    if (count >= kShortestWhole) {
      Progression p;
      if (!progressionFrom(minor, minorStep, p)) {
        count = 1;  // a plain step leads on to a progression, or into the next binade
      } else {
        count = p.length >= count ? count : p.length + 1;
        const double sign = minor < 0 ? -1.0 : 1.0;
        if (count >= kShortestWhole &&
            drawStretch<C, kXMajor>(map, cover, majorPixel, majorSign, p, sign, count, last)) {
          minor = valueAt(p, count - 1, sign) + minorStep;  // one plain step past the stretch
          k += count;
          continue;
        }
      }
    }
    last = stepRun<C, kXMajor>(map, majorPixel, majorSign, minor, minorStep, count);
    k += count;
  }
  if (cover) cover->store(map.pixels.data());
  return last;
}

}  // namespace

void plotPixel(MonoMap& map, Pixel pixel) {
  onCanvas(map.size(), [&]<class C>(C) { plotIn<C>(map, pixel); });
}

bool drawLine(MonoMap& map, Pixel from, Pixel to, Pixel* last) {
  const std::int64_t dx = to.x - from.x;
  const std::int64_t dy = to.y - from.y;
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  if (steps == 0) return false;
  const Pixel end = onCanvas(map.size(), [&]<class C>(C) {
    return std::llabs(dx) == steps ? walkLine<C, true>(map, from.x, from.y, dx, dy, steps)
                                   : walkLine<C, false>(map, from.y, from.x, dy, dx, steps);
  });
  if (last != nullptr) *last = end;
  return true;
}

// A run longer than the canvas repeats its pixels: each column (or row) is plotted once, then the
// run's last pixel, where the cursor ends, so that the cost does not grow with the length.
void drawRow(MonoMap& map, Pixel from, std::int64_t length) {
  onCanvas(map.size(), [&]<class C>(C) {
    const std::int64_t once = std::min(length, C::kWidth);
    for (std::int64_t i = 0; i < once; ++i) plotIn<C>(map, {from.x + i, from.y});
    if (length > once) plotIn<C>(map, {from.x + length - 1, from.y});
  });
}

void drawColumn(MonoMap& map, Pixel from, std::int64_t length) {
  onCanvas(map.size(), [&]<class C>(C) {
    const std::int64_t once = std::min(length, C::kHeight);
    for (std::int64_t j = 0; j < once; ++j) plotIn<C>(map, {from.x, from.y + j});
    if (length > once) plotIn<C>(map, {from.x, from.y + length - 1});
  });
}

}  // namespace borvale
