#pragma once

// The bodies of the fuzz targets, shared by the libFuzzer entry points and by the test that
// replays every committed corpus and regression input. Each returns null when the input passes,
// else what went wrong.

#include <cstddef>
#include <cstdint>

namespace borvale::fuzz {

// The input as the bytes of a text file, up to its 32nd colon: the loading rules, the
// interpreter on a fresh canvas, with or without pages, and the encoders of a run for a model,
// the group file read back, all in memory (no file, no output).
const char* convertInMemory(const std::uint8_t* data, std::size_t size);

// The input decoded as a few operations with wide-ranging numbers, each done by the fast path
// and by its plain form on two canvases that must stay byte for byte and cursor for cursor the
// same: lines of every kind up to 2^17 steps (level, upright, diagonal, tie slopes, nearly
// level, any, and lines at the borders of the stretches drawn whole: slopes whose chains span
// about a period, minor sums near +-2^e up to 2^39, crossings of the major zero), on canvases
// of any bytes, a full one and ones full but for a pixel among them; runs of text; and at the
// end the preview's byte table.
const char* compareFastPaths(const std::uint8_t* data, std::size_t size);

// The input as a picture file and as a group file for --show.
const char* readPicture(const std::uint8_t* data, std::size_t size);

// The input, after its first byte, repeated as often as that byte says with each copy changed a
// little (up to 70,000 bytes, so that matches reach the whole window and past it), compressed
// by the PNG's deflate: zlib must read it back as it was, and the PNG's CRC-32 be zlib's.
const char* deflateRoundTrip(const std::uint8_t* data, std::size_t size);

}  // namespace borvale::fuzz
