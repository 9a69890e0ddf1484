#include "output/ti_pic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "output/little_endian.h"
#include "support.h"

namespace borvale {
namespace {

// Dereferenced as the program starts, so findModel has to know "86". Calls that pass no model get
// kDefaultModel, the TI-85 layout.
const CalculatorModel& kTi86 = *findModel("86");

// Encodes in the TI-85 layout and checks the size on the way: 55 header bytes, an entry of 1023
// and 2 checksum bytes make 1080. The expectation does not stop the test, so the file is returned
// even when the size is wrong.
std::vector<std::uint8_t> encode(const MonoMap& map, const char* name) {
  const std::vector<std::uint8_t> file = encodeTiPic(map, name);
  EXPECT_EQ(file.size(), 1080u);
  return file;
}

// With no pixel set, the checksum comes from the entry's header fields alone, which makes 764 plus
// the five name bytes the base for the sums in the tests below.
TEST(TiPic, HeaderOfABlankCanvas) {
  const MonoMap map;
  const std::vector<std::uint8_t> file = encode(map, "pic00000.86i");
  // The picture starts at 70: the data section at 55, then 15 bytes of entry fields (2 + 2 + 1 + 1
  // + 5 + 2 + 2).
  const std::string head(file.begin(), file.begin() + 70);
  // The pieces that hold zero bytes are built with explicit lengths, because a string made from a
  // plain literal would end at the first zero.
  const std::string expected =
      std::string("**TI85**\x1A\x0C\0", 11) + "Picture File written by ZERVIK 2.0" +
      std::string("\0\0\xAC\x26\x7B\x51\xB8\x9A", 8) +
      std::string("\xFF\x03\x09\x00\xF2\x03\x11\x05", 8) + "pic00" + "\xF2\x03\xF0\x03";
  EXPECT_EQ(head, expected);
  // An assertion rather than an expectation, so that a misplaced picture gives one failure and not
  // up to 1008.
  for (std::size_t i = 70; i < 1078; ++i) ASSERT_EQ(file[i], 0) << i;
  EXPECT_EQ(file[1078], 0x98);  // 764 + 'p' 'i' 'c' '0' '0' = 0x0498
  EXPECT_EQ(file[1079], 0x04);
  EXPECT_EQ(storedChecksum(file), 0x0498);
}

TEST(TiPic, CornerPixelsAndAFullCanvas) {
  MonoMap topLeft;
  topLeft.plot(0, 0);
  std::vector<std::uint8_t> file = encode(topLeft, "pic00000.86i");
  // The leftmost pixel is the top bit of its byte, so this one pixel adds 0x80 to the blank sum:
  // 0x0498 + 0x80 = 0x0518.
  EXPECT_EQ(file[70], 0x80);
  EXPECT_EQ(storedChecksum(file), 0x0518);

  MonoMap bottomRight;
  bottomRight.plot(127, 62);
  file = encode(bottomRight, "pic00000.86i");
  // Pixel (127, 62) is the lowest bit of the last picture byte, at 70 + 1008 - 1 = 1077.
  EXPECT_EQ(file[1077], 0x01);
  EXPECT_EQ(file[1076], 0x00);
  EXPECT_EQ(storedChecksum(file), 0x0498 + 1);

  MonoMap full;
  std::memset(full.pixels.data(), 0xFF, kPixelBytes);
  file = encode(full, "pic00000.86i");
  // 1008 bytes of 0xFF add 257040 to the blank 1176, and 258216 - 3 * 65536 = 61608, which is
  // 0xF0A8.
  EXPECT_EQ(storedChecksum(file), 0xF0A8);  // 258216 wraps in 16 bits
  // The lengths never follow the picture.
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + kDataLengthAt,
                                      file.begin() + kDataStart + kEntryTypeAt),
            (std::vector<std::uint8_t>{0xFF, 0x03, 0x09, 0x00, 0xF2, 0x03}));
}

TEST(TiPic, VariableNameIsTheFirstFiveBytesAsTheyStand) {
  // The encoder does not parse the name: it takes bytes up to the fifth, so a slash goes in like a
  // letter and an extension is left out only because it comes later. The case with 0x80 and 0xFF
  // shows that bytes above 0x7F are summed as 128 and 255, not as negative characters.
  const MonoMap map;
  const struct {
    const char* fileName;
    const char* variable;
    int checksum;
  } cases[] = {
      {"ab00000.86i", "ab000", 764 + 'a' + 'b' + 3 * '0'},
      {"abcde.86i", "abcde", 764 + 'a' + 'b' + 'c' + 'd' + 'e'},
      {"abcdefgh.86i", "abcde", 764 + 'a' + 'b' + 'c' + 'd' + 'e'},
      {"out/p.86i", "out/p", 764 + 'o' + 'u' + 't' + '/' + 'p'},
      {"\x80\xFFXyz.86i", "\x80\xFFXyz", 764 + 0x80 + 0xFF + 'X' + 'y' + 'z'},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> file = encode(map, c.fileName);
    const auto name = file.begin() + kDataStart + kEntryNameAt;
    EXPECT_EQ(std::string(name, name + kDefaultModel.nameField), c.variable);
    EXPECT_EQ(storedChecksum(file), c.checksum) << c.fileName;
  }
}

// The TI-86 layout field by field: the signature, a variable header of 12 bytes with the
// name's own length and the name padded with spaces to eight, 1083 bytes in all.
TEST(TiPic, Ti86LayoutFieldByField) {
  // Setting the two opposite corners makes the first and the last picture byte non-zero, so the
  // comparison of the pixels below would notice a picture shifted by even one byte.
  MonoMap map;
  map.plot(0, 0);
  map.plot(127, 62);
  const struct {
    const char* name;
    std::string field;  // the eight name bytes
    int length;         // the name length stated
  } cases[] = {
      {"a", "a       ", 1},
      {"notes", "notes   ", 5},
      {"formulas", "formulas", 8},
      {"formulas2", "formulas", 8},  // only eight count
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> file = encodeTiPic(map, c.name, kTi86);
    // Stops the test on a wrong size, since the checks below read at fixed offsets through a raw
    // pointer.
    ASSERT_EQ(file.size(), 1083u) << c.name;
    const std::uint8_t* entry = file.data() + kDataStart;
    EXPECT_EQ(std::string(file.begin(), file.begin() + kSignatureSize),
              std::string("**TI86**\x1A\x0A\0", 11));
    EXPECT_EQ(std::string(file.begin() + kSignatureSize, file.begin() + kDataLengthAt),
              std::string("Picture File written by ZERVIK 2.0\0\0\xAC\x26\x7B\x51\xB8\x9A", 42));
    EXPECT_EQ(getU16(file.data(), kDataLengthAt), 1026);  // 1083 - 55 - 2
    EXPECT_EQ(getU16(entry, kEntryHeaderLengthAt), 12);
    EXPECT_EQ(getU16(entry, kEntryDataLengthAt), 1010);
    EXPECT_EQ(entry[kEntryTypeAt], 0x11);
    EXPECT_EQ(entry[kEntryNameLengthAt], c.length) << c.name;
    EXPECT_EQ(std::string(entry + kEntryNameAt, entry + kEntryNameAt + 8), c.field);
    // After the eight name bytes come the repeated data length at 14, the picture size at 16 and
    // the picture at 18, counted from the start of the entry.
    EXPECT_EQ(getU16(entry, kEntryNameAt + 8), 1010);
    EXPECT_EQ(getU16(entry, kEntryNameAt + 10), 1008);
    EXPECT_EQ(std::memcmp(entry + kEntryNameAt + 12, map.pixels.data(), kPixelBytes), 0);
    // Summed in an int and reduced only at the end, independently of the encoder's own sum. 1081
    // is where the checksum starts, 1083 - 2.
    int sum = 0;
    for (std::size_t i = kDataStart; i < 1081; ++i) sum += file[i];
    EXPECT_EQ(storedChecksum(file), sum % 65536) << c.name;
  }
}

// The file with its checksum made right again.
std::vector<std::uint8_t> resummed(std::vector<std::uint8_t> file) {
  // Sixteen bits wide, so the sum wraps modulo 65536 by itself, as the format asks. The file must
  // already have its full header and its two checksum bytes, which are overwritten low byte first.
  std::uint16_t sum = 0;
  for (std::size_t i = kDataStart; i < file.size() - 2; ++i) sum += file[i];
  file[file.size() - 2] = static_cast<std::uint8_t>(sum);
  file[file.size() - 1] = static_cast<std::uint8_t>(sum >> 8);
  return file;
}

TEST(ReadPictureFile, ReadsBothLayouts) {
  MonoMap map;
  line(map, 0, 0, 127, 62);
  const std::vector<std::uint8_t> ti85 = encodeTiPic(map, "notes");
  const std::vector<std::uint8_t> ti86 = encodeTiPic(map, "notes", kTi86);
  // A TI-86 file that states the whole padded field as the name's length.
  std::vector<std::uint8_t> padded = encodeTiPic(map, "ab", kTi86);
  // The encoder states 2 for "ab". With 8 stated the header length of 12 still agrees, because the
  // reader takes the TI-86 field as eight bytes whatever length is stated, and it then strips the
  // six spaces to get "ab" back.
  padded[kDataStart + kEntryNameLengthAt] = 8;
  padded = resummed(padded);
  const struct {
    const std::vector<std::uint8_t>* file;
    const char* variable;
  } cases[] = {{&ti85, "notes"}, {&ti86, "notes"}, {&padded, "ab"}};
  for (const auto& c : cases) {
    PictureFile picture;
    // No model is passed: the reader picks the layout from the file's signature.
    ASSERT_EQ(readPictureFile(c.file->data(), c.file->size(), picture), nullptr) << c.variable;
    EXPECT_EQ(picture.picture.pixels, map.pixels);
    EXPECT_STREQ(picture.variable, c.variable);
  }
}

// Every case has one expected message, so this test also fixes the order of the checks: signature,
// size, data-section length, entry fields, checksum.
TEST(ReadPictureFile, RefusesEveryBrokenField) {
  MonoMap map;
  map.plot(3, 4);
  const std::vector<std::uint8_t> good = encodeTiPic(map, "notes");
  const std::vector<std::uint8_t> good86 = encodeTiPic(map, "notes", kTi86);
  // The file with one byte changed; in the entry when `at` is an entry offset.
  const auto changed = [&](std::size_t at, std::uint8_t value, bool inEntry = true,
                           const std::vector<std::uint8_t>& of = {}) {
    // An empty `of` stands for the TI-85 file. The checksum is left stale on purpose: a case that
    // names another problem shows that its check comes before the checksum's.
    std::vector<std::uint8_t> file = of.empty() ? good : of;
    file[(inEntry ? kDataStart : 0) + at] = value;
    return file;
  };
  const std::size_t repeat = entryRepeatAt(kDefaultModel);
  // A TI-85 file whose entry has no name at all, every length made to agree with that.
  std::vector<std::uint8_t> nameless = good;
  // Removing the five name bytes takes the data section from 1023 to 1018, 0x03FF to 0x03FA, so
  // lowering the low byte is enough. The header length becomes 4, which agrees with a name of 0
  // bytes, so only the rule that a name has at least one byte can refuse this file.
  nameless.erase(nameless.begin() + kDataStart + kEntryNameAt,
                 nameless.begin() + kDataStart + kEntryNameAt + kDefaultModel.nameField);
  nameless[kDataLengthAt] -= kDefaultModel.nameField;
  nameless[kDataStart + kEntryHeaderLengthAt] -= kDefaultModel.nameField;
  nameless[kDataStart + kEntryNameLengthAt] = 0;
  nameless = resummed(nameless);
  // Some values sit right at a border. The file cut to 62 bytes is one short of the least the
  // reader accepts for this layout, 55 + 6 + 2 = 63. The "TI-83" case changes only the digit and
  // keeps the TI-85's 0x0C, where a TI-83 signature has 0x0A. A TI-86 name of 9 leaves the header
  // length of 12 correct, so the limit of 8 alone refuses it.
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    const char* problem;
  } cases[] = {
      {"empty", {}, "it has no TI calculator file signature"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 62),
       "it is too short to be a picture file"},
      {"a text file", std::vector<std::uint8_t>(100, 'a'),
       "it has no TI calculator file signature"},
      {"a TI-83 file", changed(5, '3', false), "it has no TI calculator file signature"},
      {"longer than a picture",
       [&] {
         // The stored data length disagrees with 2000 bytes too, so the expected message shows
         // that the size limit is checked first.
         auto file = good;
         file.resize(2000);
         return file;
       }(),
       "it is longer than a picture file"},
      {"one byte missing", std::vector<std::uint8_t>(good.begin(), good.end() - 1),
       "the length of its data section disagrees with its size"},
      {"data length", changed(kDataLengthAt, 0xFE, false),
       "the length of its data section disagrees with its size"},
      {"header length", changed(kEntryHeaderLengthAt, 10),
       "its variable header has a wrong length"},
      {"name length", changed(kEntryNameLengthAt, 9), "its variable header has a wrong length"},
      {"no name", nameless, "its variable header has a wrong length"},
      {"no TI-86 name", changed(kEntryNameLengthAt, 0, true, good86),
       "its variable header has a wrong length"},
      {"a TI-86 name of 9", changed(kEntryNameLengthAt, 9, true, good86),
       "its variable header has a wrong length"},
      {"not a picture", changed(kEntryTypeAt, 0x12), "its variable is not a picture"},
      {"variable length", changed(kEntryDataLengthAt, 0xF1),
       "the lengths of its variable disagree with its size"},
      {"repeated length", changed(repeat, 0xF1),
       "the lengths of its variable disagree with its size"},
      {"picture size", changed(repeat + 2, 0xEF), "its picture is not 1008 bytes"},
      {"a pixel", changed(100, 0x01, false), "its checksum is wrong"},
      {"the checksum", changed(picFileSizeOf(kDefaultModel) - 1, 0x06, false),
       "its checksum is wrong"},  // 0x0535
  };
  for (const auto& c : cases) {
    PictureFile picture;
    const char* problem = readPictureFile(c.file.data(), c.file.size(), picture);
    EXPECT_STREQ(problem, c.problem) << c.what;
  }
}

// The borders of the reader's checks: a name of spaces, one byte past the longest file of each
// kind, one byte after the picture, and the longest group of each layout.
TEST(ReadPictureFile, TheBordersOfItsChecks) {
  MonoMap map;
  line(map, 0, 0, 127, 62);
  PictureFile picture;
  for (const CalculatorModel* model : {&kDefaultModel, &kTi86}) {
    // A name that is all padding is accepted and reads back as an empty string, since the reader
    // strips trailing spaces with no minimum left over.
    const std::string spaces(model->nameField, ' ');
    const std::vector<std::uint8_t> named = encodeTiPic(map, spaces.c_str(), *model);
    ASSERT_EQ(readPictureFile(named.data(), named.size(), picture), nullptr);
    EXPECT_STREQ(picture.variable, "") << model->calculator;  // every padding space removed
  }

  // One byte more than the longest picture file, whatever its lengths say.
  std::vector<std::uint8_t> longer = encodeTiPic(map, "notes", kTi86);
  // This makes 1084 bytes. The limit for one-bit pictures is the TI-86's 1083 whatever the
  // signature, so a TI-85 file of 1081 bytes would pass this check, as the next case relies on.
  longer.push_back(0);
  EXPECT_STREQ(readPictureFile(longer.data(), longer.size(), picture),
               "it is longer than a picture file");

  // A byte after the picture, the file's lengths and checksum made to agree with it.
  std::vector<std::uint8_t> trailing = encodeTiPic(map, "notes");
  trailing.insert(trailing.end() - kChecksumSize, 0x00);
  // The section grows from 1023 to 1024, 0x03FF to 0x0400. The carry changes both bytes, so both
  // are written again.
  const std::uint16_t section = getU16(trailing.data(), kDataLengthAt) + 1;
  trailing[kDataLengthAt] = static_cast<std::uint8_t>(section);
  trailing[kDataLengthAt + 1] = static_cast<std::uint8_t>(section >> 8);
  trailing = resummed(trailing);
  // The entry accounts for 1023 bytes of a section of 1024, and that difference is the only thing
  // left to refuse.
  EXPECT_STREQ(readPictureFile(trailing.data(), trailing.size(), picture),
               "the lengths of its variable disagree with its size");

  // A group of as many pictures as its layout holds is read whole; one more does not fit.
  for (const CalculatorModel* model : {&kDefaultModel, &kTi86}) {
    const std::size_t most = mostGroupPicturesOf(*model);
    // One page more than fits. The full group takes only the first `most` of them, 64 for the
    // TI-85 and 63 for the TI-86.
    std::vector<MonoMap> pages(most + 1, map);
    pages.back().plot(5, 5);
    std::vector<const char*> names(most + 1, "page");
    const std::vector<std::uint8_t> full =
        encodeTiGroup({pages.data(), most}, {names.data(), most}, *model);
    std::vector<PictureFile> pictures;
    // Starts at a value other than 0, so that the 0 expected below must have been set by the
    // reader.
    std::size_t failedEntry = 7;
    EXPECT_EQ(readPictureGroup(full.data(), full.size(), pictures, failedEntry), nullptr)
        << model->calculator;
    EXPECT_EQ(pictures.size(), most);
    EXPECT_EQ(failedEntry, 0u);
    // 65 TI-85 entries make 66552 bytes and 64 TI-86 ones 65721, both above the group limit of
    // 65529. The data-section length no longer fits its 16-bit word here, but the size is checked
    // before that field is read.
    const std::vector<std::uint8_t> tooMany = encodeTiGroup(pages, names, *model);
    EXPECT_STREQ(readPictureGroup(tooMany.data(), tooMany.size(), pictures, failedEntry),
                 "it is longer than a group file")
        << model->calculator;
  }
  // The longest TI-85/86 group file: 64 TI-85 pictures.
  std::vector<std::uint8_t> longest(groupFileSizeOf(kDefaultModel, 64) + 1, 0);
  // Without a signature the reader would stop before it looks at the size. The rest may stay zero,
  // because only the size limit is being tested.
  std::copy_n(kTi85Signature, kSignatureSize, longest.begin());
  std::vector<PictureFile> pictures;
  std::size_t failedEntry = 0;
  EXPECT_STREQ(readPictureGroup(longest.data(), longest.size(), pictures, failedEntry),
               "it is longer than a group file");
  longest.pop_back();
  // At exactly 55 + 64 * 1023 + 2 = 65529 bytes the size is allowed. The file is still refused,
  // for a data-section length of 0, so the test asks only for a different message.
  EXPECT_STRNE(readPictureGroup(longest.data(), longest.size(), pictures, failedEntry),
               "it is longer than a group file");
}

}  // namespace
}  // namespace borvale

namespace borvale {
namespace {

// A picture with its first and its last pixel set.
MonoMap cornersOf(const CalculatorModel& model) {
  // Takes its size from the model's canvas, so the last pixel is (94, 62) on the TI-82/83 and not
  // the (127, 62) of the default canvas.
  MonoMap map(model.canvas);
  map.plot(0, 0);
  map.plot(model.canvas.width - 1, model.canvas.height - 1);
  return map;
}

// The TI-82/83/84 files field by field: the header, the entry with the token of PicN, and the
// picture of 63 rows of 12 bytes whose column 95 stays clear.
TEST(TiPic, TheTi82And83PlusFilesFieldByField) {
  // The checksum of the first row is 856 for the entry's fields plus 0x80 and 0x02 for the two
  // pixels, 986 or 0x03DA. The Plus rows add 2 for the longer header and 9 for the token of Pic0,
  // 997 or 0x03E5. The first two bytes of `head` are the section length, which lies before the
  // data section and is not summed.
  const struct {
    const char* option;
    const char* name;
    std::string head;  // from the data section's length to the picture
    std::uint16_t checksum;
  } cases[] = {
      {"82", "Pic1",
       std::string("\x05\x03\x0B\x00\xF6\x02\x07\x60\x00\0\0\0\0\0\0\xF6\x02\xF4\x02", 19), 0x03DA},
      {"83", "pic1",
       std::string("\x05\x03\x0B\x00\xF6\x02\x07\x60\x00\0\0\0\0\0\0\xF6\x02\xF4\x02", 19), 0x03DA},
      {"83p", "Pic0",
       std::string("\x07\x03\x0D\x00\xF6\x02\x07\x60\x09\0\0\0\0\0\0\0\0\xF6\x02\xF4\x02", 21),
       0x03E5},
      {"84p", "PIC0",
       std::string("\x07\x03\x0D\x00\xF6\x02\x07\x60\x09\0\0\0\0\0\0\0\0\xF6\x02\xF4\x02", 21),
       0x03E5},
  };
  for (const auto& c : cases) {
    const CalculatorModel& model = *findModel(c.option);
    const std::vector<std::uint8_t> file = encodeTiPic(cornersOf(model), c.name, model);
    const std::string bytes(file.begin(), file.end());
    // 53 bytes lie before `head` and 756 + 2 after it, so a head of 19 bytes gives 830 and one of
    // 21 gives 832.
    ASSERT_EQ(bytes.size(), c.head.size() + 53 + 756 + 2) << c.option;
    EXPECT_EQ(bytes.substr(0, 11), model.signature) << c.option;
    EXPECT_EQ(bytes.substr(11, 42),
              std::string("Picture file written by borvale") + std::string(42 - 31, '\0'));
    EXPECT_EQ(bytes.substr(53, c.head.size()), c.head) << c.option;
    const std::size_t picture = 53 + c.head.size();
    EXPECT_EQ(file[picture], 0x80);                 // (0, 0)
    EXPECT_EQ(file[picture + 62 * 12 + 11], 0x02);  // (94, 62); column 95 is the 0x01 bit
    EXPECT_EQ(storedChecksum(file), c.checksum) << c.option;
    PictureFile read;
    ASSERT_EQ(readPictureFile(file.data(), file.size(), read), nullptr) << c.option;
    EXPECT_EQ(read.picture.pixels, cornersOf(model).pixels);
    // The file keeps only the token, so the case in which the name was typed is lost: "PIC0" comes
    // back as "Pic0".
    EXPECT_STREQ(read.variable, c.name[3] == '1' ? "Pic1" : "Pic0");
  }
  // Any other name is Pic1; every token reads back as its name.
  const CalculatorModel& ti84 = *findModel("84p");
  EXPECT_EQ(encodeTiPic(MonoMap(ti84.canvas), "notes", ti84),
            encodeTiPic(MonoMap(ti84.canvas), "Pic1", ti84));
  // Runs through the wrap at both ends: Pic0 is written as token 9, and 9 reads back as (9 + 1) %
  // 10 = 0.
  for (int n = 0; n <= 9; ++n) {
    const std::string name = "Pic" + std::to_string(n);
    const std::vector<std::uint8_t> file = encodeTiPic(MonoMap(ti84.canvas), name.c_str(), ti84);
    PictureFile read;
    ASSERT_EQ(readPictureFile(file.data(), file.size(), read), nullptr);
    EXPECT_EQ(read.variable, name);
  }
}

// What the reader says of broken TI-82/83/84 files.
TEST(ReadPictureFile, RefusesBrokenTi83PlusFields) {
  const CalculatorModel& model = *findModel("83p");
  const std::vector<std::uint8_t> good = encodeTiPic(cornersOf(model), "Pic2", model);
  const auto resum = [](std::vector<std::uint8_t> file) {
    std::uint16_t sum = 0;
    for (std::size_t i = kDataStart; i < file.size() - 2; ++i) sum += file[i];
    file[file.size() - 2] = static_cast<std::uint8_t>(sum);
    file[file.size() - 1] = static_cast<std::uint8_t>(sum >> 8);
    return file;
  };
  // `at` counts from the start of the file here, not of the entry: the entry starts at 55, its
  // type is at 59, the 0x60 at 60, the token at 61 and the picture size at 72.
  const struct {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    const char* problem;
  } cases[] = {
      {"header length", 55, 0x0C, "its variable header has a wrong length"},
      {"type", 59, 0x11, "its variable is not a picture"},
      {"not a Pic token", 60, 0x5F, "its variable is not one of Pic1 to Pic0"},
      {"Pic10", 61, 0x0A, "its variable is not one of Pic1 to Pic0"},
      {"picture size", 72, 0xF5, "its picture is not 756 bytes"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> file = good;
    file[c.at] = c.value;
    PictureFile read;
    // Checked with the old checksum and again with a correct one: the message must be the same, so
    // it depends on the field alone.
    EXPECT_STREQ(readPictureFile(file.data(), file.size(), read), c.problem) << c.what;
    file = resum(file);
    EXPECT_STREQ(readPictureFile(file.data(), file.size(), read), c.problem) << c.what;
  }
  // A set bit right of the last column is not kept.
  std::vector<std::uint8_t> padded = good;
  // The picture starts at 74, and byte 11 of a row holds columns 88 to 95, of which the canvas has
  // seven.
  padded[74 + 11] |= 0x01;  // row 0, column 95
  // The checksum covers the bytes as stored, stray bit included, so it must be recomputed for the
  // file to be accepted. The reader clears the bit only in its own copy, with the mask 0xFE.
  padded = resum(padded);
  PictureFile read;
  ASSERT_EQ(readPictureFile(padded.data(), padded.size(), read), nullptr);
  EXPECT_EQ(read.picture.pixels, cornersOf(model).pixels);
}

// A file that stops inside its entry's picture-size field, its lengths made to agree with that,
// is too short for its variable header, whatever comes after it.
TEST(ReadPictureFile, AFileThatStopsInsideThePictureSizeIsTooShortForItsHeader) {
  for (const CalculatorModel* model : {&kDefaultModel, &kTi86, findModel("83p")}) {
    const std::vector<std::uint8_t> whole = encodeTiPic(MonoMap(model->canvas), "Pic1", *model);
    // The data section up to the first byte of the picture size, then the checksum.
    const std::size_t section = entryRepeatAt(*model) + 3;
    std::vector<std::uint8_t> cut(whole.begin(),
                                  whole.begin() + static_cast<long>(kDataStart + section));
    cut[kDataLengthAt] = static_cast<std::uint8_t>(section);
    cut[kDataLengthAt + 1] = static_cast<std::uint8_t>(section >> 8);
    unsigned sum = 0;
    for (std::size_t i = kDataStart; i < cut.size(); ++i) sum += cut[i];
    cut.push_back(static_cast<std::uint8_t>(sum));
    cut.push_back(static_cast<std::uint8_t>(sum >> 8));
    PictureFile picture;
    EXPECT_STREQ(readPictureFile(cut.data(), cut.size(), picture),
                 "it is too short for its variable header")
        << model->calculator;
  }
}

// The TI-84 Plus CE and the TI-84 Plus C Silver Edition take the same file: entry version 0A and
// flag 80 after the name, at bytes 68 and 69.
TEST(TiPic, TheTwoColourScreensWriteTheSameFile) {
  MonoMap map(kColourCanvas);
  map.plot(3, 4);
  const CalculatorModel& ceModel = *findModel("84pce");
  const std::vector<std::uint8_t> ce = encodeTiPic(map, "Pic2", ceModel);
  const std::vector<std::uint8_t> cse = encodeTiPic(map, "Pic2", *findModel("84pcse"));
  EXPECT_EQ(ce, cse);
  const std::size_t version = kDataStart + entryNameAt(ceModel) + ceModel.nameField;
  ASSERT_EQ(version, 68u);
  EXPECT_EQ(ce[version], 0x0A);
  EXPECT_EQ(ce[version + 1], 0x80);
}

// A TI-83 Plus entry may leave out its version and flag (a variable header of 11 bytes, not 13),
// and zero bytes after the checksum are padding: libtifiles reads both, and so does --show.
// Any other byte after the checksum is a file longer than it says.
TEST(ReadPictureFile, ATi83PlusHeaderWithoutVersionAndPaddingAfterTheChecksum) {
  const CalculatorModel& ti83p = *findModel("83p");
  MonoMap map(ti83p.canvas);
  map.plot(10, 20);
  const std::vector<std::uint8_t> full = encodeTiPic(map, "Pic3", ti83p);
  // The same entry without the two bytes after the name, its lengths and checksum made again.
  const std::size_t versionAt = kDataStart + entryNameAt(ti83p) + ti83p.nameField;
  std::vector<std::uint8_t> shorter = full;
  shorter.erase(shorter.begin() + static_cast<long>(versionAt),
                shorter.begin() + static_cast<long>(versionAt + 2));
  shorter[kDataStart + kEntryHeaderLengthAt] = 11;
  const std::size_t section = shorter.size() - kDataStart - kChecksumSize;
  shorter[kDataLengthAt] = static_cast<std::uint8_t>(section);
  shorter[kDataLengthAt + 1] = static_cast<std::uint8_t>(section >> 8);
  unsigned sum = 0;
  for (std::size_t i = kDataStart; i < kDataStart + section; ++i) sum += shorter[i];
  shorter[shorter.size() - 2] = static_cast<std::uint8_t>(sum);
  shorter[shorter.size() - 1] = static_cast<std::uint8_t>(sum >> 8);
  for (const std::vector<std::uint8_t>& file : {full, shorter}) {
    for (const std::size_t padding : {std::size_t{0}, std::size_t{1}, std::size_t{64}}) {
      std::vector<std::uint8_t> padded = file;
      padded.insert(padded.end(), padding, 0);
      PictureFile picture;
      ASSERT_EQ(readPictureFile(padded.data(), padded.size(), picture), nullptr)
          << file.size() << " + " << padding;
      EXPECT_EQ(picture.picture.pixels, map.pixels);
      EXPECT_STREQ(picture.variable, "Pic3");
    }
    std::vector<std::uint8_t> trailing = file;
    trailing.insert(trailing.end(), {0, 0, 7});
    PictureFile picture;
    EXPECT_STREQ(readPictureFile(trailing.data(), trailing.size(), picture),
                 "the length of its data section disagrees with its size");
  }
  // Twelve bytes, or ten, are no layout of the TI-83 Plus.
  for (const std::uint8_t length : {10, 12}) {
    std::vector<std::uint8_t> wrong = full;
    wrong[kDataStart + kEntryHeaderLengthAt] = length;
    PictureFile picture;
    EXPECT_STREQ(readPictureFile(wrong.data(), wrong.size(), picture),
                 "its variable header has a wrong length")
        << int{length};
  }
}

}  // namespace
}  // namespace borvale
