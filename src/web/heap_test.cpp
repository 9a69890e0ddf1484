#include "web/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace borvale {
namespace {

// Memory for the heap as a module's grows: chunks of an arena, each following the last, until
// the arena is used up.
struct Arena {
  static constexpr std::size_t kSize = 1 << 20;
  static constexpr std::size_t kChunk = 1 << 16;
  alignas(Heap::kAlignment) static inline unsigned char bytes[kSize];
  static inline std::size_t used = 0;
  static inline int grown = 0;  // the calls that gave memory

  static void* grow(std::size_t wanted, std::size_t& got) {
    const std::size_t size = std::max(kChunk, (wanted + kChunk - 1) / kChunk * kChunk);
    if (kSize - used < size) return nullptr;
    got = size;
    ++grown;
    used += size;
    return bytes + used - size;
  }
  static void reset() { used = 0, grown = 0; }
};

struct Held {
  unsigned char* at;
  std::size_t size;
  unsigned char fill;
};

TEST(Heap, BlocksAreAlignedApartAndKeepTheirBytesUnderRandomUse) {
  Arena::reset();
  Heap heap(Arena::grow);
  std::mt19937 random(20261225);
  std::vector<Held> held;
  for (int round = 0; round < 20000; ++round) {
    if (held.empty() || random() % 3 != 0) {
      const std::size_t size = random() % 4 == 0 ? random() % 20000 : random() % 100;
      auto* const at = static_cast<unsigned char*>(heap.allocate(size));
      if (at == nullptr) {  // the arena is used up: only by what is held
        std::size_t heldBytes = 0;
        for (const Held& h : held) heldBytes += h.size + 2 * Heap::kAlignment;
        ASSERT_GT(heldBytes + size, Arena::kSize / 2) << "round " << round;
        continue;
      }
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % Heap::kAlignment, 0u);
      ASSERT_GE(at, Arena::bytes);
      ASSERT_LE(at + size, Arena::bytes + Arena::kSize);
      const auto fill = static_cast<unsigned char>(random());
      std::fill(at, at + size, fill);
      held.push_back({at, size, fill});
    } else {
      const std::size_t i = random() % held.size();
      const Held h = held[i];
      for (std::size_t k = 0; k < h.size; ++k) {
        ASSERT_EQ(h.at[k], h.fill) << "a block of " << h.size << " bytes was overwritten at " << k;
      }
      heap.release(h.at);
      held[i] = held.back();
      held.pop_back();
    }
  }
  for (const Held& h : held) heap.release(h.at);
  // Everything freed is one block again: the whole arena, without asking for more.
  const int grown = Arena::grown;
  void* const whole = heap.allocate(Arena::used - Heap::kAlignment);
  EXPECT_NE(whole, nullptr);
  EXPECT_EQ(Arena::grown, grown);
}

TEST(Heap, GrowsForABlockLargerThanItHasAndFailsPastItsMemory) {
  Arena::reset();
  Heap heap(Arena::grow);
  void* const small = heap.allocate(10);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(Arena::grown, 1);
  // Larger than the first chunk: the memory grows once more, and what it gives follows the
  // first chunk and joins its free part.
  void* const large = heap.allocate(3 * Arena::kChunk);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(Arena::grown, 2);
  EXPECT_EQ(heap.allocate(Arena::kSize), nullptr);
  EXPECT_EQ(heap.allocate(SIZE_MAX), nullptr);
  EXPECT_EQ(heap.allocate(SIZE_MAX - 8), nullptr);
  heap.release(large);
  heap.release(small);
  heap.release(nullptr);
  EXPECT_NE(heap.allocate(Arena::used - Heap::kAlignment), nullptr);
  EXPECT_EQ(Arena::grown, 2);
}

TEST(Heap, FreedNeighboursMergeInAnyOrder) {
  for (const std::vector<int>& order :
       {std::vector{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}}) {
    Arena::reset();
    Heap heap(Arena::grow);
    void* blocks[3];
    for (void*& block : blocks) block = heap.allocate(Arena::kChunk / 4);
    for (const int i : order) heap.release(blocks[i]);
    EXPECT_NE(heap.allocate(Arena::kChunk - Heap::kAlignment), nullptr);
    EXPECT_EQ(Arena::grown, 1) << "the blocks freed in the order " << order[0] << order[1]
                               << order[2] << " were not merged";
  }
}

}  // namespace
}  // namespace borvale
