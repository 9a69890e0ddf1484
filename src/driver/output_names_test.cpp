#include "driver/output_names.h"

#include <gtest/gtest.h>

#include <string>

namespace borvale {
namespace {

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
  for (const Model model : {Model::kTi85, Model::kTi86}) {
    EXPECT_FALSE(setPictureNames("out/", model));
  }
}

// Names whose last component is empty would make hidden files such as ".bmp" or "00000.86i".
TEST(OutputNames, AnEmptyLastComponentIsRefused) {
  for (const char* picture : {"", "out/", "a/b/", "/"}) {
    EXPECT_FALSE(setPictureNames(picture)) << picture;
    EXPECT_STREQ(tiPicFileName, "") << picture;
    EXPECT_STREQ(bmpFileName, "") << picture;
  }
}

TEST(OutputNames, NamesThatDoNotFitTheBuffers) {
  const std::string longest(507, 'p');
  ASSERT_TRUE(setPictureNames(longest.c_str()));
  EXPECT_EQ(std::string(tiPicFileName), longest + ".86i");
  EXPECT_EQ(std::string(bmpFileName), longest + ".bmp");
  EXPECT_FALSE(setPictureNames((longest + "p").c_str()));
  EXPECT_STREQ(tiPicFileName, "");

  const std::string text(511, 't');
  ASSERT_TRUE(setTextFileName(text.c_str()));
  EXPECT_EQ(std::string(textFileName), text);
  EXPECT_FALSE(setTextFileName((text + "t").c_str()));
  EXPECT_STREQ(textFileName, "");
}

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
  EXPECT_EQ(printableName("a\\b\x7f\xff"), "a\\x5cb\\x7f\\xff");
}

}  // namespace
}  // namespace borvale
