#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace borvale {

// The zlib stream (RFC 1950) of `data`: a single deflate block (RFC 1951) in Huffman codes made
// for it, then the Adler-32 of the data. Its tokens are the smallest block's of the greedy parse
// and of a few cheapest parses, each under the code lengths of the parse before it (every match
// of every place, found through hash chains, weighed in a shortest path). The command line and
// the web module make the same bytes with it.
std::vector<std::uint8_t> zlibStream(std::span<const std::uint8_t> data);

// The CRC-32 of PNG chunks (the reflected polynomial 0xEDB88320) of `data`, continued from
// `crc` (0 to start).
std::uint32_t crc32Of(std::span<const std::uint8_t> data, std::uint32_t crc = 0);

}  // namespace borvale
