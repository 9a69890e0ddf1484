#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace borvale {

// The zlib stream (RFC 1950) of `data`: deflate blocks (RFC 1951), each in Huffman codes made for
// it or in the fixed codes, whichever is smaller, then the Adler-32 of the data. Its tokens come
// from the cheapest parses (the matches of every place, output/deflate_matches.h, weighed in a
// shortest path), each under the costs of the one before it, from the greedy parse on; the data
// is cut into blocks where that takes fewer bits, and each block parsed again so. That is done
// three times, with the nearest matches and with the longest of each distance code, and from
// the lazy parse with the nearest, and the smallest kept. The command line and the web module
// make the same bytes with it.
std::vector<std::uint8_t> zlibStream(std::span<const std::uint8_t> data);

// The CRC-32 of PNG chunks (the reflected polynomial 0xEDB88320) of `data`, continued from
// `crc` (0 to start).
std::uint32_t crc32Of(std::span<const std::uint8_t> data, std::uint32_t crc = 0);

}  // namespace borvale
