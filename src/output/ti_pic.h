#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "canvas/mono_map.h"
#include "output/calculator_model.h"
#include "output/ti68k_pic.h"

namespace borvale {

// Calculator picture variable files. The TI-82 to TI-86 (LinkFormat::kZ80) share one layout,
// little-endian words:
//
//   offset size  content
//      0    11   "**TI85**" 1A 0C 00, "**TI86**" 1A 0A 00, "**TI82**", "**TI83**" or "**TI83F*"
//                1A 0A 00: the signature
//     11    42   the comment: "Picture File written by ZERVIK 2.0" + 00 00 AC 26 7B 51 B8 9A in
//                a TI-85/86 file, "Picture file written by borvale" and zero bytes in the others
//     53     2   length of the data section, which runs from 55 to the checksum
//     55         the data section: one variable entry
//      -     2   checksum: the sum of the data section's bytes, modulo 65536
//
// A variable entry, from its start:
//
//   size  content
//     2   length of the variable header, the fields after the data length up to the repeated
//         data length: 9 in a TI-85 file, 12 in a TI-86 one, 11 for the TI-82/83, 13 for the
//         TI-83 Plus
//     2   length of the variable data: 2 + the picture bytes
//     1   variable type: 0x11 on the TI-85/86, 0x07 on the others
//    (1)  TI-85/86 only, the length of the name: 5 in a TI-85 file; 1 to 8 in a TI-86 file
//     n   the name: 5 bytes as they stand in a TI-85 file; 8 bytes in a TI-86 file, the name
//         padded with spaces; on the others the token of PicN (60 00 for Pic1 to 60 09 for Pic0)
//         padded with zero bytes to 8
//    (2)  TI-83 Plus only: version 00 and flag 00
//     2   the length of the variable data again
//     2   the number of picture bytes: 1008 on the TI-85/86, 756 on the others
//     -   picture: the canvas's rows, top row first, the leftmost pixel the top bit: 63 of 16
//         bytes on the TI-85/86, 63 of 12 bytes on the others (their column 95 is clear)
//
// So a TI-85 picture file is 1080 bytes, a TI-86 one 1083, a TI-82/83 one 830 and a TI-83 Plus
// one 832. The TI-89/92 files are described in ti68k_pic.h.

inline constexpr std::size_t kCommentSize = 42;
inline constexpr std::size_t kDataLengthAt = kSignatureSize + kCommentSize;  // 53
inline constexpr std::size_t kDataStart = kDataLengthAt + 2;                 // 55
inline constexpr std::size_t kChecksumSize = 2;

// Offsets within a variable entry.
inline constexpr std::size_t kEntryHeaderLengthAt = 0;
inline constexpr std::size_t kEntryDataLengthAt = 2;
inline constexpr std::size_t kEntryTypeAt = 4;
inline constexpr std::size_t kEntryNameLengthAt = 5;  // on the TI-85/86
inline constexpr std::size_t kEntryNameAt = 6;        // on the TI-85/86

inline constexpr std::size_t kLongestName = 8;  // the longest name an entry of any layout states
inline constexpr std::uint16_t kPictureBytes = 1008;  // of the TI-85/86
static_assert(kPictureBytes == kPixelBytes);

// The whole data of a model's variable (its picture's bytes, pictureBytesOf, and their count).
constexpr std::size_t variableDataLengthOf(const CalculatorModel& model) {
  return model.format == LinkFormat::kZ80 ? 2 + pictureBytesOf(model)
                                          : 2 + 4 + pictureBytesOf(model) + 1;
}

// Where a kZ80 model's entry has its name, its repeated data length and its picture bytes.
constexpr std::size_t entryNameAt(const CalculatorModel& model) {
  return kEntryTypeAt + 1 + (model.statesNameLength ? 1 : 0);
}
constexpr std::size_t entryRepeatAt(const CalculatorModel& model) {
  return entryNameAt(model) + model.nameField + (model.versionAndFlag ? 2 : 0);
}
constexpr std::size_t entryPictureAt(const CalculatorModel& model) {
  return entryRepeatAt(model) + 4;
}

// A model's whole entry (kZ80) or variable section (k68k).
constexpr std::size_t entrySizeOf(const CalculatorModel& model) {
  return model.format == LinkFormat::kZ80 ? entryRepeatAt(model) + 2 + variableDataLengthOf(model)
                                          : k68kSectionExtra + variableDataLengthOf(model);
}
constexpr std::size_t picFileSizeOf(const CalculatorModel& model) {
  return model.format == LinkFormat::kZ80
             ? kDataStart + entrySizeOf(model) + kChecksumSize
             : k68kHeaderSize + k68kTableEntrySize + k68kTableEnd + entrySizeOf(model);
}

// A group file: in the kZ80 layout the same header, then one entry for each picture, one after
// another, and one checksum over all of them. Its data-section length is a 16-bit word, so it
// holds at most 65535 / 1023 = 64 TI-85 pictures or 65535 / 1026 = 63 TI-86 ones. In the k68k
// layout, the table has an entry for the folder and one for each picture.
constexpr std::size_t mostGroupPicturesOf(const CalculatorModel& model) {
  return model.format == LinkFormat::kZ80 ? 65535 / entrySizeOf(model) : kMost68kGroupPictures;
}
constexpr std::size_t groupFileSizeOf(const CalculatorModel& model, std::size_t pictures) {
  return model.format == LinkFormat::kZ80
             ? kDataStart + pictures * entrySizeOf(model) + kChecksumSize
             : k68kHeaderSize + (pictures + 1) * k68kTableEntrySize + k68kTableEnd +
                   pictures * entrySizeOf(model);
}

// Of the rows of `models` with the signature of `model`, the first whose variable has
// `dataLength` bytes (the TI-83 Plus and the TI-84 Plus CE share theirs), or `model` when none
// has.
const CalculatorModel& modelOfVariable(const CalculatorModel& model, std::size_t dataLength,
                                       std::span<const CalculatorModel> models = kModels);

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
static_assert(kDataStart == 55 && picFileSizeOf(kDefaultModel) == 1080);

// The whole file for `picture` in the layout of `model`. In the TI-85 layout the variable is
// named by the first five bytes of `name` (zero bytes stand in for a shorter name); in the TI-86
// one by its first eight, their real length stated; on the TI-89/92 by its first eight. On the
// TI-82/83/84 `name` is one of "Pic1" to "Pic9" and "Pic0", in either case (any other name is
// Pic1). `picture` has the model's canvas. On the colour screens a set pixel is 2 x 2 nibbles of
// `ink` (1 to 15), a clear one transparent.
std::vector<std::uint8_t> encodeTiPic(const MonoMap& picture, const char* name,
                                      const CalculatorModel& model = kDefaultModel,
                                      std::uint8_t ink = kDefaultInk);

// The group file of pictures[i] named by names[i], each as encodeTiPic names one; from 1 to
// mostGroupPicturesOf(model) pictures, as many names as pictures.
std::vector<std::uint8_t> encodeTiGroup(std::span<const MonoMap> pictures,
                                        std::span<const char* const> names,
                                        const CalculatorModel& model,
                                        std::uint8_t ink = kDefaultInk);

// The checksum stored in the last two bytes of an encoded file: of the whole data section in
// the kZ80 layout, of the last picture in the k68k one.
std::uint16_t storedChecksum(const std::vector<std::uint8_t>& file);

// A picture read from a file of any model's layout.
struct PictureFile {
  MonoMap picture;                  // the pixels, the cursor at (0, 0)
  char variable[kLongestName + 1];  // the variable's name, NUL-terminated, padding removed
};

// Checks every field of the `size` bytes at `file` (size, signature, the lengths against the
// size and each other, the type, the name, the picture size, the checksum) and fills `picture`.
// Returns null when the file is a picture file, else what is wrong with it. Reads no byte past
// `size`. The bits of a row right of the canvas's last column are not kept. The file's layout is
// the first row of `models` whose signature it starts with.
const char* readPictureFile(const std::uint8_t* file, std::size_t size, PictureFile& picture,
                            std::span<const CalculatorModel> models = kModels);

// The same for a group file of one or more pictures, every field of every entry checked; fills
// `pictures` in the file's order. When an entry fails its check, `failedEntry` is its number,
// from 1; otherwise 0.
const char* readPictureGroup(const std::uint8_t* file, std::size_t size,
                             std::vector<PictureFile>& pictures, std::size_t& failedEntry,
                             std::span<const CalculatorModel> models = kModels);

// The picture bytes of a file's variable, copied into `picture` (of the model's canvas) with
// the bits right of its last column cleared.
void copyPicture(const std::uint8_t* bytes, MonoMap& picture);

// True when `name` is one of Pic1 to Pic9 and Pic0, in any case.
bool isPicName(const char* name);

// The token byte after 0x60 that names the picture variable `name` ("Pic1" is 0, "Pic0" 9,
// any name that is not one of them 0), and the name of the token `token` (0 to 9).
std::uint8_t picToken(const char* name);
void picName(std::uint8_t token, char (&name)[kLongestName + 1]);

}  // namespace borvale
