#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace borvale {

// The zlib stream (RFC 1950) of `data`: a single deflate block (RFC 1951) in Huffman codes made
// for it, its matches found through hash chains with one step of lazy matching, then the
// Adler-32 of the data. The command line and the web module make the same bytes with it.
std::vector<std::uint8_t> zlibStream(std::span<const std::uint8_t> data);

// The CRC-32 of PNG chunks (the reflected polynomial 0xEDB88320) of `data`, continued from
// `crc` (0 to start).
std::uint32_t crc32Of(std::span<const std::uint8_t> data, std::uint32_t crc = 0);

}  // namespace borvale
