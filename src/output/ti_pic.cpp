#include "output/ti_pic.h"

#include <cstring>
#include <new>

#include "canvas/mono_map.h"
#include "output/file_write.h"
#include "output/little_endian.h"

namespace borvale {
namespace {

constexpr char kSignature[] = "**TI85**\x1A\x0C";  // the terminator is the signature's last 00
constexpr char kComment[] = "Picture File written by ZERVIK 2.0";
constexpr std::uint8_t kCommentTail[] = {0x00, 0x00, 0xAC, 0x26, 0x7B, 0x51, 0xB8, 0x9A};
constexpr std::size_t kSignatureSize = sizeof kSignature;
constexpr std::size_t kCommentSize = (sizeof kComment - 1) + sizeof kCommentTail;
constexpr std::size_t kDataStart = kSignatureSize + kCommentSize + 2;
constexpr std::uint16_t kVariableHeaderLength = 2 + 1 + 1 + kTiPicNameLength;
constexpr std::uint16_t kVariableDataLength = 2 + kPixelBytes;
constexpr std::uint16_t kDataSectionLength = 2 + kVariableHeaderLength + 2 + kVariableDataLength;
constexpr std::uint8_t kPictureType = 0x11;

static_assert(kSignatureSize == 11 && kCommentSize == 42 && kDataStart == 55);
static_assert(kDataSectionLength == 1023 && kVariableDataLength == 1010);
static_assert(kDataStart + kDataSectionLength + 2 == kTiPicFileSize);

}  // namespace

std::vector<std::uint8_t> encodeTiPic(const std::uint8_t* pixels, const char* name) {
  std::vector<std::uint8_t> out;
  out.reserve(kTiPicFileSize);
  out.insert(out.end(), kSignature, kSignature + kSignatureSize);   //  0: signature
  out.insert(out.end(), kComment, kComment + sizeof kComment - 1);  // 11: comment
  out.insert(out.end(), std::begin(kCommentTail), std::end(kCommentTail));
  putU16(out, kDataSectionLength);                                // 53
  putU16(out, kVariableHeaderLength);                             // 55
  putU16(out, kVariableDataLength);                               // 57
  out.push_back(kPictureType);                                    // 59
  out.push_back(kTiPicNameLength);                                // 60
  const std::size_t nameBytes = strnlen(name, kTiPicNameLength);  // 61: name
  out.insert(out.end(), name, name + nameBytes);
  out.insert(out.end(), kTiPicNameLength - nameBytes, 0);
  putU16(out, kVariableDataLength);                     // 66
  putU16(out, kPixelBytes);                             // 68
  out.insert(out.end(), pixels, pixels + kPixelBytes);  // 70: picture

  std::uint16_t checksum = 0;  // the data section, wrapping in 16 bits
  for (std::size_t i = kDataStart; i < out.size(); ++i) checksum += out[i];
  putU16(out, checksum);  // 1078
  return out;
}

std::uint16_t storedChecksum(const std::vector<std::uint8_t>& file) {
  const std::size_t at = file.size() - 2;
  return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
}

namespace {

std::uint16_t u16At(const std::uint8_t* file, std::size_t at) {
  return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
}

}  // namespace

const char* readPictureFile(const std::uint8_t* file, std::size_t size, PictureFile& picture) {
  constexpr std::size_t kEntryHeader = 2 + 2 + 1 + 1;    // the four fields before the name
  constexpr char kTi86Signature[] = "**TI86**\x1A\x0A";  // like kSignature, its last 00 included
  static_assert(sizeof kTi86Signature == kSignatureSize);
  const bool ti85 = size >= kSignatureSize && std::memcmp(file, kSignature, kSignatureSize) == 0;
  const bool ti86 =
      size >= kSignatureSize && std::memcmp(file, kTi86Signature, kSignatureSize) == 0;
  if (!ti85 && !ti86) return "it has no TI-85 or TI-86 file signature";
  if (size < kDataStart + kEntryHeader + 2) return "it is too short to be a picture file";
  if (size > kLongestPictureFile) return "it is longer than a picture file";
  if (u16At(file, kDataStart - 2) != size - kDataStart - 2) {
    return "the length of its data section disagrees with its size";
  }
  const std::size_t headerLength = u16At(file, 55);
  const std::size_t nameLength = file[60];
  const std::size_t nameField = ti86 ? 8 : nameLength;
  if (nameLength < 1 || nameLength > 8 || headerLength != 4 + nameField) {
    return "its variable header has a wrong length";
  }
  if (file[59] != kPictureType) return "its variable is not a picture";
  const std::size_t dataLengthAt = 57 + headerLength;  // the repeated length, then the data
  if (dataLengthAt + 2 + 2 > size - 2) return "it is too short for its variable header";
  const std::size_t dataLength = u16At(file, 57);
  if (u16At(file, dataLengthAt) != dataLength || dataLengthAt + 2 + dataLength != size - 2) {
    return "the lengths of its variable disagree with its size";
  }
  if (dataLength != kVariableDataLength || u16At(file, dataLengthAt + 2) != kPixelBytes) {
    return "its picture is not 1008 bytes";
  }
  std::uint16_t checksum = 0;
  for (std::size_t i = kDataStart; i < size - 2; ++i) checksum += file[i];
  if (checksum != u16At(file, size - 2)) return "its checksum is wrong";

  std::memcpy(picture.pixels, file + dataLengthAt + 4, kPixelBytes);
  std::size_t shown = nameLength;
  while (shown > 0 && file[61 + shown - 1] == ' ') --shown;
  std::memcpy(picture.variable, file + 61, shown);
  picture.variable[shown] = '\0';
  return nullptr;
}

bool MonoMap::writeTiPic(const char* name, const char* variable) const {
  try {
    const std::vector<std::uint8_t> file = encodeTiPic(pixels.get(), variable);
    progress_.checksum(storedChecksum(file));
    return writeWholeFile(name, file.data(), file.size());
  } catch (const std::bad_alloc&) {
    return false;  // no memory for the file's bytes: a failed write
  }
}

}  // namespace borvale
