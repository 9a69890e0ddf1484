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
  } cases[] = {
      {"pic01", "pic01.86i", "pic01.bmp"},
      {"ab", "ab00000.86i", "ab.bmp"},
      {"abcd", "abcd00000.86i", "abcd.bmp"},
      {"abcde", "abcde.86i", "abcde.bmp"},
      {"", "00000.86i", ".bmp"},
      {"pic.bmp", "pic.bmp.86i", "pic.bmp.bmp"},
      {"out/p", "out/p.86i", "out/p.bmp"},
      {"d/p", "d/p00000.86i", "d/p.bmp"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(setPictureNames(c.picture));
    EXPECT_STREQ(picName, c.picture);
    EXPECT_STREQ(tiPicFileName, c.tiPic);
    EXPECT_STREQ(bmpFileName, c.bmp);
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
      {"pic01", false}, {"ab", false},         {"Forces", false},  {"x", false},
      {"out/p", true},  {"1abc", true},        {"my pic", true},   {"a-b", true},
      {"_pic", true},   {"caf\xc3\xa9", true}, {"abcde/x", false},  // only five count
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(setPictureNames(c.picture));
    EXPECT_EQ(variableNameProblem(tiPicFileName) != nullptr, c.refused) << c.picture;
  }
}

}  // namespace
}  // namespace borvale
