/*
 * Holds kModels to values written out by hand, together with the entry, group and file sizes that
 * ti_pic derives from each row, then tries the lookups by option, signature and extension. Rows
 * are compared by position and lookup results by address, so reordering kModels or adding a row
 * means changing the expectations here too.
 */
#include "output/calculator_model.h"

#include <gtest/gtest.h>

#include <string>

#include "output/ti_pic.h"

namespace borvale {
namespace {

// Each row as the calculators' link software has it; the interop tests check the same rows
// against libtifiles.
TEST(CalculatorModel, TheRowsOfTheTable) {
  const struct {
    const char* option;
    const char* picture;
    const char* group;
    // The lengths 11 and 10 count the literal's terminating zero, which belongs to the signature.
    std::string_view signature;
    CanvasSize canvas;
    std::size_t entrySize;  // a kZ80 entry, or a k68k section
    // For kZ80 this follows from the entry size: 64 entries of 1023 bytes make 65,472, and a 65th
    // would make 66,495, over 65,535.
    std::size_t mostPictures;
    // A kZ80 file is its entry and 57 bytes more, as in 1023 + 57 = 1080; a k68k file is its
    // section and 82 more.
    std::size_t fileSize;
  } rows[] = {
      {nullptr, ".86i", ".86g", {"**TI85**\x1A\x0C", 11}, {128, 63}, 1023, 64, 1080},
      {"85", ".85i", ".85g", {"**TI85**\x1A\x0C", 11}, {128, 63}, 1023, 64, 1080},
      {"86", ".86i", ".86g", {"**TI86**\x1A\x0A", 11}, {128, 63}, 1026, 63, 1083},
      {"82", ".82i", ".82g", {"**TI82**\x1A\x0A", 11}, {95, 63}, 773, 84, 830},
      {"83", ".83i", ".83g", {"**TI83**\x1A\x0A", 11}, {95, 63}, 773, 84, 830},
      {"83p", ".8xi", ".8xg", {"**TI83F*\x1A\x0A", 11}, {95, 63}, 775, 84, 832},
      {"84p", ".8xi", ".8xg", {"**TI83F*\x1A\x0A", 11}, {95, 63}, 775, 84, 832},
      {"89", ".89i", ".89g", {"**TI89**\x01", 10}, {159, 77}, 1553, 99, 1635},
      {"92", ".92i", ".92g", {"**TI92**\x01", 10}, {239, 103}, 3103, 99, 3185},
      {"92p", ".9xi", ".9xg", {"**TI92P*\x01", 10}, {239, 103}, 3103, 99, 3185},
      {"v200", ".v2i", ".v2g", {"**TI92P*\x01", 10}, {239, 103}, 3103, 99, 3185},
      // Two colour pictures fill the 16-bit data length of a group.
      {"84pce", ".8ci", ".8cg", {"**TI83F*\x1A\x0A", 11}, {132, 82}, 21964, 2, 22021},
      {"84pcse", ".8ci", ".8cg", {"**TI83F*\x1A\x0A", 11}, {132, 82}, 21964, 2, 22021},
  };
  // Fatal, because the loop below indexes both tables with the same i.
  ASSERT_EQ(std::size(kModels), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const CalculatorModel& model = kModels[i];
    const auto& row = rows[i];
    EXPECT_EQ(model.option == nullptr, row.option == nullptr) << i;
    // The default row has no option to look up, and findModel needs a string.
    if (row.option != nullptr) {
      // Comparing addresses tells apart rows that differ in little but the option, such as 83p and
      // 84p.
      EXPECT_EQ(findModel(row.option), &model) << row.option;
    }
    EXPECT_STREQ(model.pictureExtension, row.picture) << i;
    EXPECT_STREQ(model.groupExtension, row.group) << i;
    EXPECT_EQ(model.signature, row.signature) << i;
    EXPECT_EQ(model.canvas, row.canvas) << i;
    EXPECT_EQ(entrySizeOf(model), row.entrySize) << i;
    EXPECT_EQ(mostGroupPicturesOf(model), row.mostPictures) << i;
    EXPECT_EQ(picFileSizeOf(model), row.fileSize) << i;
    // The k68k limit of 99 does not come from a 16-bit length: 99 sections of 1553 bytes are
    // already 153,747.
    if (model.format == LinkFormat::kZ80) {
      // The most pictures fill the 16-bit data length, and one more would not.
      EXPECT_LE(groupFileSizeOf(model, row.mostPictures) - kDataStart - kChecksumSize, 65535u);
      EXPECT_GT(groupFileSizeOf(model, row.mostPictures + 1) - kDataStart - kChecksumSize, 65535u);
    }
  }
  EXPECT_EQ(&kDefaultModel, &kModels[0]);
  // Near misses show that the whole option must match, case included: a prefix, a longer string, a
  // trailing space and the calculator's name all fail.
  for (const char* unknown : {"", "84", "8", "860", "86 ", "TI-86", "83P", "V200", "89t"}) {
    EXPECT_EQ(findModel(unknown), nullptr) << unknown;
  }
}

TEST(CalculatorModel, ASignatureNamesTheFirstRowOfItsLayout) {
  const auto of = [](const std::string& bytes) {
    // The explicit size keeps the zero bytes inside the string, where a plain C string would end.
    return modelOfSignature({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
  };
  // The default row and the 85 row share this signature, and the default comes first.
  EXPECT_EQ(of(std::string("**TI85**\x1A\x0C\0", 11)), &kDefaultModel);
  EXPECT_EQ(of(std::string("**TI86**\x1A\x0A\0 and more", 20)), findModel("86"));
  EXPECT_EQ(of(std::string("**TI86**\x1A\x0A", 10)), nullptr);  // too short
  // The text is right but the tenth byte is the TI-85's, so no row matches.
  EXPECT_EQ(of(std::string("**TI86**\x1A\x0C\0", 11)), nullptr);
  // Four rows share this signature; the first of them, 83p, is returned even for a colour file.
  EXPECT_EQ(of(std::string("**TI83F*\x1A\x0A\0", 11)), findModel("83p"));
  EXPECT_EQ(of(std::string("**TI89**\x01\0main", 14)), findModel("89"));
  EXPECT_EQ(of(std::string("**TI92P*\x01\0", 10)), findModel("92p"));
  EXPECT_EQ(of(std::string("**TI92P*\x01", 9)), nullptr);
  EXPECT_EQ(of(std::string("**TI89**\x1A\x0A\0", 11)), nullptr);
  EXPECT_EQ(of(std::string("**TI84**\x1A\x0A\0", 11)), nullptr);
}

TEST(CalculatorModel, GroupFilesAreKnownByTheirExtensionInEitherCase) {
  const struct {
    const char* path;
    bool group;
  } cases[] = {
      {"notes.86g", true}, {"notes.85g", true},  {"n.8xg", true},      {"n.89G", true},
      {"n.v2g", true},     {"n.8cg", true},      {"NOTES.86G", true},  {"a/b.85G", true},
      {".86g", true},      {"notes.86i", false}, {"notes.85i", false}, {"86g", false},
      {"g", false},        {"", false},          {"notes.87g", false}, {"notes.86gx", false},
  };
  // The dot counts, so "86g" fails while ".86g" alone passes; "g" and the empty path are shorter
  // than the extensions.
  for (const auto& c : cases) EXPECT_EQ(namesAGroupFile(c.path), c.group) << c.path;
}

}  // namespace
}  // namespace borvale
