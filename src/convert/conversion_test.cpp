#include "convert/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/drawing.h"
#include "output/bmp.h"
#include "output/calculator_model.h"
#include "output/colour_screen.h"
#include "output/half_blocks.h"
#include "output/ti_pic.h"
#include "pixels.h"
#include "text/note.h"

namespace borvale {
namespace {

SourceText noteOf(const std::string& text) {
  return SourceText::fromBytes(text.data(), text.size());
}

// A conversion is the pages of interpretNote, each file its encoder's bytes under the names the
// run makes, and a calculator file's checksum the one it stores.
TEST(Convert, EachFileIsItsEncodersBytesUnderItsName) {
  const std::string text = "ab:l 0 0 50 30:cd";
  const Conversion conversion = convert(noteOf(text), "pic01", {.png = true});
  ASSERT_FALSE(conversion.refused());
  ASSERT_EQ(conversion.pages.size(), 1u);
  EXPECT_FALSE(conversion.group.has_value());
  const ConvertedPage& page = conversion.pages.front();
  const MonoMap picture = interpretNote(text.c_str()).pages.front();
  EXPECT_EQ(page.picture, picture);
  EXPECT_EQ(page.variable, "pic01");
  EXPECT_EQ(page.warning, "");
  EXPECT_EQ(page.tiPic.name, "pic01.86i");
  EXPECT_EQ(page.tiPic.bytes, encodeTiPic(picture, "pic01"));
  EXPECT_EQ(page.tiPic.checksum, storedChecksum(page.tiPic.bytes));
  EXPECT_EQ(page.bmp.name, "pic01.bmp");
  EXPECT_EQ(page.bmp.bytes, encodePreview(picture, kDefaultModel, kDefaultInk));
  EXPECT_FALSE(page.bmp.checksum.has_value());
  EXPECT_EQ(page.png.name, "pic01.png");
  EXPECT_FALSE(page.png.bytes.empty());
  // Without --png the screen is not made.
  EXPECT_TRUE(convert(noteOf(text), "pic01", {}).pages.front().png.bytes.empty());
}

// Pages: each page's files under its own names and the group file of them all; a note of more
// pages than the group file holds, and a picture name the names refuse, give no files.
TEST(Convert, PagesAndRefusals) {
  const Conversion two = convert(noteOf("one\fTWO"), "notes", {.pages = true});
  ASSERT_FALSE(two.refused());
  ASSERT_EQ(two.pages.size(), 2u);
  EXPECT_EQ(two.pages[1].tiPic.name, "notes-2.86i");
  ASSERT_TRUE(two.group.has_value());
  EXPECT_EQ(two.group->name, "notes.86g");
  const MonoMap pictures[] = {two.pages[0].picture, two.pages[1].picture};
  const char* const variables[] = {two.pages[0].variable.c_str(), two.pages[1].variable.c_str()};
  EXPECT_EQ(two.group->bytes, encodeTiGroup(pictures, variables, kDefaultModel));
  EXPECT_EQ(two.group->checksum, storedChecksum(two.group->bytes));

  const Conversion tooMany =
      convert(noteOf("1\f2\f3"), "Pic1", {.model = findModel("84pce"), .pages = true});
  ASSERT_TRUE(tooMany.refused());
  EXPECT_EQ(tooMany.refusal->kind, Refusal::Kind::kPages);
  EXPECT_EQ(tooMany.refusal->message,
            "Error: the note needs 3 pages, more than a group file holds (2)");
  EXPECT_TRUE(tooMany.pages.empty());
  EXPECT_FALSE(tooMany.group.has_value());

  for (const char* name : {"", "out/"}) {
    const Conversion refused = convert(noteOf("x"), name, {});
    ASSERT_TRUE(refused.refused()) << name;
    EXPECT_EQ(refused.refusal->kind, Refusal::Kind::kPictureName);
    EXPECT_TRUE(refused.pages.empty());
  }
}

// A calculator that is not in the table is one row: a 96 x 64 screen and a signature of its own.
// A note converts through it, pages and all, its files read back, and it shows.
constexpr char kTi95Signature[] = "**TI95**\x1A\x0A";
constexpr CalculatorModel kTi95 = described({
    .option = "95",
    .calculator = "TI-95",
    .pictureExtension = ".95i",
    .groupExtension = ".95g",
    .signature = signatureOf(kTi95Signature),
    .canvas = {96, 64},
    .statesNameLength = true,
    .fixedNameField = true,
    .namePadding = ' ',
});
static_assert(isWholeRow(kTi95));

TEST(Convert, ACalculatorOutsideTheTableIsOneRow) {
  std::vector<CalculatorModel> models(std::begin(kModels), std::end(kModels));
  models.push_back(kTi95);
  // Text, and lines long enough to be drawn from their closed form, across the edges.
  const std::string text = "Forces\n:l 0 0 95 63::l -3 1000000 2000000 5::c 90 60 9:\fpage 2";
  const Conversion conversion = convert(noteOf(text), "out", {.model = &kTi95, .pages = true});
  ASSERT_FALSE(conversion.refused());
  ASSERT_EQ(conversion.pages.size(), 2u);

  // The pictures are interpretNote's on a 96 x 64 canvas.
  const NotePages pictures =
      interpretNote(text.c_str(), {.paging = true, .mostPages = 99, .canvas = {96, 64}});
  ASSERT_EQ(pictures.pages.size(), 2u);
  EXPECT_EQ(conversion.pages[0].picture, pictures.pages[0]);
  EXPECT_EQ(conversion.pages[1].picture, pictures.pages[1]);

  const ConvertedPage& first = conversion.pages[0];
  EXPECT_EQ(first.tiPic.name, "out-1.95i");
  EXPECT_EQ(first.variable, "out1");
  ASSERT_TRUE(conversion.group.has_value());
  EXPECT_EQ(conversion.group->name, "out.95g");
  // The file: the row's signature, the TI-86's entry layout, the 96 x 64 canvas's 768 bytes.
  const std::vector<std::uint8_t>& file = first.tiPic.bytes;
  ASSERT_EQ(file.size(), picFileSizeOf(kTi95));
  EXPECT_EQ(std::string(file.begin(), file.begin() + 11), std::string(kTi95Signature, 11));
  EXPECT_EQ(pictureBytesOf(kTi95), 768u);
  const std::size_t pictureAt = kDataStart + entryPictureAt(kTi95);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + static_cast<long>(pictureAt),
                                      file.begin() + static_cast<long>(pictureAt + 768)),
            first.picture.pixels);

  // Read back through a table that holds the row: the same pictures and variables.
  PictureFile read;
  ASSERT_EQ(readPictureFile(file.data(), file.size(), read, models), nullptr);
  EXPECT_EQ(read.picture.size(), first.picture.size());
  EXPECT_EQ(read.picture.pixels, first.picture.pixels);
  EXPECT_STREQ(read.variable, "out1");
  std::vector<PictureFile> group;
  std::size_t failedEntry = 0;
  ASSERT_EQ(readPictureGroup(conversion.group->bytes.data(), conversion.group->bytes.size(), group,
                             failedEntry, models),
            nullptr);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[1].picture.pixels, conversion.pages[1].picture.pixels);
  // Its reader's message is the row's own; the table without the row knows no such file.
  std::vector<std::uint8_t> wrongSize = file;
  wrongSize[pictureAt - 2] ^= 1;
  EXPECT_STREQ(readPictureFile(wrongSize.data(), wrongSize.size(), read, models),
               "its picture is not 768 bytes");
  EXPECT_STREQ(readPictureFile(file.data(), file.size(), read),
               "it has no TI calculator file signature");

  // The preview is of the canvas; the terminal shows its 64 rows in 32 lines of 96.
  EXPECT_EQ(first.bmp.bytes.size(), 118u + 64u * 48u);
  const std::string shown = halfBlocks(read.picture);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 32);
  const std::string firstLine = shown.substr(0, shown.find('\n'));
  EXPECT_EQ(std::count_if(firstLine.begin(), firstLine.end(),
                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }),
            96);  // characters, of one to three bytes each
}

// The warnings of the text, only when they are asked for: the colons that start no command,
// with the count and the first one's line; the characters without a glyph, with the count and
// the first one's line and column; under the tiny font the hint of the clear font's colon.
TEST(Convert, TheTextsWarnings) {
  const std::string text = "Note: one\nratio 1:2 and 3\\:4\n\xE2\x98\x83 at \xFF\n";
  const struct {
    Font font;
    bool asked;
    std::vector<std::string> warnings;
  } cases[] = {
      {Font::kTiny, false, {}},
      {Font::kClear, false, {}},
      {Font::kTiny,
       true,
       {"Warning: 2 colons start no command, so their text is not drawn; the first is on line 1: "
        "': one' (--font clear draws a colon written \\:)\n"}},
      {Font::kClear,
       true,
       {"Warning: 2 colons start no command, so their text is not drawn; the first is on line 1: "
        "': one'\n",
        "Warning: 2 characters have no glyph in the clear font; the first is U+2603 on line 3, "
        "column 1\n"}},
  };
  for (const auto& c : cases) {
    const Conversion conversion =
        convert(noteOf(text), "pic", {.font = c.font, .textWarnings = c.asked});
    EXPECT_EQ(conversion.warnings, c.warnings) << static_cast<int>(c.font) << " " << c.asked;
  }
  // One colon, its text cut after 40 bytes and shown printable; a broken byte first.
  const Conversion one =
      convert(noteOf(std::string("a\n\n:") + std::string(50, 'x') + "\x1b\n\xC3(b"), "pic",
              {.font = Font::kClear, .textWarnings = true});
  EXPECT_EQ(one.warnings,
            (std::vector<std::string>{
                "Warning: line 3: ':" + std::string(39, 'x') +
                    "...' is no command, so its text is not drawn\n",
                "Warning: 1 character has no glyph in the clear font; it is a byte of broken "
                "UTF-8, 0xC3, on line 4, column 1\n"}));
}

// The files of a conversion, a line each: names, bytes and checksums, then the refusal and the
// warnings.
std::vector<std::string> filesOf(const Conversion& conversion) {
  std::vector<std::string> files;
  const auto add = [&](const ConvertedFile& file) {
    files.push_back(file.name + ": " + std::string(file.bytes.begin(), file.bytes.end()) + " " +
                    std::to_string(file.checksum.value_or(0)) + " " +
                    std::to_string(file.pictureChecksums.size()));
  };
  for (const ConvertedPage& page : conversion.pages) {
    add(page.tiPic);
    add(page.bmp);
    add(page.png);
    files.push_back(page.variable + " " + page.warning);
  }
  if (conversion.group) add(*conversion.group);
  if (conversion.refusal) files.push_back("refused: " + conversion.refusal->message);
  for (const std::string& warning : conversion.warnings) files.push_back(warning);
  return files;
}

// The conversions of a note typed and changed in an editor are convert's, file for file, on
// every model, one screen and pages, both fonts, a refused name and a note of too many pages
// among them.
TEST(Convert, AnEditedNoteGivesConvertsFiles) {
  const char* const changes[] = {
      "Forces",      " :a 10 30 60 30: F = m a\n", ":c 90 30 12:ok \\: :x no:\n",
      "\f second\n", "\f\f\f\f\f\f\f\f\f\f\f\f",   "\xce\xb1 \xe2\x86\x92 \xff\n",
  };
  for (const CalculatorModel& model : kModels) {
    for (const bool pages : {false, true}) {
      for (const Font font : {Font::kTiny, Font::kClear}) {
        const ConvertOptions options{
            .model = &model, .pages = pages, .font = font, .textWarnings = true};
        EditedNote edited;
        std::string text;
        for (const char* change : changes) {
          text += change;
          for (const char* name : {"notes", ""}) {
            const std::optional<Conversion> kept =
                convertEdited(edited, noteOf(text), name, options);
            ASSERT_TRUE(kept.has_value());
            EXPECT_EQ(filesOf(*kept), filesOf(convert(noteOf(text), name, options)))
                << model.option << (pages ? " --pages" : "") << ", after " << text.size()
                << " bytes, name \"" << name << "\"";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace borvale
