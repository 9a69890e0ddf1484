#pragma once

#include <cstdint>
#include <vector>

namespace borvale {

// Calculator picture variable file, TI-85 link-file layout (little-endian words):
//
//   offset size  content
//      0     8   "**TI85**"                      signature
//      8     3   1A 0C 00                        rest of the signature
//     11    42   "Picture File written by ZERVIK 2.0" + 00 00 AC 26 7B 51 B8 9A   comment
//     53     2   1023                            length of the data section (55..1077)
//     55     2   9                               length of the variable header (57..65)
//     57     2   1010                            length of the variable data (68..1077)
//     59     1   11                              variable type: picture
//     60     1   5                               length of the variable name
//     61     5   name                            first five bytes of the name, as they stand
//     66     2   1010                            length of the variable data, again
//     68     2   1008                            number of picture bytes
//     70  1008   picture                         63 rows of 16 bytes, top row first, MSB left
//   1078     2   checksum                        sum of bytes 55..1077, modulo 65536
inline constexpr std::size_t kTiPicFileSize = 1080;
inline constexpr std::size_t kTiPicNameLength = 5;

// The whole file for the 1008 canvas bytes at `pixels`, with the variable named by the first
// five bytes of `name` (zero bytes stand in for a shorter name).
std::vector<std::uint8_t> encodeTiPic(const std::uint8_t* pixels, const char* name);

// The checksum stored in the last two bytes of an encoded file.
std::uint16_t storedChecksum(const std::vector<std::uint8_t>& file);

}  // namespace borvale
