/*
 * Tests the TI-89 and TI-92 files from both sides: the bytes the encoders write, and the message
 * the readers give for a damaged file. Most tests encode a small picture, then compare fixed
 * offsets or change one byte and read the result back. Reading goes through readPictureFile and
 * readPictureGroup, so the choice of reader by signature is exercised too. The offsets are written
 * out as numbers, which keeps them independent of the constants the encoder uses.
 */
#include "output/ti68k_pic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "output/little_endian.h"
#include "output/ti_pic.h"

namespace borvale {
namespace {

const CalculatorModel& kTi89 = *findModel("89");
const CalculatorModel& kTi92 = *findModel("92p");

// Sets the first and the last pixel, so a wrong bit order, row length or row count moves a byte
// that the tests look at.
MonoMap cornersOf(const CalculatorModel& model) {
  MonoMap map(model.canvas);
  map.plot(0, 0);
  map.plot(model.canvas.width - 1, model.canvas.height - 1);
  return map;
}

// Built from a range and not from a C string, so zero bytes are kept and substr can cut out whole
// fields.
std::string bytesOf(const std::vector<std::uint8_t>& file) { return {file.begin(), file.end()}; }

// The TI-89/92 files field by field: the header with the folder, the table of one entry, the
// file's size and A5 5A, then the section: four zero bytes, the big-endian variable and its
// checksum.
TEST(Ti68kPic, TheFilesFieldByField) {
  // The strings carry explicit lengths because they contain zero bytes. For the TI-89, 0x52 is the
  // section's offset 82, 0x0663 the file size 1635 and 0x0609 the length 4 + 20 * 77 + 1 = 1545.
  // The checksum adds the six bytes of length, height and width (251), the pixel bytes 0x80 and
  // 0x02 (130) and the tag (223): 604, or 0x025C.
  const struct {
    const CalculatorModel& model;
    std::string table;     // the entry, the file size and A5 5A
    std::string variable;  // its length, height and width
    std::size_t rowBytes;
    std::uint16_t checksum;
  } cases[] = {
      {kTi89, std::string("\x52\0\0\0formula\0\x10\0\0\0\x63\x06\0\0\xA5\x5A", 22),
       std::string("\x06\x09\x00\x4D\x00\x9F", 6), 20, 0x025C},
      {kTi92, std::string("\x52\0\0\0formula\0\x10\0\0\0\x71\x0C\0\0\xA5\x5A", 22),
       std::string("\x0C\x17\x00\x67\x00\xEF", 6), 30, 0x02DA},
  };
  for (const auto& c : cases) {
    const std::string file = bytesOf(encode68kFile(cornersOf(c.model), "formula", c.model));
    const std::size_t pixels = c.rowBytes * static_cast<std::size_t>(c.model.canvas.height);
    // Stops the test on a wrong size, since the offsets below count on it.
    ASSERT_EQ(file.size(), 60 + 22 + 4 + 6 + pixels + 1 + 2) << c.model.calculator;
    EXPECT_EQ(file.substr(0, 10), c.model.signature);
    EXPECT_EQ(file.substr(10, 8), std::string("main\0\0\0\0", 8));
    // The text has 31 characters, so 9 zero bytes fill the field of 40.
    EXPECT_EQ(file.substr(18, 40),
              std::string("Picture file written by borvale") + std::string(9, '\0'));
    EXPECT_EQ(file.substr(58, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(file.substr(60, 22), c.table) << c.model.calculator;
    EXPECT_EQ(file.substr(82, 4), std::string(4, '\0'));
    EXPECT_EQ(file.substr(86, 6), c.variable) << c.model.calculator;
    EXPECT_EQ(static_cast<std::uint8_t>(file[92]), 0x80);  // (0, 0)
    // The last pixel: the last column is the one before the row's unused last bit.
    EXPECT_EQ(static_cast<std::uint8_t>(file[92 + pixels - 1]), 0x02);
    EXPECT_EQ(static_cast<std::uint8_t>(file[92 + pixels]), kPictureTag);
    EXPECT_EQ(getU16(reinterpret_cast<const std::uint8_t*>(file.data()), file.size() - 2),
              c.checksum);
  }
}

// A group: the folder's entry first, then each picture's, their sections one after another.
TEST(Ti68kPic, AGroupHasTheFolderFirst) {
  // The blank picture in the middle differs from its neighbours, so sections read in the wrong
  // place would show.
  const MonoMap pictures[] = {cornersOf(kTi89), MonoMap(kTi89.canvas), cornersOf(kTi89)};
  const char* names[] = {"page1", "page2", "page3"};
  const std::vector<std::uint8_t> group = encode68kGroup(pictures, names, kTi89);
  ASSERT_EQ(group.size(), groupFileSizeOf(kTi89, 3));
  // A section is 4 zero bytes, a variable of 2 + 4 + 1540 + 1 = 1547 bytes and a checksum of 2,
  // which makes 1553.
  ASSERT_EQ(group.size(), 60 + 4 * 16 + 6 + 3 * (4 + 1547 + 2));
  const std::string file = bytesOf(group);
  EXPECT_EQ(file.substr(58, 2), std::string("\x04\x00", 2));
  const std::size_t first = 60 + 4 * 16 + 6;
  EXPECT_EQ(getU32(group.data(), 60), first);
  // Name, type 0x1F, attribute 0 and the little-endian count of the three pictures, without the
  // folder entry itself.
  EXPECT_EQ(file.substr(64, 12), std::string("main\0\0\0\0\x1F\0\x03\0", 12));
  for (std::size_t i = 0; i < 3; ++i) {
    // The pictures' entries start at 76, after the folder's 16 bytes; name and type lie 4 and 12
    // bytes into an entry.
    EXPECT_EQ(getU32(group.data(), 76 + 16 * i), first + i * 1553);
    EXPECT_EQ(file.substr(80 + 16 * i, 8), std::string(names[i]) + std::string(3, '\0'));
    EXPECT_EQ(group[88 + 16 * i], 0x10);
  }
  EXPECT_EQ(getU32(group.data(), 124), group.size());
  std::vector<PictureFile> read;
  // Starts at a value the reader must overwrite, so the 0 expected below proves it was set.
  std::size_t failedEntry = 9;
  ASSERT_EQ(readPictureGroup(group.data(), group.size(), read, failedEntry), nullptr);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(failedEntry, 0u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read[i].picture.pixels, pictures[i].pixels);
    EXPECT_STREQ(read[i].variable, names[i]);
  }
}

// Every field the reader checks, broken one at a time.
TEST(Ti68kPic, TheReaderRefusesEveryBrokenField) {
  const std::vector<std::uint8_t> good = encode68kFile(cornersOf(kTi89), "notes", kTi89);
  PictureFile read;
  // The unchanged file has to read first, or the refusals below would prove nothing.
  ASSERT_EQ(readPictureFile(good.data(), good.size(), read), nullptr);
  EXPECT_EQ(read.picture.pixels, cornersOf(kTi89).pixels);
  EXPECT_STREQ(read.variable, "notes");
  // Each message also pins the order of the checks. A new height or tag breaks the checksum too,
  // yet its own message must come first. The length 0x060A asks for one byte more than the file
  // has, so it fails on the bounds before the picture's size is compared.
  const struct {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    const char* problem;
  } cases[] = {
      {"two entries", 58, 0x02, "it does not hold one variable"},
      {"no name", 64, 0x00, "its variable has no name"},
      {"a folder", 72, 0x1F, "its variable is not a picture"},
      {"offset", 60, 0x53, "the lengths of its variable disagree with its size"},
      {"file size", 76, 0x64, "the size it states disagrees with its size"},
      {"end mark", 80, 0xA6, "its table of variables has no end"},
      {"end mark's second byte", 81, 0x00, "its table of variables has no end"},
      {"length", 87, 0x0A, "the lengths of its variable disagree with its size"},
      {"height", 89, 0x4E, "its picture is not 159 x 77 pixels"},
      {"width", 91, 0xA0, "its picture is not 159 x 77 pixels"},
      {"tag", 92 + 1540, 0xDE, "its variable is not a picture"},
      {"checksum", 92 + 1541, 0x00, "its checksum is wrong"},
      {"a pixel", 100, 0x01, "its checksum is wrong"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> file = good;
    // A value equal to the one already there would leave the file intact and test nothing.
    ASSERT_NE(file[c.at], c.value) << c.what;
    file[c.at] = c.value;
    EXPECT_STREQ(readPictureFile(file.data(), file.size(), read), c.problem) << c.what;
  }
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  // The limit on the size is checked before the size the file states, hence this message.
  EXPECT_STREQ(readPictureFile(longer.data(), longer.size(), read),
               "it is longer than a picture file");
  // 10 bytes hold the signature alone, 81 is one short of the first section's start, and the last
  // size lacks only the final byte.
  for (std::size_t size : {std::size_t{10}, std::size_t{81}, good.size() - 1}) {
    EXPECT_NE(readPictureFile(good.data(), size, read), nullptr) << size;
  }
  // A TI-92 file is 239 x 103; one with a TI-89's picture under its signature is refused.
  std::vector<std::uint8_t> mixed = good;
  // Size, count, type and offset still pass under the new signature; the variable's length is the
  // first thing to disagree.
  std::copy(kTi92.signature.begin(), kTi92.signature.end(), mixed.begin());
  EXPECT_STREQ(readPictureFile(mixed.data(), mixed.size(), read),
               "its picture is not 239 x 103 pixels");
}

// The damage is in the second picture, so the first has already been read when the error is found
// and must not be left in the result.
TEST(Ti68kPic, AGroupsBrokenEntryIsNamed) {
  const MonoMap pictures[] = {cornersOf(kTi92), cornersOf(kTi92)};
  const char* names[] = {"a", "b"};
  std::vector<std::uint8_t> group = encode68kGroup(pictures, names, kTi92);
  group[group.size() - 1] ^= 1;  // the second picture's checksum
  std::vector<PictureFile> read;
  std::size_t failedEntry = 0;
  EXPECT_STREQ(readPictureGroup(group.data(), group.size(), read, failedEntry),
               "its checksum is wrong");
  // Pictures are counted, not table entries: with the folder in front, the second picture is the
  // table's third entry.
  EXPECT_EQ(failedEntry, 2u);
  EXPECT_TRUE(read.empty());
  group.push_back(0);
  // The checksum is still wrong, but the stated size is compared before any section is read.
  EXPECT_STREQ(readPictureGroup(group.data(), group.size(), read, failedEntry),
               "the size it states disagrees with its size");
}

// A group file of one picture and no folder entry, as a picture file is, reads as one picture.
TEST(Ti68kPic, AGroupOfOnePictureWithoutAFolderReads) {
  const std::vector<std::uint8_t> file = encode68kFile(cornersOf(kTi89), "one", kTi89);
  std::vector<PictureFile> pictures;
  std::size_t failedEntry = 0;
  // The first entry is a picture, so the reader skips the folder checks and expects its section at
  // 82.
  ASSERT_EQ(readPictureGroup(file.data(), file.size(), pictures, failedEntry), nullptr);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].picture.pixels, cornersOf(kTi89).pixels);
  EXPECT_STREQ(pictures[0].variable, "one");
}

// The folder entry of a group is checked as libtifiles checks it: a name the calculator takes,
// as many variables as follow it, and the offset of the first one's section.
TEST(Ti68kPic, AGroupsFolderEntryIsChecked) {
  const MonoMap pictures[] = {cornersOf(kTi89), cornersOf(kTi89)};
  const char* const names[] = {"one", "two"};
  const std::vector<std::uint8_t> good = encode68kGroup(pictures, names, kTi89);
  std::vector<PictureFile> read;
  std::size_t failedEntry = 0;
  ASSERT_EQ(readPictureGroup(good.data(), good.size(), read, failedEntry), nullptr);
  ASSERT_EQ(read.size(), 2u);
  constexpr std::size_t kFolder = 60;  // the first table entry
  // The intact offset is 60 + 3 * 16 + 6 = 114 and the intact count 2. The name cases replace the
  // first letter of "main" with a control character, the terminator and a digit.
  const struct {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    const char* problem;
  } cases[] = {
      {"its offset", kFolder + 0, 0x50, "its folder's offset disagrees with its variables"},
      {"its count", kFolder + 14, 7, "its folder holds a wrong number of variables"},
      {"no count", kFolder + 14, 0, "its folder holds a wrong number of variables"},
      {"its name", kFolder + 4, 0x01, "its folder has no name the calculator takes"},
      {"no name", kFolder + 4, 0x00, "its folder has no name the calculator takes"},
      {"a name of a digit first", kFolder + 4, '1', "its folder has no name the calculator takes"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> file = good;
    ASSERT_NE(file[c.at], c.value) << c.what;
    file[c.at] = c.value;
    EXPECT_STREQ(readPictureGroup(file.data(), file.size(), read, failedEntry), c.problem)
        << c.what;
    // `read` holds two pictures from the good file before the first case, so this shows that a
    // folder's failure clears earlier results.
    EXPECT_TRUE(read.empty()) << c.what;
  }
}

}  // namespace
}  // namespace borvale
