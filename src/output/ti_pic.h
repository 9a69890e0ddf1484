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

// Reading a picture file: the layout above, or the TI-86 one that link programs write, which
// differs in the signature ("**TI86**" 1A 0A 00) and in a variable header of 12 bytes whose name
// is 8 characters padded with spaces (1083 bytes for a picture):
//
//   offset size  content
//     53     2   length of the data section: the file's size less 57
//     55     2   12
//     57     2   1010, length of the variable data
//     59     1   11, picture
//     60     1   length of the name, 1 to 8
//     61     8   name, space-padded
//     69     2   1010, again
//     71     2   1008, then the 1008 picture bytes and the checksum of bytes 55 to 1080
inline constexpr std::size_t kLongestPictureFile = 1083;

struct PictureFile {
  std::uint8_t pixels[1008];
  char variable[9];  // the variable's name, NUL-terminated, padding removed
};

// Checks every field of the `size` bytes at `file` (size, signature, the lengths against the
// size and each other, the type, the picture size, the checksum) and fills `picture`. Returns
// null when the file is a picture file, else what is wrong with it. Reads no byte past `size`.
const char* readPictureFile(const std::uint8_t* file, std::size_t size, PictureFile& picture);

}  // namespace borvale
