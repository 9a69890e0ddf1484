#include "output/ti_pic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "canvas/mono_map.h"
#include "support.h"

namespace borvale {
namespace {

std::vector<std::uint8_t> encode(const MonoMap& map, const char* name) {
  const std::vector<std::uint8_t> file = encodeTiPic(map.pixels.get(), name);
  EXPECT_EQ(file.size(), 1080u);
  return file;
}

TEST(TiPic, HeaderOfABlankCanvas) {
  const MonoMap map;
  const std::vector<std::uint8_t> file = encode(map, "pic00000.86i");
  const std::string head(file.begin(), file.begin() + 70);
  const std::string expected =
      std::string("**TI85**\x1A\x0C\0", 11) + "Picture File written by ZERVIK 2.0" +
      std::string("\0\0\xAC\x26\x7B\x51\xB8\x9A", 8) +
      std::string("\xFF\x03\x09\x00\xF2\x03\x11\x05", 8) + "pic00" + "\xF2\x03\xF0\x03";
  EXPECT_EQ(head, expected);
  for (std::size_t i = 70; i < 1078; ++i) ASSERT_EQ(file[i], 0) << i;
  EXPECT_EQ(file[1078], 0x98);  // 764 + 'p' 'i' 'c' '0' '0' = 0x0498
  EXPECT_EQ(file[1079], 0x04);
  EXPECT_EQ(storedChecksum(file), 0x0498);
}

TEST(TiPic, CornerPixelsAndAFullCanvas) {
  MonoMap topLeft;
  topLeft.plot(0, 0);
  std::vector<std::uint8_t> file = encode(topLeft, "pic00000.86i");
  EXPECT_EQ(file[70], 0x80);
  EXPECT_EQ(storedChecksum(file), 0x0518);

  MonoMap bottomRight;
  bottomRight.plot(127, 62);
  file = encode(bottomRight, "pic00000.86i");
  EXPECT_EQ(file[1077], 0x01);
  EXPECT_EQ(file[1076], 0x00);
  EXPECT_EQ(storedChecksum(file), 0x0498 + 1);

  MonoMap full;
  std::memset(full.pixels.get(), 0xFF, kPixelBytes);
  file = encode(full, "pic00000.86i");
  EXPECT_EQ(storedChecksum(file), 0xF0A8);  // 258216 wraps in 16 bits
  // The lengths never follow the picture.
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 53, file.begin() + 59),
            (std::vector<std::uint8_t>{0xFF, 0x03, 0x09, 0x00, 0xF2, 0x03}));
}

TEST(TiPic, VariableNameIsTheFirstFiveBytesAsTheyStand) {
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
    EXPECT_EQ(std::string(file.begin() + 61, file.begin() + 66), c.variable);
    EXPECT_EQ(storedChecksum(file), c.checksum) << c.fileName;
  }
}

// A TI-86 file as link programs write it: the same picture under an 8-character name field.
std::vector<std::uint8_t> ti86File(const std::vector<std::uint8_t>& ti85) {
  std::vector<std::uint8_t> file(ti85.begin(), ti85.begin() + 55);
  std::memcpy(file.data(), "**TI86**\x1A\x0A\x00", 11);
  file[53] = 0x02;  // 1026
  file[54] = 0x04;
  const std::uint8_t entry[] = {0x0C, 0x00, 0xF2, 0x03, 0x11, 0x05, 'n',  'o',  't',
                                'e',  's',  ' ',  ' ',  ' ',  0xF2, 0x03, 0xF0, 0x03};
  file.insert(file.end(), std::begin(entry), std::end(entry));
  file.insert(file.end(), ti85.begin() + 70, ti85.begin() + 1078);
  std::uint16_t sum = 0;
  for (std::size_t i = 55; i < file.size(); ++i) sum += file[i];
  file.push_back(static_cast<std::uint8_t>(sum));
  file.push_back(static_cast<std::uint8_t>(sum >> 8));
  return file;
}

TEST(ReadPictureFile, ReadsBothLayouts) {
  MonoMap map;
  map.line(0, 0, 127, 62);
  const std::vector<std::uint8_t> ti85 = encodeTiPic(map.pixels.get(), "notes.86i");
  const std::vector<std::uint8_t> ti86 = ti86File(ti85);
  ASSERT_EQ(ti86.size(), 1083u);
  for (const auto* file : {&ti85, &ti86}) {
    PictureFile picture;
    ASSERT_EQ(readPictureFile(file->data(), file->size(), picture), nullptr);
    EXPECT_EQ(std::memcmp(picture.pixels, map.pixels.get(), kPixelBytes), 0);
    EXPECT_STREQ(picture.variable, "notes");
  }
}

TEST(ReadPictureFile, RefusesEveryBrokenField) {
  MonoMap map;
  map.plot(3, 4);
  const std::vector<std::uint8_t> good = encodeTiPic(map.pixels.get(), "notes.86i");
  const auto changed = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> file = good;
    file[at] = value;
    return file;
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    const char* problem;
  } cases[] = {
      {"empty", {}, "it has no TI-85 or TI-86 file signature"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 62),
       "it is too short to be a picture file"},
      {"a text file", std::vector<std::uint8_t>(100, 'a'),
       "it has no TI-85 or TI-86 file signature"},
      {"a TI-83 file", changed(5, '3'), "it has no TI-85 or TI-86 file signature"},
      {"longer than a picture",
       [&] {
         auto file = good;
         file.resize(2000);
         return file;
       }(),
       "it is longer than a picture file"},
      {"one byte missing", std::vector<std::uint8_t>(good.begin(), good.end() - 1),
       "the length of its data section disagrees with its size"},
      {"data length", changed(53, 0xFE), "the length of its data section disagrees with its size"},
      {"header length", changed(55, 10), "its variable header has a wrong length"},
      {"name length", changed(60, 9), "its variable header has a wrong length"},
      {"not a picture", changed(59, 0x12), "its variable is not a picture"},
      {"variable length", changed(57, 0xF1), "the lengths of its variable disagree with its size"},
      {"repeated length", changed(66, 0xF1), "the lengths of its variable disagree with its size"},
      {"picture size", changed(68, 0xEF), "its picture is not 1008 bytes"},
      {"a pixel", changed(100, 0x01), "its checksum is wrong"},
      {"the checksum", changed(1079, 0x06), "its checksum is wrong"},  // it is 0x0535
  };
  for (const auto& c : cases) {
    PictureFile picture;
    const char* problem = readPictureFile(c.file.data(), c.file.size(), picture);
    EXPECT_STREQ(problem, c.problem) << c.what;
  }
}

}  // namespace
}  // namespace borvale
