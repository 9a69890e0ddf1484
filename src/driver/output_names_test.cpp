/*
 * Checks the names derived from a picture argument: the calculator file, the previews, the group
 * file and the variable, for one picture and for numbered pages. The functions under test write to
 * global buffers, so each case calls a setter first and compares the buffers before the next call
 * overwrites them. Page names build on picName, which is why setPictureNames has to run before
 * setPageNames or pageNamesFit.
 */
#include "driver/output_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace borvale {
namespace {

// Two lengths are at work. The zeros on the file depend on the whole argument: "out/p" has five
// characters and gets none, while "d/p" has three and gets all five. The variable depends on the
// last component alone, so both give "p0000".
TEST(OutputNames, ZerosOnlyForShortNamesAndOnlyOnTheCalculatorFile) {
  const struct {
    const char* picture;
    const char* tiPic;
    const char* bmp;
    const char* variable;  // after the last component of the picture name
  } cases[] = {
      {"pic01", "pic01.86i", "pic01.bmp", "pic01"},
      {"ab", "ab00000.86i", "ab.bmp", "ab000"},
      {"abcd", "abcd00000.86i", "abcd.bmp", "abcd0"},
      {"abcde", "abcde.86i", "abcde.bmp", "abcde"},
      {"pic.bmp", "pic.bmp.86i", "pic.bmp.bmp", "pic.b"},
      {"out/p", "out/p.86i", "out/p.bmp", "p0000"},
      {"d/p", "d/p00000.86i", "d/p.bmp", "p0000"},
      {"out/pic01", "out/pic01.86i", "out/pic01.bmp", "pic01"},
      {"out/ab", "out/ab.86i", "out/ab.bmp", "ab000"},
      {"a/b/notes", "a/b/notes.86i", "a/b/notes.bmp", "notes"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(setPictureNames(c.picture));
    EXPECT_STREQ(picName, c.picture);
    EXPECT_STREQ(tiPicFileName, c.tiPic);
    EXPECT_STREQ(bmpFileName, c.bmp);
    EXPECT_STREQ(variableName, c.variable) << c.picture;
  }
}

// --model 85 names the file .85i and the variable as by default; --model 86 keeps the picture
// name as it stands and names the variable with up to eight characters.
TEST(OutputNames, EachModelsNames) {
  // "formulas2" shows the TI-86 cut: the file keeps all nine characters, but the variable stops at
  // eight.
  const struct {
    const char* picture;
    Model model;
    const char* tiPic;
    const char* variable;
  } cases[] = {
      {"pic01", Model::kTi85, "pic01.85i", "pic01"},
      {"ab", Model::kTi85, "ab00000.85i", "ab000"},
      {"out/ab", Model::kTi85, "out/ab.85i", "ab000"},
      {"pic01", Model::kTi86, "pic01.86i", "pic01"},
      {"ab", Model::kTi86, "ab.86i", "ab"},
      {"formulas", Model::kTi86, "formulas.86i", "formulas"},
      {"formulas2", Model::kTi86, "formulas2.86i", "formulas"},
      {"out/ab", Model::kTi86, "out/ab.86i", "ab"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(setPictureNames(c.picture, c.model));
    EXPECT_STREQ(tiPicFileName, c.tiPic) << c.picture;
    EXPECT_STREQ(variableName, c.variable) << c.picture;
    EXPECT_STREQ(bmpFileName, (std::string(c.picture) + ".bmp").c_str());
  }
  // The refusal of an empty last component does not depend on the model.
  for (const Model model : {Model::kTi85, Model::kTi86}) {
    EXPECT_FALSE(setPictureNames("out/", model));
  }
}

// Page k of N: the picture name with "-k", and a variable of 5 - d characters of the name's last
// component (padded with zeros) and k in d digits, d the digits of N; the TI-86 keeps 8 - d.
TEST(OutputNames, PageNames) {
  // Going from 9 of 9 to 1 of 10 takes one more character from the stem: "note9" becomes "not01".
  // Only the variable pads its number, so page 1 of 10 is still "notes-1.86i" on disk.
  const struct {
    const char* picture;
    Model model;
    int page, pages;
    const char* tiPic;
    const char* variable;
  } cases[] = {
      {"notes", Model::kDefault, 1, 2, "notes-1.86i", "note1"},
      {"notes", Model::kDefault, 2, 2, "notes-2.86i", "note2"},
      {"notes", Model::kDefault, 9, 9, "notes-9.86i", "note9"},
      {"notes", Model::kDefault, 1, 10, "notes-1.86i", "not01"},
      {"notes", Model::kDefault, 10, 10, "notes-10.86i", "not10"},
      {"notes", Model::kDefault, 12, 12, "notes-12.86i", "not12"},
      {"notes", Model::kDefault, 99, 99, "notes-99.86i", "not99"},
      {"ab", Model::kDefault, 3, 3, "ab-3.86i", "ab003"},
      {"a", Model::kDefault, 7, 12, "a-7.86i", "a0007"},
      {"out/ab", Model::kTi85, 2, 3, "out/ab-2.85i", "ab002"},
      {"formulas", Model::kTi86, 3, 3, "formulas-3.86i", "formula3"},
      {"formulas", Model::kTi86, 12, 12, "formulas-12.86i", "formul12"},
      {"ab", Model::kTi86, 2, 3, "ab-2.86i", "ab2"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(setPictureNames(c.picture, c.model));
    ASSERT_TRUE(setPageNames(c.page, c.pages, c.model));
    EXPECT_STREQ(tiPicFileName, c.tiPic) << c.picture << " " << c.page;
    EXPECT_STREQ(variableName, c.variable) << c.picture << " " << c.page;
    // Cutting the four-character extension from the expected calculator name leaves the stem of
    // the BMP name. This works because page names never get the five zeros, even for a short name
    // such as "ab".
    EXPECT_EQ(std::string(bmpFileName), std::string(c.tiPic, std::strlen(c.tiPic) - 4) + ".bmp");
  }
  // The group name is set by setPictureNames and left alone by setPageNames, so it needs no page
  // number here.
  ASSERT_TRUE(setPictureNames("notes", Model::kTi85));
  EXPECT_STREQ(groupFileName, "notes.85g");
  ASSERT_TRUE(setPictureNames("notes", Model::kTi86));
  EXPECT_STREQ(groupFileName, "notes.86g");
  // A picture name with no room left for "-99" and the extension.
  ASSERT_TRUE(setPictureNames(std::string(505, 'p').c_str()));
  // 505 characters plus three for "-99" and four for the extension make 512, which leaves no byte
  // for the NUL; 504 make 511 and fit.
  EXPECT_FALSE(pageNamesFit());
  ASSERT_TRUE(setPictureNames(std::string(504, 'p').c_str()));
  EXPECT_TRUE(pageNamesFit());
}

// Names whose last component is empty would make hidden files such as ".bmp" or "00000.86i".
TEST(OutputNames, AnEmptyLastComponentIsRefused) {
  for (const char* picture : {"", "out/", "a/b/", "/"}) {
    EXPECT_FALSE(setPictureNames(picture)) << picture;
    EXPECT_STREQ(tiPicFileName, "") << picture;
    EXPECT_STREQ(bmpFileName, "") << picture;
  }
}

// 507 characters and a four-character extension make 511, which with the NUL fill the 512 bytes
// exactly.
TEST(OutputNames, NamesThatDoNotFitTheBuffers) {
  const std::string longest(507, 'p');
  ASSERT_TRUE(setPictureNames(longest.c_str()));
  EXPECT_EQ(std::string(tiPicFileName), longest + ".86i");
  EXPECT_EQ(std::string(bmpFileName), longest + ".bmp");
  // One character more is refused, and the earlier name must be gone rather than left behind.
  EXPECT_FALSE(setPictureNames((longest + "p").c_str()));
  EXPECT_STREQ(tiPicFileName, "");

  // The text file name takes no extension, so it may use all 511 characters.
  const std::string text(511, 't');
  ASSERT_TRUE(setTextFileName(text.c_str()));
  EXPECT_EQ(std::string(textFileName), text);
  EXPECT_FALSE(setTextFileName((text + "t").c_str()));
  EXPECT_STREQ(textFileName, "");
}

// The verdict is on the variable after cutting and padding, not on the argument: "abcd-" keeps its
// dash within five characters and is refused, while "abcde-" loses it and passes.
TEST(OutputNames, VariableNamesTheCalculatorRefuses) {
  const struct {
    const char* picture;
    bool refused;
  } cases[] = {
      {"pic01", false},  {"ab", false},         {"Forces", false},  {"x", false},
      {"out/p", false},  {"1abc", true},        {"my pic", true},   {"a-b", true},
      {"_pic", true},    {"caf\xc3\xa9", true}, {"abcde/x", false}, {"abcd-", true},
      {"abcde-", false},  // only five count
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(setPictureNames(c.picture));
    EXPECT_EQ(variableNameProblem(variableName) != nullptr, c.refused) << c.picture;
  }
  // The TI-86's eight characters all count.
  const struct {
    // With eight characters kept, the dash of "abcdefg-" is the eighth and counts; that of
    // "abcdefgh-" is the ninth and is dropped.
    const char* picture;
    bool refused;
  } ti86[] = {{"formulas", false}, {"abcdefg-", true}, {"abcdefgh-", false}, {"9lives", true}};
  for (const auto& c : ti86) {
    ASSERT_TRUE(setPictureNames(c.picture, Model::kTi86));
    EXPECT_EQ(variableNameProblem(variableName) != nullptr, c.refused) << c.picture;
  }
}

TEST(OutputNames, PrintableNamesEscapeWhatATerminalWouldObey) {
  EXPECT_EQ(printableName("notes.txt"), "notes.txt");
  EXPECT_EQ(printableName("no\x1b[2Jsuch"), "no\\x1b[2Jsuch");
  // 0x7f is the first byte above the printable range, and 0xff checks that high bytes are treated
  // as unsigned when split into two hex digits.
  EXPECT_EQ(printableName("a\\b\x7f\xff"), "a\\x5cb\\x7f\\xff");
}

}  // namespace
}  // namespace borvale
