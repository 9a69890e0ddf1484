#pragma once

#include <cstddef>

namespace borvale {

// The web module's memory: first fit over a list of free blocks in address order, neighbours
// merged as they are freed. It is a few hundred bytes of code where the C library's allocator
// is eight kilobytes, and a conversion holds few blocks at once, so the list stays short.
class Heap {
 public:
  static constexpr std::size_t kAlignment = 16;  // of every block it gives

  // Memory to add to the heap, at least `bytes` of it and aligned to kAlignment: its start, with
  // its size in `got`; or null when there is no more. It may follow what it gave before.
  using Grow = void* (*)(std::size_t bytes, std::size_t& got);

  explicit constexpr Heap(Grow grow) : grow_(grow) {}

  // `size` bytes aligned to kAlignment, or null when the memory cannot grow to hold them.
  void* allocate(std::size_t size);
  // Gives back what allocate gave; null does nothing.
  void release(void* memory);

 private:
  struct Block {
    std::size_t size;  // of the whole block, its header included
    Block* next;       // the next free block, at a higher address
  };
  static constexpr std::size_t kHeader = kAlignment;  // holds a Block, and keeps the alignment
  static_assert(sizeof(Block) <= kHeader);

  void addFree(Block* block);

  Block* free_ = nullptr;
  Grow grow_;
};

}  // namespace borvale
