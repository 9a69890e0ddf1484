#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace borvale {

// Both file formats store their numbers little-endian: low byte first.
inline void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The word at `at` of `bytes`, as putU16 wrote it.
inline std::uint16_t getU16(const std::uint8_t* bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  putU16(out, static_cast<std::uint16_t>(value));
  putU16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace borvale
