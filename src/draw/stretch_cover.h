// The line engine's stretch cover: every pixel of a long stretch of a line from its closed form,
// in time that does not depend on its length, gathered per canvas line as masks and ORed into
// the canvas once. A part of the line engine, included by line_engine.cpp and the tests alone.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "draw/line_chains.h"
#include "draw/line_masks.h"
#include "draw/line_steps.h"
#include "draw/orbit_order.h"
#include "draw/running_sum.h"

namespace borvale {
namespace {

// The masks: a column of at most 64 rows in 64 bits; a column of at most 128, or a row of at
// most 128 columns, in 128; a longer column, or a row of at most 247 columns, in a WideMask; a
// longer row in a LargeMask. The compact form keeps every column in a WideMask and every row in
// a LargeMask: one copy of the cover for each axis.
using ShortColumnMask = std::conditional_t<kCompact, WideMask, std::uint64_t>;
using ColumnMask = std::conditional_t<kCompact, WideMask, unsigned __int128>;
using TallColumnMask = WideMask;
using RowMask = std::conditional_t<kCompact, LargeMask, unsigned __int128>;
using WideRowMask = std::conditional_t<kCompact, LargeMask, WideMask>;
using LargeRowMask = LargeMask;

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
    // K |delta| stays below the stretch's travel, count |t| < 2^53, wherever Q > 1; where the
    // minor axis is one pixel it may pass 2^63, and is held at 2^62, which covers the whole
    // circle many times over (Q W < 2^61) as it does.
    const auto reachOf = [delta](std::int64_t values) {
      constexpr std::int64_t kFar = std::int64_t{1} << 62;
      if (delta != 0 && values > kFar / std::llabs(delta)) return delta > 0 ? kFar : -kFar;
      return values * delta;
    };
    const std::int64_t longReach = reachOf(rounds);
    const std::int64_t shortReach = reachOf(rounds - 1);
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
    constexpr bool kSecondSet = sizeof(Mask) <= sizeof(std::uint64_t);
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
      const std::uint16_t* const whole = end.chains->whole.data();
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

}  // namespace
}  // namespace borvale
