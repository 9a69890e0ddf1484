/*
 * Writes and reads the link files of the TI-89 and TI-92 family, single pictures and groups alike.
 * Both writers go through encode, which lays down header, table and sections in one forward pass,
 * so the offsets and the file size are computed before the sections exist. The readers go the
 * other way: checkTable bounds the table, then an entry's offset is compared with the position its
 * section must have, and readSection checks and copies one picture. A reader returns null on
 * success, otherwise the message of the first check that failed, so the order of the checks
 * decides what the user is told.
 */
#include "output/ti68k_pic.h"

#include <cstring>

#include "output/byte_sum.h"
#include "output/little_endian.h"
#include "output/ti_pic.h"

namespace borvale {
namespace {

constexpr char kFolder[] = "main";
constexpr std::size_t kFolderField = 8;
constexpr std::size_t kCommentField = 40;
constexpr std::size_t kCountAt = k68kHeaderSize - 2;  // 58
constexpr std::uint8_t kTableEndMark[] = {0xA5, 0x5A};
// sizeof counts the terminator too, so at least one zero byte follows the text in its field.
static_assert(sizeof kComment <= kCommentField);

// Table entry offsets.
constexpr std::size_t kOffsetAt = 0;
constexpr std::size_t kNameAt = 4;
constexpr std::size_t kTypeAt = 12;
constexpr std::size_t kFolderCountAt = 14;  // a folder's: the variables it holds

// Where the first section starts after a table of `entries` entries.
constexpr std::size_t sectionsStart(std::size_t entries) {
  // One entry gives 60 + 16 + 6 = 82; a folder and three pictures give 60 + 64 + 6 = 130.
  return k68kHeaderSize + entries * k68kTableEntrySize + k68kTableEnd;
}

// `text` up to `field` bytes, padded with zero bytes to `field`.
void putField(std::vector<std::uint8_t>& out, const char* text, std::size_t field) {
  // strnlen stops at the field's end: a longer text is cut, and one that fills the field is stored
  // without a terminator.
  const std::size_t length = strnlen(text, field);
  out.insert(out.end(), text, text + length);
  out.insert(out.end(), field - length, 0);
}

// The fields must add up to k68kTableEntrySize, 4 + 8 + 1 + 1 + 2 = 16 bytes, or the offsets from
// sectionsStart would miss their sections.
void putTableEntry(std::vector<std::uint8_t>& out, std::size_t offset, const char* name,
                   std::uint8_t type, std::uint16_t count) {
  putU32(out, static_cast<std::uint32_t>(offset));
  putField(out, name, kLongestName);
  out.push_back(type);
  out.push_back(0);  // the attribute: none
  putU16(out, count);
}

void putSection(std::vector<std::uint8_t>& out, const MonoMap& picture) {
  out.insert(out.end(), 4, 0);
  // Taken after the four zero bytes, because the checksum covers the variable alone, from its
  // length to its tag.
  const std::size_t variableAt = out.size();
  // The length counts height, width, pixels and tag but not itself: 4 + 1540 + 1 = 1545 on the
  // TI-89.
  putU16BigEndian(out, static_cast<std::uint16_t>(4 + picture.pixels.size() + 1));
  putU16BigEndian(out, static_cast<std::uint16_t>(picture.height()));
  putU16BigEndian(out, static_cast<std::uint16_t>(picture.width()));
  out.insert(out.end(), picture.pixels.begin(), picture.pixels.end());
  out.push_back(kPictureTag);
  // The checksum lies outside the variable, so it is little-endian like the file's own numbers.
  putU16(out, byteSum(out.data() + variableAt, out.size() - variableAt));
}

// A picture file (no folder entry) or a group file (the folder first).
std::vector<std::uint8_t> encode(std::span<const MonoMap> pictures,
                                 std::span<const char* const> names, const CalculatorModel& model,
                                 bool group) {
  const std::size_t entries = pictures.size() + (group ? 1 : 0);
  // Needed before anything is written, since the table's end states it ahead of the sections. It
  // holds only if the pictures have the model's canvas, as putSection writes whatever size a
  // picture has.
  const std::size_t size = group ? groupFileSizeOf(model, pictures.size()) : picFileSizeOf(model);
  std::vector<std::uint8_t> out;
  out.reserve(size);
  out.insert(out.end(), model.signature.begin(), model.signature.end());
  putField(out, kFolder, kFolderField);
  putField(out, model.comment, kCommentField);
  putU16(out, static_cast<std::uint16_t>(entries));
  const std::size_t first = sectionsStart(entries);
  if (group) {
    // The folder has no section; its offset is that of the first picture's, the same value the
    // next entry gets.
    putTableEntry(out, first, kFolder, kFolderType, static_cast<std::uint16_t>(pictures.size()));
  }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Sections are equally long, so the offsets follow from the index: three TI-89 pictures start
    // at 130, 1683 and 3236. `names` needs an element for each picture.
    putTableEntry(out, first + i * entrySizeOf(model), names[i], model.pictureType, 0);
  }
  putU32(out, static_cast<std::uint32_t>(size));
  out.insert(out.end(), std::begin(kTableEndMark), std::end(kTableEndMark));
  for (const MonoMap& picture : pictures) putSection(out, picture);
  return out;
}

// The section at `at`, within the file's `size` bytes: what is wrong with it, or null, with its
// pixels in `picture` and its size in `used`.
const char* readSection(const std::uint8_t* file, std::size_t size, std::size_t at,
                        const CalculatorModel& model, PictureFile& picture, std::size_t& used) {
  // The length word must lie within the file before it can be read; the length then bounds the
  // rest.
  if (at + 4 + 2 > size) return "the lengths of its variable disagree with its size";
  const std::size_t variableAt = at + 4;
  const std::size_t length = getU16BigEndian(file, variableAt);
  if (variableAt + 2 + length + kChecksumSize > size) {
    return "the lengths of its variable disagree with its size";
  }
  // variableDataLengthOf includes the length word, hence the 2 taken off. The length is compared
  // first, so height, width and tag are read only from a variable long enough to have them.
  if (length != variableDataLengthOf(model) - 2 ||
      getU16BigEndian(file, variableAt + 2) != model.canvas.height ||
      getU16BigEndian(file, variableAt + 4) != model.canvas.width) {
    return model.pictureSizeProblem.text;
  }
  if (file[variableAt + 2 + length - 1] != kPictureTag) return "its variable is not a picture";
  const std::size_t checksumAt = variableAt + 2 + length;
  // Checked after size and tag, so a wrong field is reported as itself and not as a bad checksum.
  if (byteSum(file + variableAt, 2 + length) != getU16(file, checksumAt)) {
    return "its checksum is wrong";
  }
  picture.picture = MonoMap(model.canvas);
  // The pixels follow length, height and width, 6 bytes in. copyPicture also clears the unused
  // bits at the end of each row.
  copyPicture(file + variableAt + 6, picture.picture);
  used = checksumAt + kChecksumSize - at;
  return nullptr;
}

// The name of the table entry at `entry`, as PictureFile keeps it; false when it is empty.
bool readName(const std::uint8_t* entry, PictureFile& picture) {
  // A name of 8 characters has no terminator in the file, so the search stops at the field's end
  // and the terminator is added to the copy.
  const std::size_t length = strnlen(reinterpret_cast<const char*>(entry + kNameAt), kLongestName);
  std::memcpy(picture.variable, entry + kNameAt, length);
  picture.variable[length] = '\0';
  return length > 0;
}

// A folder name the calculator takes: a letter, then letters, digits and '_'.
bool folderNameIsGood(const char* name) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  // An empty name fails here too, its first character being the terminator.
  if (!isLetter(name[0])) return false;
  for (const char* c = name + 1; *c != '\0'; ++c) {
    if (!isLetter(*c) && !(*c >= '0' && *c <= '9') && *c != '_') return false;
  }
  return true;
}

// The checks of the header and the table's end, for a file of `entries` entries.
const char* checkTable(const std::uint8_t* file, std::size_t size, std::size_t entries) {
  // The whole table must fit before its end or an entry is read; callers therefore run this before
  // they look at entries.
  const std::size_t end = sectionsStart(entries);
  if (end > size) return "it is too short for its table of variables";
  if (getU32(file, end - k68kTableEnd) != size) return "the size it states disagrees with its size";
  if (std::memcmp(file + end - 2, kTableEndMark, 2) != 0)
    return "its table of variables has no end";
  return nullptr;
}

}  // namespace

std::vector<std::uint8_t> encode68kFile(const MonoMap& picture, const char* name,
                                        const CalculatorModel& model) {
  return encode({&picture, 1}, {&name, 1}, model, false);
}

std::vector<std::uint8_t> encode68kGroup(std::span<const MonoMap> pictures,
                                         std::span<const char* const> names,
                                         const CalculatorModel& model) {
  return encode(pictures, names, model, true);
}

const char* read68kFile(const std::uint8_t* file, std::size_t size, const CalculatorModel& model,
                        PictureFile& picture) {
  // Also guarantees that the count at 58 can be read.
  if (size < sectionsStart(1)) return "it is too short to be a picture file";
  if (size > picFileSizeOf(model)) return "it is longer than a picture file";
  if (getU16(file, kCountAt) != 1) return "it does not hold one variable";
  if (const char* problem = checkTable(file, size, 1)) return problem;
  const std::uint8_t* entry = file + k68kHeaderSize;
  if (entry[kTypeAt] != model.pictureType) return "its variable is not a picture";
  // Writes the name into `picture` before the remaining checks, so after a failure `picture` may
  // be partly filled.
  if (!readName(entry, picture)) return "its variable has no name";
  if (getU32(entry, kOffsetAt) != sectionsStart(1)) {
    return "the lengths of its variable disagree with its size";
  }
  std::size_t used = 0;
  if (const char* problem = readSection(file, size, sectionsStart(1), model, picture, used)) {
    return problem;
  }
  if (sectionsStart(1) + used != size) return "the lengths of its variable disagree with its size";
  return nullptr;
}

const char* read68kGroup(const std::uint8_t* file, std::size_t size, const CalculatorModel& model,
                         std::vector<PictureFile>& pictures, std::size_t& failedEntry) {
  pictures.clear();
  failedEntry = 0;
  if (size < sectionsStart(1)) return "it is too short to be a picture file";
  // The limit is the size of 99 pictures with one folder entry.
  if (size > groupFileSizeOf(model, kMost68kGroupPictures)) return "it is longer than a group file";
  const std::size_t entries = getU16(file, kCountAt);
  if (entries == 0) return "it does not hold one variable";
  if (const char* problem = checkTable(file, size, entries)) return problem;
  // The sections follow one another in the order of the table's variables; a folder entry
  // groups the variables after it and has no section of its own.
  std::size_t at = sectionsStart(entries);
  const auto fail = [&](const char* problem) {
    // Counts pictures from 1 and leaves folders out, so it must be taken before the list is
    // cleared.
    failedEntry = pictures.size() + 1;
    pictures.clear();
    return problem;
  };
  const auto entryAt = [&](std::size_t i) {
    return file + k68kHeaderSize + i * k68kTableEntrySize;
  };
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint8_t* entry = entryAt(i);
    if (entry[kTypeAt] == kFolderType) {
      // A folder: a name the calculator takes, the section of the variable after it, and as many
      // variables as follow it up to the next folder.
      std::size_t held = 0;
      while (i + 1 + held < entries && entryAt(i + 1 + held)[kTypeAt] != kFolderType) ++held;
      PictureFile folder;
      const bool named = readName(entry, folder) && folderNameIsGood(folder.variable);
      // The checks run in the order name, count, offset. A folder that holds nothing has no
      // section to point at, so its offset is not compared.
      const char* problem = !named ? "its folder has no name the calculator takes"
                            : getU16(entry, kFolderCountAt) != held
                                ? "its folder holds a wrong number of variables"
                            : held > 0 && getU32(entry, kOffsetAt) != at
                                ? "its folder's offset disagrees with its variables"
                                : nullptr;
      // Returns without `fail`: the fault is no picture's, so failedEntry stays 0.
      if (problem != nullptr) {
        pictures.clear();
        return problem;
      }
      continue;
    }
    PictureFile picture;
    if (entry[kTypeAt] != model.pictureType) return fail("its variable is not a picture");
    if (!readName(entry, picture)) return fail("its variable has no name");
    // `at` is where the previous section ended, so gaps, overlaps and sections out of table order
    // are refused.
    if (getU32(entry, kOffsetAt) != at) {
      return fail("the lengths of its variable disagree with its size");
    }
    std::size_t used = 0;
    if (const char* problem = readSection(file, size, at, model, picture, used)) {
      return fail(problem);
    }
    pictures.push_back(picture);
    at += used;
  }
  // Reached when the table has folder entries only.
  if (pictures.empty()) return "it does not hold one variable";
  // Bytes left after the last section belong to no entry, so the pictures already read are dropped
  // as well.
  if (at != size) {
    pictures.clear();
    return "the lengths of its variables disagree with its size";
  }
  return nullptr;
}

}  // namespace borvale
