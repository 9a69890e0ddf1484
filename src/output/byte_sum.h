#pragma once

#include <cstddef>
#include <cstdint>

namespace borvale {

// The checksum of both link layouts: the sum of `size` bytes, wrapping in 16 bits.
std::uint16_t byteSum(const std::uint8_t* bytes, std::size_t size);

}  // namespace borvale
