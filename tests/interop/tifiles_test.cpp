// Reads borvale's calculator picture file with libtifiles, the file library of the TiLP link
// program: the file must be what a link program expects to send to a TI-86.
#include <gtest/gtest.h>
#include <tifiles.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "names/output_names.h"
#include "output/calculator_model.h"
#include "output/ti68k_pic.h"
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

// The calculator whose extensions a row's files have, and the one whose file layout they have.
struct LibtifilesModel {
  const CalculatorModel* model;
  CalcModel named;
  CalcModel layout;
};

std::vector<LibtifilesModel> everyRow() {
  return {
      {&kDefaultModel, CALC_TI86, CALC_TI85},
      {findModel("85"), CALC_TI85, CALC_TI85},
      {findModel("86"), CALC_TI86, CALC_TI86},
      {findModel("82"), CALC_TI82, CALC_TI82},
      {findModel("83"), CALC_TI83, CALC_TI83},
      {findModel("83p"), CALC_TI83P, CALC_TI83P},
      {findModel("84p"), CALC_TI84P, CALC_TI84P},
      {findModel("89"), CALC_TI89, CALC_TI89},
      {findModel("92"), CALC_TI92, CALC_TI92},
      {findModel("92p"), CALC_TI92P, CALC_TI92P},
      {findModel("v200"), CALC_V200, CALC_V200},
      {findModel("84pce"), CALC_TI84PCE_USB, CALC_TI84PCE_USB},
      {findModel("84pcse"), CALC_TI84PC, CALC_TI84PC},
  };
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Where a model's file has its comment, and where the variable's data starts in a picture file.
std::pair<std::size_t, std::size_t> commentOf(const CalculatorModel& model) {
  return model.format == LinkFormat::kZ80
             ? std::pair<std::size_t, std::size_t>{kSignatureSize, kCommentSize}
             : std::pair<std::size_t, std::size_t>{18, 40};
}
std::size_t variableDataAt(const CalculatorModel& model) {
  return model.format == LinkFormat::kZ80 ? kDataStart + entryRepeatAt(model) + 2
                                          : k68kHeaderSize + k68kTableEntrySize + k68kTableEnd + 4;
}

// The extension of a row's group files as libtifiles names them: it gives the colour
// calculators the TI-83 Plus's .8xg, where TI's own software writes .8cg.
std::string groupExtensionOf(CalcModel calculator) {
  const bool colour = calculator == CALC_TI84PC || calculator == CALC_TI84PCE_USB;
  return colour ? std::string("8cg") : lowerCase(tifiles_fext_of_group(calculator));
}

// The name libtifiles gives the variable of a row: the PicN token on the TI-82/83/84.
std::string rawName(const CalculatorModel& model, const std::string& name) {
  if (model.naming != Naming::kPicVar) return name;
  return std::string("\x60", 1) + static_cast<char>(picToken(name.c_str()));
}

// What libtifiles reads a variable's name as: on the TI-84 Plus CE as it is shown ("Pic1"),
// elsewhere its raw bytes.
std::string shownName(const CalculatorModel& model, CalcModel calculator, const std::string& name) {
  return calculator == CALC_TI84PCE_USB ? name : rawName(model, name);
}

// The name of a variable libtifiles read: a token's two bytes, the second of them 00 for Pic1.
std::string nameOf(const VarEntry& entry, const CalculatorModel& model, CalcModel calculator) {
  if (calculator == CALC_TI84PCE_USB) return std::string(entry.name);  // as it is shown
  return model.naming == Naming::kPicVar ? std::string(entry.name, 2) : std::string(entry.name);
}

// Two files the same but for their comments, which libtifiles fills with its own.
void expectSameButTheComment(const std::string& theirs, const std::string& ours,
                             const CalculatorModel& model, const std::string& what) {
  const auto [at, size] = commentOf(model);
  ASSERT_EQ(theirs.size(), ours.size()) << what;
  EXPECT_EQ(theirs.substr(0, at), ours.substr(0, at)) << what;
  EXPECT_EQ(theirs.substr(at + size), ours.substr(at + size)) << what;
}

// A note of three pages: libtifiles reads each model's group file as the three page pictures,
// their names and bytes those of the page files; and its own grouping of the page files gives
// the same bytes but for the comment.
TEST(Tifiles, ReadsTheGroupFileAsThePagePictures) {
  for (const LibtifilesModel& row : everyRow()) {
    const CalculatorModel& model = *row.model;
    if (model.option == nullptr) continue;  // the TI-85's layout, as --model 85 has it
    testing_support::TempDir dir;
    // Three pages, or as many as the model's group file holds (two colour pictures).
    const std::size_t count = std::min<std::size_t>(3, mostPagesOf(model));
    const std::string note =
        "first\x0c"
        "second :c 60 30 20:\x0c"
        "third";
    testing_support::writeFile(dir / "n.txt",
                               count == 3 ? note : note.substr(0, note.rfind('\x0c')));
    ASSERT_EQ(testing_support::runBorvale({"--pages", "--model", model.option, "n.txt", "notes"},
                                          {dir.path()})
                  .status,
              0)
        << model.calculator;
    const std::string group = (dir / ("notes" + std::string(model.groupExtension))).string();
    tifiles_library_init();
    FileContent* content = tifiles_content_create_regular(row.layout);
    ASSERT_EQ(tifiles_file_read_regular(group.c_str(), content), 0) << model.calculator;
    ASSERT_EQ(content->num_entries, count) << model.calculator;
    if (model.format == LinkFormat::kZ80) {
      EXPECT_EQ(content->stored_checksum, content->checksum);
    }
    for (std::size_t page = 1; page <= count; ++page) {
      const std::string file = testing_support::readFile(
          dir / ("notes-" + std::to_string(page) + model.pictureExtension));
      const VarEntry* entry = content->entries[page - 1];
      const std::string variable = std::string(model.naming == Naming::kPicVar ? "Pic"
                                               : model.variableLength == 5     ? "note"
                                                                               : "notes")
                                       .append(std::to_string(page));
      EXPECT_EQ(nameOf(*entry, model, row.layout), shownName(model, row.layout, variable))
          << model.calculator;
      EXPECT_EQ(entry->type, model.pictureType);
      ASSERT_EQ(entry->size, variableDataLengthOf(model));
      EXPECT_EQ(std::memcmp(entry->data, file.data() + variableDataAt(model), entry->size), 0)
          << model.calculator << page;
    }
    tifiles_content_delete_regular(content);

    std::string pages[3];
    char* files[4] = {};
    for (std::size_t page = 0; page < count; ++page) {
      pages[page] = (dir / ("notes-" + std::to_string(page + 1) + model.pictureExtension)).string();
      files[page] = pages[page].data();
    }
    const std::string theirs = (dir / ("tilp" + std::string(model.groupExtension))).string();
    ASSERT_EQ(tifiles_group_files(files, theirs.c_str()), 0) << model.calculator;
    tifiles_library_exit();
    expectSameButTheComment(testing_support::readFile(theirs), testing_support::readFile(group),
                            model, model.calculator);
  }
}

// Each row of the model table against libtifiles: the extensions it gives that calculator's
// pictures and groups, and, for a picture written by libtifiles for the calculator whose layout
// the row has, the same bytes as the row's encoder writes (but for the comment), and the same
// variable read back from the row's file.
TEST(Tifiles, EachRowOfTheModelTableIsWhatLibtifilesWrites) {
  const std::vector<LibtifilesModel> rows = everyRow();
  ASSERT_EQ(rows.size(), std::size(kModels));
  tifiles_library_init();
  for (const LibtifilesModel& row : rows) {
    const CalculatorModel& model = *row.model;
    MonoMap picture(model.canvas);
    line(picture, 0, 0, model.canvas.width - 1, model.canvas.height - 1);
    box(picture, 10, 5, 30, 20);
    circle(picture, model.canvas.width - 3, 20, 12);  // across the right edge
    EXPECT_EQ(lowerCase(tifiles_vartype2fext(row.named, model.pictureType)),
              model.pictureExtension + 1)
        << model.calculator;
    EXPECT_EQ(groupExtensionOf(row.named), model.groupExtension + 1) << model.calculator;

    testing_support::TempDir dir;
    // libtifiles keeps only the token of Pic1 as it is on the colour calculators.
    const std::string name = model.pictureFormat == PictureFormat::kColour    ? "Pic1"
                             : model.naming == Naming::kPicVar                   ? "Pic0"
                             : model.fixedNameField || model.variableLength == 8 ? "formula"
                                                                                 : "notes";
    const std::vector<std::uint8_t> bytes = encodeTiPic(picture, name.c_str(), model);
    const std::string ours(bytes.begin(), bytes.end());
    EXPECT_EQ(ours.size(), picFileSizeOf(model)) << model.calculator;
    const std::string oursPath = (dir / ("ours" + std::string(model.pictureExtension))).string();
    testing_support::writeFile(oursPath, ours);

    FileContent* read = tifiles_content_create_regular(row.layout);
    ASSERT_EQ(tifiles_file_read_regular(oursPath.c_str(), read), 0) << model.calculator;
    ASSERT_EQ(read->num_entries, 1u);
    if (model.format == LinkFormat::kZ80) {
      EXPECT_EQ(read->stored_checksum, read->checksum) << model.calculator;
    }
    EXPECT_EQ(nameOf(*read->entries[0], model, row.layout), shownName(model, row.layout, name))
        << model.calculator;
    ASSERT_EQ(read->entries[0]->size, variableDataLengthOf(model)) << model.calculator;
    tifiles_content_delete_regular(read);

    FileContent* written = tifiles_content_create_regular(row.layout);
    const std::size_t dataLength = variableDataLengthOf(model);
    VarEntry* entry = tifiles_ve_create_alloc_data(dataLength);
    ASSERT_NE(entry, nullptr);
    const std::string raw = rawName(model, name);
    std::memcpy(entry->name, raw.data(), raw.size());
    if (model.format == LinkFormat::k68k) std::strcpy(entry->folder, "main");
    entry->version = model.entryVersion;
    entry->attr = model.entryFlag == 0x80 ? ATTRB_ARCHIVED : ATTRB_NONE;
    entry->type = model.pictureType;
    entry->size = static_cast<std::uint32_t>(dataLength);
    std::memcpy(entry->data, bytes.data() + variableDataAt(model), dataLength);
    tifiles_content_add_entry(written, entry);
    const std::string theirs = (dir / ("tilp" + std::string(model.pictureExtension))).string();
    ASSERT_EQ(tifiles_file_write_regular(theirs.c_str(), written, nullptr), 0);
    tifiles_content_delete_regular(written);
    expectSameButTheComment(testing_support::readFile(theirs), ours, model, model.calculator);
  }
  tifiles_library_exit();
}

}  // namespace
}  // namespace borvale
