#include "output/ti_pic.h"

#include <algorithm>
#include <cstring>

#include "output/byte_sum.h"
#include "output/colour_screen.h"
#include "output/little_endian.h"
#include "output/ti68k_pic.h"

namespace borvale {
namespace {

// What follows the old comment in the TI-85/86 files people already keep.
constexpr std::uint8_t kOldCommentTail[] = {0x00, 0x00, 0xAC, 0x26, 0x7B, 0x51, 0xB8, 0x9A};
static_assert((sizeof kZ80OldComment - 1) + sizeof kOldCommentTail == kCommentSize);
static_assert(sizeof kComment <= kCommentSize);

// The length of the variable header, the fields from the data length to the name.
constexpr std::uint16_t headerLengthOf(const CalculatorModel& model) {
  return static_cast<std::uint16_t>(entryRepeatAt(model) - kEntryDataLengthAt);
}
static_assert(headerLengthOf(kModels[1]) == 9 && headerLengthOf(kModels[2]) == 12);

// The name field of an entry: the name's own bytes, or the token of its PicN.
void putName(std::vector<std::uint8_t>& out, const char* name, const CalculatorModel& model) {
  const std::size_t field = model.nameField;
  if (model.naming == Naming::kPicVar) {
    out.push_back(0x60);
    out.push_back(picToken(name));
    out.insert(out.end(), field - 2, model.namePadding);
    return;
  }
  const std::size_t nameBytes = strnlen(name, field);
  if (model.statesNameLength) {
    // The TI-85 layout states its whole field, the TI-86 one the name's own length.
    out.push_back(static_cast<std::uint8_t>(model.fixedNameField ? nameBytes : field));
  }
  out.insert(out.end(), name, name + nameBytes);
  out.insert(out.end(), field - nameBytes, model.namePadding);
}

void putEntry(std::vector<std::uint8_t>& out, const MonoMap& picture, const char* name,
              const CalculatorModel& model, std::uint8_t ink) {
  const auto dataLength = static_cast<std::uint16_t>(variableDataLengthOf(model));
  putU16(out, headerLengthOf(model));
  putU16(out, dataLength);
  out.push_back(model.pictureType);
  putName(out, name, model);
  if (model.versionAndFlag) out.insert(out.end(), {model.entryVersion, model.entryFlag});
  putU16(out, dataLength);                                         // the data length again
  putU16(out, static_cast<std::uint16_t>(pictureBytesOf(model)));  // then the picture
  if (model.pictureFormat == PictureFormat::kBits) {
    out.insert(out.end(), picture.pixels.begin(), picture.pixels.end());
  } else {
    const std::size_t screenAt = out.size();
    out.resize(screenAt + kColourScreenBytes, 0);
    writeColourScreen(picture, ink, out.data() + screenAt);
  }
}

// The comment, then room for the length of the data section: what follows the signature.
void putHead(std::vector<std::uint8_t>& out, const CalculatorModel& model) {
  const std::size_t commentAt = out.size();
  out.insert(out.end(), model.comment, model.comment + std::strlen(model.comment));
  if (model.comment == kZ80OldComment) {
    out.insert(out.end(), std::begin(kOldCommentTail), std::end(kOldCommentTail));
  }
  out.resize(commentAt + kCommentSize, 0);
  putU16(out, 0);  // 53: the length of the data section, once it is known
}

// The data section's length, and the checksum over it.
void putTail(std::vector<std::uint8_t>& out) {
  const std::size_t length = out.size() - kDataStart;
  out[kDataLengthAt] = static_cast<std::uint8_t>(length);
  out[kDataLengthAt + 1] = static_cast<std::uint8_t>(length >> 8);
  putU16(out, byteSum(out.data() + kDataStart, length));
}

// The name of the entry at `entry` (whose name field is `field` bytes, `stated` of them the
// name's), as PictureFile keeps it.
void readName(const std::uint8_t* entry, std::size_t stated, const CalculatorModel& model,
              PictureFile& picture) {
  const std::uint8_t* name = entry + entryNameAt(model);
  if (model.naming == Naming::kPicVar) {
    picName(name[1], picture.variable);
    return;
  }
  std::size_t shown = stated;
  while (shown > 0 && (name[shown - 1] == ' ' || name[shown - 1] == '\0')) --shown;
  std::memcpy(picture.variable, name, shown);
  picture.variable[shown] = '\0';
}

// What is wrong with the name field of a kZ80 entry, or null; `stated` is the name's length.
const char* nameProblem(const std::uint8_t* entry, const CalculatorModel& model,
                        std::size_t& stated) {
  const std::size_t headerLength = getU16(entry, kEntryHeaderLengthAt);
  if (!model.statesNameLength) {
    // The TI-83 Plus layout may leave out its version and flag bytes: 11 bytes, not 13.
    const bool withoutVersion = model.versionAndFlag && headerLength + 2 == headerLengthOf(model);
    if (headerLength != headerLengthOf(model) && !withoutVersion) {
      return "its variable header has a wrong length";
    }
    const std::uint8_t* name = entry + entryNameAt(model);
    if (model.naming == Naming::kPicVar && (name[0] != 0x60 || name[1] > 9)) {
      return "its variable is not one of Pic1 to Pic0";
    }
    stated = model.nameField;
    return nullptr;
  }
  stated = entry[kEntryNameLengthAt];
  const std::size_t nameField = model.fixedNameField ? model.nameField : stated;
  if (stated < 1 || stated > kLongestName ||
      headerLength != kEntryNameAt - kEntryDataLengthAt + nameField) {
    return "its variable header has a wrong length";
  }
  return nullptr;
}

// The bytes of an entry that must be there before its header lengths can be checked.
constexpr std::size_t shortestHeaderOf(const CalculatorModel& model) {
  return model.statesNameLength ? kEntryNameAt : entryNameAt(model) + 2;
}

// One entry at `entry`, within the `size` bytes of the data section from there: what is wrong
// with it, or null, with the entry's picture in `picture` and its size in `used`.
const char* readEntry(const std::uint8_t* entry, std::size_t size,
                      const CalculatorModel& signatureModel, PictureFile& picture,
                      std::size_t& used, std::span<const CalculatorModel> models) {
  if (size < shortestHeaderOf(signatureModel)) return "it is too short for its variable header";
  const CalculatorModel& model =
      modelOfVariable(signatureModel, getU16(entry, kEntryDataLengthAt), models);
  std::size_t stated = 0;
  if (const char* problem = nameProblem(entry, model, stated)) return problem;
  if (entry[kEntryTypeAt] != model.pictureType) return "its variable is not a picture";
  const std::size_t repeatAt = kEntryDataLengthAt + getU16(entry, kEntryHeaderLengthAt);
  if (repeatAt + 4 > size) return "it is too short for its variable header";
  const std::size_t dataLength = getU16(entry, kEntryDataLengthAt);
  if (getU16(entry, repeatAt) != dataLength || repeatAt + 2 + dataLength > size) {
    return "the lengths of its variable disagree with its size";
  }
  if (dataLength != variableDataLengthOf(model) ||
      getU16(entry, repeatAt + 2) != pictureBytesOf(model)) {
    return model.pictureSizeProblem.text;
  }
  picture.picture = MonoMap(model.canvas);
  if (model.pictureFormat == PictureFormat::kBits) {
    copyPicture(entry + repeatAt + 4, picture.picture);
  } else {
    readColourScreen(entry + repeatAt + 4, picture.picture);
  }
  readName(entry, stated, model, picture);
  used = repeatAt + 2 + dataLength;
  return nullptr;
}

// The checks every kZ80 file of either kind starts with: size (at most `longest` bytes), data
// length; `size` is cut to the checksum's end when only zero bytes follow it.
const char* checkFile(const std::uint8_t* file, std::size_t& size, std::size_t longest,
                      const char* tooLong, const CalculatorModel& model) {
  if (size < kDataStart + shortestHeaderOf(model) + kChecksumSize) {
    return "it is too short to be a picture file";
  }
  if (size > longest) return tooLong;
  // Zero bytes after the checksum are padding, which some link programs leave: the file ends at
  // its checksum.
  const std::size_t stated = kDataStart + getU16(file, kDataLengthAt) + kChecksumSize;
  const bool padded = stated < size && std::all_of(file + stated, file + size,
                                                   [](std::uint8_t b) { return b == 0; });
  if (stated != size &&
      !(padded && stated >= kDataStart + shortestHeaderOf(model) + kChecksumSize)) {
    return "the length of its data section disagrees with its size";
  }
  size = stated;
  return nullptr;
}

// The check of a file's last field, once all the others have passed.
const char* checksumProblem(const std::uint8_t* file, std::size_t size) {
  if (byteSum(file + kDataStart, size - kDataStart - kChecksumSize) !=
      getU16(file, size - kChecksumSize)) {
    return "its checksum is wrong";
  }
  return nullptr;
}

// The longest kZ80 file of a row that is `model`'s or, for a one-bit picture, of any one-bit
// row: a one-bit file is held to the TI-86's sizes whatever its signature, a colour one to its
// own.
std::size_t longestZ80File(const CalculatorModel& model, bool group,
                           std::span<const CalculatorModel> models) {
  std::size_t longest = 0;
  for (const CalculatorModel& row : models) {
    const bool held =
        row.format == LinkFormat::kZ80 &&
        (row.pictureFormat == PictureFormat::kBits || row.signature == model.signature);
    if (!held) continue;
    longest = std::max(longest,
                       group ? groupFileSizeOf(row, mostGroupPicturesOf(row)) : picFileSizeOf(row));
  }
  return longest;
}

constexpr char kNoSignature[] = "it has no TI calculator file signature";

}  // namespace

bool isPicName(const char* name) {
  return (name[0] == 'p' || name[0] == 'P') && (name[1] == 'i' || name[1] == 'I') &&
         (name[2] == 'c' || name[2] == 'C') && name[3] >= '0' && name[3] <= '9' && name[4] == '\0';
}

std::uint8_t picToken(const char* name) {
  if (!isPicName(name)) return 0;
  return static_cast<std::uint8_t>((name[3] - '0' + 9) % 10);  // Pic1 is 0, Pic0 is 9
}

void picName(std::uint8_t token, char (&name)[kLongestName + 1]) {
  std::memcpy(name, "Pic", 3);
  name[3] = static_cast<char>('0' + (token + 1) % 10);
  name[4] = '\0';
}

const CalculatorModel& modelOfVariable(const CalculatorModel& model, std::size_t dataLength,
                                       std::span<const CalculatorModel> models) {
  for (const CalculatorModel& row : models) {
    if (row.signature == model.signature && variableDataLengthOf(row) == dataLength) return row;
  }
  return model;
}

void copyPicture(const std::uint8_t* bytes, MonoMap& picture) {
  std::memcpy(picture.pixels.data(), bytes, picture.pixels.size());
  const std::int32_t lastBits = picture.width() - 8 * (picture.bytesPerRow() - 1);
  const auto kept = static_cast<std::uint8_t>(0xFF00u >> lastBits);
  for (std::int32_t row = 0; row < picture.height(); ++row) {
    picture.pixels[static_cast<std::size_t>((row + 1) * picture.bytesPerRow() - 1)] &= kept;
  }
}

std::vector<std::uint8_t> encodeTiPic(const MonoMap& picture, const char* name,
                                      const CalculatorModel& model, std::uint8_t ink) {
  if (model.format == LinkFormat::k68k) return encode68kFile(picture, name, model);
  return encodeTiGroup({&picture, 1}, {&name, 1}, model, ink);
}

std::vector<std::uint8_t> encodeTiGroup(std::span<const MonoMap> pictures,
                                        std::span<const char* const> names,
                                        const CalculatorModel& model, std::uint8_t ink) {
  if (model.format == LinkFormat::k68k) return encode68kGroup(pictures, names, model);
  std::vector<std::uint8_t> out;
  out.reserve(groupFileSizeOf(model, pictures.size()));
  out.insert(out.end(), model.signature.begin(), model.signature.end());  // 0
  putHead(out, model);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    putEntry(out, pictures[i], names[i], model, ink);  // 55 on
  }
  putTail(out);
  return out;
}

std::uint16_t storedChecksum(const std::vector<std::uint8_t>& file) {
  return getU16(file.data(), file.size() - kChecksumSize);
}

const char* readPictureFile(const std::uint8_t* file, std::size_t size, PictureFile& picture,
                            std::span<const CalculatorModel> models) {
  const CalculatorModel* model = modelOfSignature({file, size}, models);
  if (model == nullptr) return kNoSignature;
  if (model->format == LinkFormat::k68k) return read68kFile(file, size, *model, picture);
  if (const char* problem = checkFile(file, size, longestZ80File(*model, false, models),
                                      "it is longer than a picture file", *model)) {
    return problem;
  }
  const std::size_t section = size - kDataStart - kChecksumSize;
  std::size_t used = 0;
  if (const char* problem = readEntry(file + kDataStart, section, *model, picture, used, models)) {
    return problem;
  }
  if (used != section) return "the lengths of its variable disagree with its size";
  return checksumProblem(file, size);
}

const char* readPictureGroup(const std::uint8_t* file, std::size_t size,
                             std::vector<PictureFile>& pictures, std::size_t& failedEntry,
                             std::span<const CalculatorModel> models) {
  pictures.clear();
  failedEntry = 0;
  const CalculatorModel* model = modelOfSignature({file, size}, models);
  if (model == nullptr) return kNoSignature;
  if (model->format == LinkFormat::k68k) {
    return read68kGroup(file, size, *model, pictures, failedEntry);
  }
  if (const char* problem = checkFile(file, size, longestZ80File(*model, true, models),
                                      "it is longer than a group file", *model)) {
    return problem;
  }
  const std::size_t end = size - kChecksumSize;
  for (std::size_t at = kDataStart; at < end;) {
    PictureFile picture;
    std::size_t used = 0;
    if (const char* problem = readEntry(file + at, end - at, *model, picture, used, models)) {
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
