#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace borvale {

// The files' own numbers are little-endian: low byte first.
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

inline std::uint32_t getU32(const std::uint8_t* bytes, std::size_t at) {
  return getU16(bytes, at) | std::uint32_t{getU16(bytes, at + 2)} << 16;
}

// The TI-89/92 variables keep their own numbers big-endian, as their processor does.
inline void putU16BigEndian(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

inline std::uint16_t getU16BigEndian(const std::uint8_t* bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

}  // namespace borvale
