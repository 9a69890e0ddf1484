#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "canvas/mono_map.h"
#include "output/calculator_model.h"

namespace borvale {

// The picture files of the TI-89 and TI-92 family (LinkFormat::k68k). The file's own numbers
// are little-endian, the variable's big-endian:
//
//   offset size  content
//      0    10   "**TI89**", "**TI92**" or "**TI92P*" (the TI-92 Plus and the Voyage 200), 01 00
//     10     8   the default folder, "main", padded with zero bytes
//     18    40   the comment: "Picture file written by borvale" and zero bytes
//     58     2   the entries of the table: 1 in a picture file; in a group file the folder and
//                one for each picture
//     60    16n  the table; an entry is the offset of its variable's section from the file's
//                start (4), the name padded with zero bytes (8), the type (1: 0x10, a picture;
//                0x1F, a folder), the attribute (1: 0) and 2 bytes: 0 for a variable, the
//                folder's variables for a folder
//      -     4   the file's size
//      -     2   A5 5A
//      -         a section for each picture: 4 zero bytes, the variable, and a checksum (2), the
//                sum of the variable's bytes modulo 65536
//
// The variable: the length of what follows (2), the picture's height and width (2 and 2), its
// rows of width / 8 bytes rounded up, top row first, the leftmost pixel the top bit, and the
// type tag 0xDF. The canvas is the whole picture: 159 x 77 on the TI-89, 239 x 103 on the
// TI-92, so a TI-89 picture file is 1635 bytes and a TI-92 one 3185.

// The sizes of the layout's parts.
inline constexpr std::size_t k68kHeaderSize = k68kSignatureSize + 8 + 40 + 2;  // 60
inline constexpr std::size_t k68kTableEntrySize = 16;
inline constexpr std::size_t k68kTableEnd = 4 + 2;      // the file size and A5 5A
inline constexpr std::size_t k68kSectionExtra = 4 + 2;  // four zero bytes, the checksum
// A group file of the TI-89/92 states its size in 32 bits: nothing but memory limits it. The
// groups borvale writes and reads hold at most this many pictures.
inline constexpr std::size_t kMost68kGroupPictures = 99;

inline constexpr std::uint8_t kFolderType = 0x1F;
inline constexpr std::uint8_t kPictureTag = 0xDF;

struct PictureFile;

// The picture file and the group file of a k68k `model`, as encodeTiPic and encodeTiGroup.
std::vector<std::uint8_t> encode68kFile(const MonoMap& picture, const char* name,
                                        const CalculatorModel& model);
std::vector<std::uint8_t> encode68kGroup(std::span<const MonoMap> pictures,
                                         std::span<const char* const> names,
                                         const CalculatorModel& model);

// readPictureFile and readPictureGroup for a file whose signature is the k68k `model`'s.
const char* read68kFile(const std::uint8_t* file, std::size_t size, const CalculatorModel& model,
                        PictureFile& picture);
const char* read68kGroup(const std::uint8_t* file, std::size_t size, const CalculatorModel& model,
                         std::vector<PictureFile>& pictures, std::size_t& failedEntry);

}  // namespace borvale
