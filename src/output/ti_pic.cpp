#include "output/ti_pic.h"

#include <cstring>

#include "output/little_endian.h"

namespace borvale {
namespace {

constexpr char kComment[] = "Picture File written by ZERVIK 2.0";
constexpr std::uint8_t kCommentTail[] = {0x00, 0x00, 0xAC, 0x26, 0x7B, 0x51, 0xB8, 0x9A};
static_assert((sizeof kComment - 1) + sizeof kCommentTail == kCommentSize);

// The length of the variable header, the fields from the data length to the name.
constexpr std::uint16_t headerLengthOf(const CalculatorModel& model) {
  return static_cast<std::uint16_t>(entryRepeatAt(model) - kEntryDataLengthAt);
}
static_assert(headerLengthOf(kModels[1]) == 9 && headerLengthOf(kModels[2]) == 12);

void putEntry(std::vector<std::uint8_t>& out, const MonoMap& picture, const char* name,
              const CalculatorModel& model) {
  const std::size_t field = model.nameField;
  const std::size_t nameBytes = strnlen(name, field);
  putU16(out, headerLengthOf(model));  // 0
  putU16(out, kVariableDataLength);    // 2
  out.push_back(kPictureType);         // 4
  // 5: the TI-85 layout states its whole field, the TI-86 one the name's own length.
  out.push_back(static_cast<std::uint8_t>(model.fixedNameField ? nameBytes : field));
  out.insert(out.end(), name, name + nameBytes);  // 6: the name, then its padding
  out.insert(out.end(), field - nameBytes, model.namePadding);
  putU16(out, kVariableDataLength);  // the data length again
  putU16(out, kPictureBytes);        // then the picture
  out.insert(out.end(), picture.pixels.begin(), picture.pixels.end());
}

std::uint16_t checksumOf(const std::uint8_t* bytes, std::size_t from, std::size_t to) {
  std::uint16_t sum = 0;  // wrapping in 16 bits
  for (std::size_t i = from; i < to; ++i) sum += bytes[i];
  return sum;
}

// The comment, then room for the length of the data section: what follows the signature.
void putHead(std::vector<std::uint8_t>& out) {
  out.insert(out.end(), kComment, kComment + sizeof kComment - 1);  // 11: comment
  out.insert(out.end(), std::begin(kCommentTail), std::end(kCommentTail));
  putU16(out, 0);  // 53: the length of the data section, once it is known
}

// The data section's length, and the checksum over it.
void putTail(std::vector<std::uint8_t>& out) {
  const std::size_t length = out.size() - kDataStart;
  out[kDataLengthAt] = static_cast<std::uint8_t>(length);
  out[kDataLengthAt + 1] = static_cast<std::uint8_t>(length >> 8);
  putU16(out, checksumOf(out.data(), kDataStart, out.size()));
}

// One entry at `entry`, within the `size` bytes of the data section from there: what is wrong
// with it, or null, with the entry's picture in `picture` and its size in `used`.
const char* readEntry(const std::uint8_t* entry, std::size_t size, const CalculatorModel& model,
                      PictureFile& picture, std::size_t& used) {
  if (size < kEntryNameAt) return "it is too short for its variable header";
  const std::size_t headerLength = getU16(entry, kEntryHeaderLengthAt);
  const std::size_t nameLength = entry[kEntryNameLengthAt];
  const std::size_t nameField = model.fixedNameField ? model.nameField : nameLength;
  if (nameLength < 1 || nameLength > kLongestName ||
      headerLength != kEntryNameAt - kEntryDataLengthAt + nameField) {
    return "its variable header has a wrong length";
  }
  if (entry[kEntryTypeAt] != kPictureType) return "its variable is not a picture";
  const std::size_t repeatAt = kEntryDataLengthAt + headerLength;  // the repeated length
  if (repeatAt + 4 > size) return "it is too short for its variable header";
  const std::size_t dataLength = getU16(entry, kEntryDataLengthAt);
  if (getU16(entry, repeatAt) != dataLength || repeatAt + 2 + dataLength > size) {
    return "the lengths of its variable disagree with its size";
  }
  if (dataLength != kVariableDataLength || getU16(entry, repeatAt + 2) != kPictureBytes) {
    return "its picture is not 1008 bytes";
  }
  picture.picture = MonoMap();
  std::memcpy(picture.picture.pixels.data(), entry + repeatAt + 4, kPictureBytes);
  std::size_t shown = nameLength;
  while (shown > 0 && entry[kEntryNameAt + shown - 1] == ' ') --shown;
  std::memcpy(picture.variable, entry + kEntryNameAt, shown);
  picture.variable[shown] = '\0';
  used = repeatAt + 2 + dataLength;
  return nullptr;
}

// The checks every file of either kind starts with: signature, size, data length. Sets `model`
// to the layout its signature names; null when they pass.
const char* checkFile(const std::uint8_t* file, std::size_t size, std::size_t longest,
                      const char* tooLong, const CalculatorModel*& model) {
  model = modelOfSignature({file, size});
  if (model == nullptr) return "it has no TI-85 or TI-86 file signature";
  if (size < kDataStart + kEntryNameAt + kChecksumSize)
    return "it is too short to be a picture file";
  if (size > longest) return tooLong;
  if (getU16(file, kDataLengthAt) != size - kDataStart - kChecksumSize) {
    return "the length of its data section disagrees with its size";
  }
  return nullptr;
}

// The check of a file's last field, once all the others have passed.
const char* checksumProblem(const std::uint8_t* file, std::size_t size) {
  if (checksumOf(file, kDataStart, size - kChecksumSize) != getU16(file, size - kChecksumSize)) {
    return "its checksum is wrong";
  }
  return nullptr;
}

}  // namespace

std::vector<std::uint8_t> encodeTiPic(const MonoMap& picture, const char* name,
                                      const CalculatorModel& model) {
  return encodeTiGroup({&picture, 1}, {&name, 1}, model);
}

std::vector<std::uint8_t> encodeTiGroup(std::span<const MonoMap> pictures,
                                        std::span<const char* const> names,
                                        const CalculatorModel& model) {
  std::vector<std::uint8_t> out(model.signature, model.signature + kSignatureSize);  // 0
  out.reserve(groupFileSizeOf(model, pictures.size()));
  putHead(out);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    putEntry(out, pictures[i], names[i], model);  // 55 on
  }
  putTail(out);
  return out;
}

std::uint16_t storedChecksum(const std::vector<std::uint8_t>& file) {
  return getU16(file.data(), file.size() - kChecksumSize);
}

const char* readPictureFile(const std::uint8_t* file, std::size_t size, PictureFile& picture) {
  const CalculatorModel* model = nullptr;
  if (const char* problem =
          checkFile(file, size, kLongestPictureFile, "it is longer than a picture file", model)) {
    return problem;
  }
  const std::size_t section = size - kDataStart - kChecksumSize;
  std::size_t used = 0;
  if (const char* problem = readEntry(file + kDataStart, section, *model, picture, used)) {
    return problem;
  }
  if (used != section) return "the lengths of its variable disagree with its size";
  return checksumProblem(file, size);
}

const char* readPictureGroup(const std::uint8_t* file, std::size_t size,
                             std::vector<PictureFile>& pictures, std::size_t& failedEntry) {
  pictures.clear();
  failedEntry = 0;
  const CalculatorModel* model = nullptr;
  if (const char* problem =
          checkFile(file, size, kLongestGroupFile, "it is longer than a group file", model)) {
    return problem;
  }
  const std::size_t end = size - kChecksumSize;
  for (std::size_t at = kDataStart; at < end;) {
    PictureFile picture;
    std::size_t used = 0;
    if (const char* problem = readEntry(file + at, end - at, *model, picture, used)) {
      failedEntry = pictures.size() + 1;
      pictures.clear();
      return problem;
    }
    pictures.push_back(picture);
    at += used;
  }
  if (const char* problem = checksumProblem(file, size)) {
    pictures.clear();
    return problem;
  }
  return nullptr;
}

}  // namespace borvale
