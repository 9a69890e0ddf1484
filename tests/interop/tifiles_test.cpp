// Reads borvale's calculator picture file with libtifiles, the file library of the TiLP link
// program: the file must be what a link program expects to send to a TI-86.
#include <gtest/gtest.h>
#include <tifiles.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "output/calculator_model.h"
#include "output/ti_pic.h"
#include "run_program.h"
#include "support.h"
#include "text/note.h"
#include "text/source_text.h"

namespace borvale {
namespace {

TEST(Tifiles, ReadsOnePictureVariableWithTheCanvas) {
  testing_support::TempDir dir;
  const std::string notes = testing_support::readFile(BORVALE_SOURCE_DIR "/examples/notes.txt");
  ASSERT_FALSE(notes.empty());
  const SourceText source = SourceText::fromBytes(notes.data(), notes.size());
  const MonoMap map = interpretNote(source.getText()).pages.front();
  const std::string file = (dir / "notes.86i").string();
  const std::vector<std::uint8_t> bytes = encodeTiPic(map, "notes");
  testing_support::writeFile(file, std::string(bytes.begin(), bytes.end()));

  tifiles_library_init();
  const CalcModel model = tifiles_file_get_model(file.c_str());
  EXPECT_EQ(model, CALC_TI86);
  FileContent* content = tifiles_content_create_regular(model);
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(tifiles_file_read_regular(file.c_str(), content), 0);
  ASSERT_EQ(content->num_entries, 1u);
  EXPECT_EQ(content->stored_checksum, content->checksum);

  const VarEntry* entry = content->entries[0];
  EXPECT_STREQ(entry->name, "notes");
  EXPECT_EQ(entry->type, 0x11);  // picture
  ASSERT_EQ(entry->size, 1010u);
  EXPECT_EQ(entry->data[0] | entry->data[1] << 8, 1008);  // the picture size, then the picture
  int differing = 0;
  for (int i = 0; i < kPixelBytes; ++i) differing += entry->data[2 + i] != map.pixels[i];
  EXPECT_EQ(differing, 0);

  tifiles_content_delete_regular(content);
  tifiles_library_exit();
}

// A TI-86 picture file as libtifiles writes it (its own signature, header and name padding)
// views as the same picture as borvale's own file.
TEST(Tifiles, ItsTi86FileShowsTheSamePicture) {
  testing_support::TempDir dir;
  ASSERT_EQ(
      testing_support::runBorvale({BORVALE_SOURCE_DIR "/examples/notes.txt", "notes"}, {dir.path()})
          .status,
      0);
  const std::string ours = testing_support::readFile(dir / "notes.86i");

  tifiles_library_init();
  FileContent* content = tifiles_content_create_regular(CALC_TI86);
  ASSERT_NE(content, nullptr);
  VarEntry* entry = tifiles_ve_create_alloc_data(1010);
  ASSERT_NE(entry, nullptr);
  std::strcpy(entry->name, "notes");
  entry->type = 0x11;
  entry->size = 1010;
  // The picture size, then the picture.
  std::memcpy(entry->data, ours.data() + kDataStart + entryRepeatAt(*findModel("85")) + 2, 1010);
  tifiles_content_add_entry(content, entry);
  const std::string theirs = (dir / "tilp.86i").string();
  ASSERT_EQ(tifiles_file_write_regular(theirs.c_str(), content, nullptr), 0);
  tifiles_content_delete_regular(content);
  tifiles_library_exit();
  EXPECT_EQ(testing_support::readFile(theirs).substr(0, 8), "**TI86**");

  const testing_support::RunResult viewOurs =
      testing_support::runBorvale({"--show", "notes.86i"}, {dir.path()});
  const testing_support::RunResult viewTheirs =
      testing_support::runBorvale({"--show", theirs}, {dir.path()});
  EXPECT_EQ(viewTheirs.status, 0);
  EXPECT_EQ(viewTheirs.err, "");
  EXPECT_EQ(viewTheirs.out, viewOurs.out);
  EXPECT_EQ(viewOurs.out.size(),
            32u * 128 + 32 + 2 * std::count(viewOurs.out.begin(), viewOurs.out.end(), '\xE2'));
}

// borvale --model 86 writes what the TI-86's own link software does: libtifiles reads it as one
// TI-86 picture of the right name and bytes, and writes, for the same variable, the same file
// but for the comment.
TEST(Tifiles, TheTi86ModelIsTheFileLibtifilesWrites) {
  testing_support::TempDir dir;
  ASSERT_EQ(
      testing_support::runBorvale(
          {"--model", "86", BORVALE_SOURCE_DIR "/examples/notes.txt", "formulas"}, {dir.path()})
          .status,
      0);
  const std::string ours = testing_support::readFile(dir / "formulas.86i");
  ASSERT_EQ(ours.size(), 1083u);
  const std::string file = (dir / "formulas.86i").string();

  tifiles_library_init();
  EXPECT_EQ(tifiles_file_get_model(file.c_str()), CALC_TI86);
  FileContent* content = tifiles_content_create_regular(CALC_TI86);
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(tifiles_file_read_regular(file.c_str(), content), 0);
  ASSERT_EQ(content->num_entries, 1u);
  EXPECT_EQ(content->stored_checksum, content->checksum);
  const VarEntry* read = content->entries[0];
  EXPECT_STREQ(read->name, "formulas");
  EXPECT_EQ(read->type, 0x11);
  ASSERT_EQ(read->size, 1010u);
  const std::size_t dataAt = kDataStart + entryRepeatAt(*findModel("86")) + 2;
  EXPECT_EQ(std::memcmp(read->data, ours.data() + dataAt, 1010), 0);
  tifiles_content_delete_regular(content);

  FileContent* written = tifiles_content_create_regular(CALC_TI86);
  VarEntry* entry = tifiles_ve_create_alloc_data(1010);
  ASSERT_NE(entry, nullptr);
  std::strcpy(entry->name, "formulas");
  entry->type = 0x11;
  entry->size = 1010;
  std::memcpy(entry->data, ours.data() + dataAt, 1010);
  tifiles_content_add_entry(written, entry);
  const std::string theirs = (dir / "tilp.86i").string();
  ASSERT_EQ(tifiles_file_write_regular(theirs.c_str(), written, nullptr), 0);
  tifiles_content_delete_regular(written);
  tifiles_library_exit();

  const std::string theirBytes = testing_support::readFile(theirs);
  ASSERT_EQ(theirBytes.size(), ours.size());
  EXPECT_EQ(theirBytes.substr(0, kSignatureSize), ours.substr(0, kSignatureSize));
  EXPECT_EQ(theirBytes.substr(kDataLengthAt), ours.substr(kDataLengthAt));
}

// A note of three pages: libtifiles reads each model's group file as the three page pictures,
// their names and bytes those of the page files; and its own grouping of the page files gives
// the same bytes but for the comment, whose bytes after its terminator it does not keep.
TEST(Tifiles, ReadsTheGroupFileAsThePagePictures) {
  const struct {
    const char* model;
    const char* extension;
    CalcModel calculator;
    std::size_t entrySize;
    const char* variable;  // the variables' names but for the page number
  } cases[] = {{"85", "85", CALC_TI85, 1023, "note"}, {"86", "86", CALC_TI86, 1026, "notes"}};
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "n.txt", "first\x0csecond :c 60 30 20:\x0cthird");
    ASSERT_EQ(
        testing_support::runBorvale({"--pages", "--model", c.model, "n.txt", "notes"}, {dir.path()})
            .status,
        0);
    const std::string ext = std::string(".") + c.extension;
    const std::string group = (dir / ("notes" + ext + "g")).string();
    tifiles_library_init();
    FileContent* content = tifiles_content_create_regular(c.calculator);
    ASSERT_EQ(tifiles_file_read_regular(group.c_str(), content), 0) << c.model;
    ASSERT_EQ(content->num_entries, 3u) << c.model;
    EXPECT_EQ(content->stored_checksum, content->checksum);
    for (int page = 1; page <= 3; ++page) {
      const std::string file =
          testing_support::readFile(dir / ("notes-" + std::to_string(page) + ext + "i"));
      const VarEntry* entry = content->entries[page - 1];
      EXPECT_EQ(std::string(entry->name), c.variable + std::to_string(page)) << c.model;
      EXPECT_EQ(entry->type, 0x11);
      ASSERT_EQ(entry->size, 1010u);
      const std::size_t dataAt = kDataStart + c.entrySize - 1010;
      EXPECT_EQ(std::memcmp(entry->data, file.data() + dataAt, 1010), 0) << c.model << page;
    }
    tifiles_content_delete_regular(content);

    std::string pages[3];
    char* files[4];
    for (int page = 0; page < 3; ++page) {
      pages[page] = (dir / ("notes-" + std::to_string(page + 1) + ext + "i")).string();
      files[page] = pages[page].data();
    }
    files[3] = nullptr;
    const std::string theirs = (dir / ("tilp" + ext + "g")).string();
    ASSERT_EQ(tifiles_group_files(files, theirs.c_str()), 0) << c.model;
    tifiles_library_exit();
    const std::string ours = testing_support::readFile(group);
    const std::string theirBytes = testing_support::readFile(theirs);
    ASSERT_EQ(theirBytes.size(), ours.size()) << c.model;
    EXPECT_EQ(theirBytes.substr(0, kSignatureSize + 35), ours.substr(0, kSignatureSize + 35));
    EXPECT_EQ(theirBytes.substr(kDataLengthAt), ours.substr(kDataLengthAt)) << c.model;
  }
}

// Each row of the model table against libtifiles: the extensions it gives that calculator's
// pictures and groups, and, for a picture written by libtifiles for the calculator whose layout
// the row has, the same bytes as the row's encoder writes (but for the comment), and the same
// variable read back from the row's file.
TEST(Tifiles, EachRowOfTheModelTableIsWhatLibtifilesWrites) {
  const struct {
    const CalculatorModel* model;
    CalcModel named;   // whose extensions the row's files have
    CalcModel layout;  // whose file layout the row's files have
  } rows[] = {
      {&kDefaultModel, CALC_TI86, CALC_TI85},
      {findModel("85"), CALC_TI85, CALC_TI85},
      {findModel("86"), CALC_TI86, CALC_TI86},
  };
  ASSERT_EQ(std::size(rows), std::size(kModels));
  MonoMap picture;
  line(picture, 0, 0, 127, 62);
  box(picture, 10, 5, 30, 20);
  tifiles_library_init();
  for (const auto& row : rows) {
    const CalculatorModel& model = *row.model;
    EXPECT_EQ(std::string(".") + tifiles_vartype2fext(row.named, kPictureType),
              model.pictureExtension)
        << model.calculator;
    EXPECT_EQ(std::string(".") + tifiles_fext_of_group(row.named), model.groupExtension)
        << model.calculator;

    testing_support::TempDir dir;
    const std::string name = model.fixedNameField ? "formula" : "notes";
    const std::vector<std::uint8_t> bytes = encodeTiPic(picture, name.c_str(), model);
    const std::string ours(bytes.begin(), bytes.end());
    const std::string oursPath = (dir / ("ours" + std::string(model.pictureExtension))).string();
    testing_support::writeFile(oursPath, ours);

    FileContent* read = tifiles_content_create_regular(row.layout);
    ASSERT_EQ(tifiles_file_read_regular(oursPath.c_str(), read), 0) << model.calculator;
    ASSERT_EQ(read->num_entries, 1u);
    EXPECT_EQ(read->stored_checksum, read->checksum) << model.calculator;
    EXPECT_EQ(std::string(read->entries[0]->name), name) << model.calculator;
    tifiles_content_delete_regular(read);

    FileContent* written = tifiles_content_create_regular(row.layout);
    VarEntry* entry = tifiles_ve_create_alloc_data(kVariableDataLength);
    ASSERT_NE(entry, nullptr);
    std::strcpy(entry->name, name.c_str());
    entry->type = kPictureType;
    entry->size = kVariableDataLength;
    std::memcpy(entry->data, bytes.data() + kDataStart + entryRepeatAt(model) + 2,
                kVariableDataLength);
    tifiles_content_add_entry(written, entry);
    const std::string theirs = (dir / "tilp.bin").string();
    ASSERT_EQ(tifiles_file_write_regular(theirs.c_str(), written, nullptr), 0);
    tifiles_content_delete_regular(written);
    const std::string theirBytes = testing_support::readFile(theirs);
    ASSERT_EQ(theirBytes.size(), ours.size()) << model.calculator;
    EXPECT_EQ(theirBytes.substr(0, kSignatureSize), ours.substr(0, kSignatureSize))
        << model.calculator;
    EXPECT_EQ(theirBytes.substr(kDataLengthAt), ours.substr(kDataLengthAt)) << model.calculator;
  }
  tifiles_library_exit();
}

}  // namespace
}  // namespace borvale
