#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "canvas/mono_map.h"
#include "output/calculator_model.h"

namespace borvale {

// Calculator picture variable files, in the link-file layouts of the TI-85 and of the TI-86
// (little-endian words):
//
//   offset size  content
//      0    11   "**TI85**" 1A 0C 00, or "**TI86**" 1A 0A 00   signature
//     11    42   "Picture File written by ZERVIK 2.0" + 00 00 AC 26 7B 51 B8 9A   comment
//     53     2   length of the data section, which runs from 55 to the checksum
//     55         the data section: one variable entry
//      -     2   checksum: the sum of the data section's bytes, modulo 65536
//
// A variable entry, from its start:
//
//   offset size  content
//      0     2   length of the variable header, the four fields from offset 2 on:
//                4 + 5 for a TI-85 file, 12 for a TI-86 file
//      2     2   1010, length of the variable data
//      4     1   11, variable type: picture
//      5     1   length of the variable's name: 5 in a TI-85 file; 1 to 8 in a TI-86 file
//      6     n   the name: 5 bytes as they stand in a TI-85 file; 8 bytes in a TI-86 file, the
//                name padded with spaces
//    6+n     2   1010, the length of the variable data again
//    8+n     2   1008, number of picture bytes
//   10+n  1008   picture: 63 rows of 16 bytes, top row first, the leftmost pixel the top bit
//
// So a TI-85 picture file is 1080 bytes and a TI-86 one 1083.

inline constexpr std::size_t kCommentSize = 42;
inline constexpr std::size_t kDataLengthAt = kSignatureSize + kCommentSize;  // 53
inline constexpr std::size_t kDataStart = kDataLengthAt + 2;                 // 55
inline constexpr std::size_t kChecksumSize = 2;

// Offsets within a variable entry.
inline constexpr std::size_t kEntryHeaderLengthAt = 0;
inline constexpr std::size_t kEntryDataLengthAt = 2;
inline constexpr std::size_t kEntryTypeAt = 4;
inline constexpr std::size_t kEntryNameLengthAt = 5;
inline constexpr std::size_t kEntryNameAt = 6;

inline constexpr std::uint8_t kPictureType = 0x11;
inline constexpr std::size_t kLongestName = 8;  // the longest name an entry of either layout states
inline constexpr std::uint16_t kPictureBytes = 1008;
inline constexpr std::uint16_t kVariableDataLength = 2 + kPictureBytes;  // 1010
static_assert(kPictureBytes == kPixelBytes);

// A model's whole entry, and where its repeated data length and its picture bytes start.
constexpr std::size_t entryRepeatAt(const CalculatorModel& model) {
  return kEntryNameAt + model.nameField;
}
constexpr std::size_t entryPictureAt(const CalculatorModel& model) {
  return entryRepeatAt(model) + 4;
}
constexpr std::size_t entrySizeOf(const CalculatorModel& model) {
  return entryRepeatAt(model) + 2 + kVariableDataLength;
}
constexpr std::size_t picFileSizeOf(const CalculatorModel& model) {
  return kDataStart + entrySizeOf(model) + kChecksumSize;
}

// A group file: the same header, then one entry for each picture, one after another, and one
// checksum over all of them. Its data-section length is a 16-bit word, so it holds at most
// 65535 / 1023 = 64 TI-85 pictures or 65535 / 1026 = 63 TI-86 ones.
constexpr std::size_t mostGroupPicturesOf(const CalculatorModel& model) {
  return 65535 / entrySizeOf(model);
}
constexpr std::size_t groupFileSizeOf(const CalculatorModel& model, std::size_t pictures) {
  return kDataStart + pictures * entrySizeOf(model) + kChecksumSize;
}

// The longest files of any model, which a reader of either kind needs room for.
inline constexpr std::size_t kLongestPictureFile = [] {
  std::size_t longest = 0;
  for (const CalculatorModel& model : kModels) longest = std::max(longest, picFileSizeOf(model));
  return longest;
}();
inline constexpr std::size_t kLongestGroupFile = [] {
  std::size_t longest = 0;
  for (const CalculatorModel& model : kModels) {
    longest = std::max(longest, groupFileSizeOf(model, mostGroupPicturesOf(model)));
  }
  return longest;
}();
static_assert(kDataStart == 55 && picFileSizeOf(kDefaultModel) == 1080 &&
              kLongestPictureFile == 1083 && kLongestGroupFile == 65529);

// The whole file for `picture` in the layout of `model`. In the TI-85 layout the variable is
// named by the first five bytes of `name` (zero bytes stand in for a shorter name); in the TI-86
// one by its first eight, their real length stated.
std::vector<std::uint8_t> encodeTiPic(const MonoMap& picture, const char* name,
                                      const CalculatorModel& model = kDefaultModel);

// The group file of pictures[i] named by names[i], each as encodeTiPic names one; from 1 to
// mostGroupPicturesOf(model) pictures, as many names as pictures.
std::vector<std::uint8_t> encodeTiGroup(std::span<const MonoMap> pictures,
                                        std::span<const char* const> names,
                                        const CalculatorModel& model);

// The checksum stored in the last two bytes of an encoded file.
std::uint16_t storedChecksum(const std::vector<std::uint8_t>& file);

// A picture read from a file of any model's layout.
struct PictureFile {
  MonoMap picture;                  // the pixels, the cursor at (0, 0)
  char variable[kLongestName + 1];  // the variable's name, NUL-terminated, padding removed
};

// Checks every field of the `size` bytes at `file` (size, signature, the lengths against the
// size and each other, the type, the name, the picture size, the checksum) and fills `picture`.
// Returns null when the file is a picture file, else what is wrong with it. Reads no byte past
// `size`.
const char* readPictureFile(const std::uint8_t* file, std::size_t size, PictureFile& picture);

// The same for a group file of one or more pictures, every field of every entry checked; fills
// `pictures` in the file's order. When an entry fails its check, `failedEntry` is its number,
// from 1; otherwise 0.
const char* readPictureGroup(const std::uint8_t* file, std::size_t size,
                             std::vector<PictureFile>& pictures, std::size_t& failedEntry);

}  // namespace borvale
