/*
 * Allocation takes the first free block large enough, or grows the heap through the callback and
 * searches again. The header stays in front of the bytes handed out, which is how release finds a
 * block's size. Freed and newly grown blocks both enter through addFree, so new memory can join a
 * free block it follows.
 */
#include "web/heap.h"

#include <cstdint>

namespace borvale {
namespace {

std::uintptr_t addressOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

void* Heap::allocate(std::size_t size) {
  if (size > SIZE_MAX / 2) return nullptr;
  // 10 bytes take 32: the 16-byte header and 10 rounded up to 16.
  const std::size_t total = kHeader + (size + kAlignment - 1) / kAlignment * kAlignment;
  for (;;) {
    for (Block** link = &free_; *link != nullptr; link = &(*link)->next) {
      Block* const block = *link;
      if (block->size < total) continue;
      // A smaller rest goes out with the block: 48 bytes serving 32 are given whole.
      if (block->size - total >= 2 * kHeader) {  // the rest stays free
        auto* const rest = reinterpret_cast<Block*>(reinterpret_cast<char*>(block) + total);
        rest->size = block->size - total;
        rest->next = block->next;
        *link = rest;
        block->size = total;
      } else {
        *link = block->next;
      }
      return reinterpret_cast<char*>(block) + kHeader;
    }
    std::size_t got = 0;
    void* const more = grow_(total, got);
    if (more == nullptr || got < 2 * kHeader) return nullptr;
    auto* const block = static_cast<Block*>(more);
    block->size = got / kAlignment * kAlignment;
    addFree(block);
  }
}

void Heap::release(void* memory) {
  if (memory != nullptr) addFree(reinterpret_cast<Block*>(static_cast<char*>(memory) - kHeader));
}

void Heap::addFree(Block* block) {
  Block* before = nullptr;
  Block* after = free_;
  while (after != nullptr && addressOf(after) < addressOf(block)) {
    before = after;
    after = after->next;
  }
  block->next = after;
  if (after != nullptr && addressOf(block) + block->size == addressOf(after)) {
    block->size += after->size;
    block->next = after->next;
  }
  // The block has already absorbed a touching successor, so one that fills a gap joins all three.
  if (before == nullptr) {
    free_ = block;
  } else if (addressOf(before) + before->size == addressOf(block)) {
    before->size += block->size;
    before->next = block->next;
  } else {
    before->next = block;
  }
}

}  // namespace borvale
