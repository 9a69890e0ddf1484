#include "names/output_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace borvale {
namespace {

const CalculatorModel& kDefault = kDefaultModel;
const CalculatorModel& kTi85 = *findModel("85");
const CalculatorModel& kTi86 = *findModel("86");
const CalculatorModel& kTi82 = *findModel("82");
const CalculatorModel& kTi84 = *findModel("84p");
const CalculatorModel& kTi89 = *findModel("89");
const CalculatorModel& kV200 = *findModel("v200");

// The names of `picture` for `model`, which must be a picture name the run takes.
OutputNames namesOf(const char* picture, const CalculatorModel& model = kDefault) {
  const std::optional<OutputNames> names = OutputNames::of(picture, model);
  EXPECT_TRUE(names.has_value()) << picture;
  return names.value_or(*OutputNames::of("x", model));
}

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
    const OutputNames names = namesOf(c.picture);
    EXPECT_EQ(names.picName(), c.picture);
    EXPECT_EQ(names.single().tiPic, c.tiPic);
    EXPECT_EQ(names.single().bmp, c.bmp);
    EXPECT_EQ(names.single().png, std::string(c.picture) + ".png");
    EXPECT_EQ(names.single().variable, c.variable) << c.picture;
  }
}

// --model 85 names the file .85i and the variable as by default; --model 86 keeps the picture
// name as it stands and names the variable with up to eight characters.
TEST(OutputNames, EachModelsNames) {
  const struct {
    const char* picture;
    const CalculatorModel& model;
    const char* tiPic;
    const char* variable;
  } cases[] = {
      {"pic01", kTi85, "pic01.85i", "pic01"},
      {"ab", kTi85, "ab00000.85i", "ab000"},
      {"out/ab", kTi85, "out/ab.85i", "ab000"},
      {"pic01", kTi86, "pic01.86i", "pic01"},
      {"ab", kTi86, "ab.86i", "ab"},
      {"formulas", kTi86, "formulas.86i", "formulas"},
      {"formulas2", kTi86, "formulas2.86i", "formulas"},
      {"out/ab", kTi86, "out/ab.86i", "ab"},
      // PicN in any case names PicN; any other name Pic1.
      {"pic3", kTi84, "pic3.8xi", "Pic3"},
      {"out/PIC0", kTi84, "out/PIC0.8xi", "Pic0"},
      {"ab", kTi84, "ab.8xi", "Pic1"},
      {"pic", kTi84, "pic.8xi", "Pic1"},
      {"pic10", kTi84, "pic10.8xi", "Pic1"},
      {"Pic9", kTi82, "Pic9.82i", "Pic9"},
      {"pic3/x", kTi82, "pic3/x.82i", "Pic1"},
      // The first eight characters of the last component, in lower case.
      {"Forces", kTi89, "Forces.89i", "forces"},
      {"out/AB", kTi89, "out/AB.89i", "ab"},
      {"Formulas2", kV200, "Formulas2.v2i", "formulas"},
  };
  for (const auto& c : cases) {
    const OutputNames names = namesOf(c.picture, c.model);
    EXPECT_EQ(names.single().tiPic, c.tiPic) << c.picture;
    EXPECT_EQ(names.single().variable, c.variable) << c.picture;
    EXPECT_EQ(names.single().bmp, std::string(c.picture) + ".bmp");
  }
  for (const CalculatorModel* model : {&kTi85, &kTi86, &kTi84, &kTi89}) {
    EXPECT_FALSE(OutputNames::of("out/", *model).has_value());
  }
}

// Page k of N: the picture name with "-k", and a variable of 5 - d characters of the name's last
// component (padded with zeros) and k in d digits, d the digits of N; the TI-86 keeps 8 - d.
TEST(OutputNames, PageNames) {
  const struct {
    const char* picture;
    const CalculatorModel& model;
    int page, pages;
    const char* tiPic;
    const char* variable;
  } cases[] = {
      {"notes", kDefault, 1, 2, "notes-1.86i", "note1"},
      {"notes", kDefault, 2, 2, "notes-2.86i", "note2"},
      {"notes", kDefault, 9, 9, "notes-9.86i", "note9"},
      {"notes", kDefault, 1, 10, "notes-1.86i", "not01"},
      {"notes", kDefault, 10, 10, "notes-10.86i", "not10"},
      {"notes", kDefault, 12, 12, "notes-12.86i", "not12"},
      {"notes", kDefault, 99, 99, "notes-99.86i", "not99"},
      {"ab", kDefault, 3, 3, "ab-3.86i", "ab003"},
      {"a", kDefault, 7, 12, "a-7.86i", "a0007"},
      {"out/ab", kTi85, 2, 3, "out/ab-2.85i", "ab002"},
      {"formulas", kTi86, 3, 3, "formulas-3.86i", "formula3"},
      {"formulas", kTi86, 12, 12, "formulas-12.86i", "formul12"},
      {"ab", kTi86, 2, 3, "ab-2.86i", "ab2"},
      {"notes", kTi84, 1, 3, "notes-1.8xi", "Pic1"},
      {"notes", kTi84, 10, 10, "notes-10.8xi", "Pic0"},
      // From the picture name's PicN on: the calculator's other pictures stay as they are.
      {"pic5", kTi84, 1, 3, "pic5-1.8xi", "Pic5"},
      {"pic5", kTi84, 3, 3, "pic5-3.8xi", "Pic7"},
      {"PIC5", kTi84, 6, 6, "PIC5-6.8xi", "Pic0"},
      {"Pic0", kTi82, 1, 1, "Pic0-1.82i", "Pic0"},
      {"Forces", kTi89, 2, 3, "Forces-2.89i", "forces2"},
      {"Formulas", kV200, 12, 12, "Formulas-12.v2i", "formul12"},
  };
  for (const auto& c : cases) {
    const PictureNames page = namesOf(c.picture, c.model).page(c.page, c.pages);
    EXPECT_EQ(page.tiPic, c.tiPic) << c.picture << " " << c.page;
    EXPECT_EQ(page.variable, c.variable) << c.picture << " " << c.page;
    const std::string stem(c.tiPic, std::strlen(c.tiPic) - 4);
    EXPECT_EQ(page.bmp, stem + ".bmp");
    EXPECT_EQ(page.png, stem + ".png");
  }
  EXPECT_EQ(namesOf("notes").group(), "notes.86g");
  EXPECT_EQ(namesOf("notes", kTi85).group(), "notes.85g");
  EXPECT_EQ(namesOf("notes", kTi86).group(), "notes.86g");
  EXPECT_EQ(namesOf("notes", kTi84).group(), "notes.8xg");
  EXPECT_EQ(namesOf("notes", kV200).group(), "notes.v2g");
  // A picture name PicN takes the variables from PicN to Pic0: as many pages, no more; any
  // other name Pic1 on, with the one-page run's warning on page 1, of all the variables.
  EXPECT_EQ(namesOf("Pic5", kTi84).pagesProblem(6, false), "");
  EXPECT_EQ(namesOf("Pic5", kTi84).pagesProblem(7, false),
            "Error: the note needs 7 pages, and from Pic5 the variables go on to Pic0 alone "
            "(6 pages)");
  EXPECT_EQ(namesOf("Pic0", kTi84).pagesProblem(2, false),
            "Error: the note needs 2 pages, and from Pic0 the variables go on to Pic0 alone "
            "(1 page)");
  EXPECT_EQ(namesOf("notes", kTi84).pagesProblem(11, false),
            "Error: the note needs 11 pages, more than a group file holds (10)");
  EXPECT_EQ(namesOf("notes", kTi84).page(1, 3).warning,
            "Warning: the picture name \"notes\" is not one of Pic1 to Pic9 and Pic0: the "
            "variables are Pic1 to Pic3\n");
  EXPECT_EQ(namesOf("notes", kTi84).page(2, 3).warning, "");
  EXPECT_EQ(namesOf("Pic2", kTi84).page(1, 3).warning, "");
  // Pic1 to Pic0: ten pages; the others as many as the names tell apart.
  EXPECT_EQ(mostPagesOf(kTi84), 10u);
  EXPECT_EQ(mostPagesOf(kTi82), 10u);
  EXPECT_EQ(mostPagesOf(kTi89), 99u);
  EXPECT_EQ(mostPagesOf(kDefault), 64u);
  // Room for "-K" or "-KK" and the extension, as the note's page count needs it.
  EXPECT_EQ(OutputNames::longestPagedName(9), 505u);
  EXPECT_EQ(OutputNames::longestPagedName(10), 504u);
  EXPECT_TRUE(namesOf(std::string(505, 'p').c_str()).pageNamesFit(9));
  EXPECT_FALSE(namesOf(std::string(506, 'p').c_str()).pageNamesFit(2));
  EXPECT_FALSE(namesOf(std::string(505, 'p').c_str()).pageNamesFit(10));
  EXPECT_TRUE(namesOf(std::string(504, 'p').c_str()).pageNamesFit(99));
  const PictureNames last = namesOf(std::string(504, 'p').c_str()).page(99, 99);
  EXPECT_EQ(last.tiPic.size(), 511u);
  EXPECT_EQ(last.png.size(), 511u);
}

// Names whose last component is empty would make hidden files such as ".bmp" or "00000.86i".
TEST(OutputNames, AnEmptyLastComponentIsRefused) {
  for (const char* picture : {"", "out/", "a/b/", "/"}) {
    EXPECT_FALSE(OutputNames::of(picture, kDefault).has_value()) << picture;
  }
}

TEST(OutputNames, NamesThatDoNotFitTheBuffers) {
  const std::string longest(507, 'p');
  const OutputNames names = namesOf(longest.c_str());
  EXPECT_EQ(names.single().tiPic, longest + ".86i");
  EXPECT_EQ(names.single().bmp, longest + ".bmp");
  EXPECT_EQ(names.group(), longest + ".86g");
  EXPECT_FALSE(OutputNames::of((longest + "p").c_str(), kDefault).has_value());

  const std::string text(511, 't');
  EXPECT_TRUE(textFileNameFits(text.c_str()));
  EXPECT_FALSE(textFileNameFits((text + "t").c_str()));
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
    const std::string variable = namesOf(c.picture).single().variable;
    EXPECT_EQ(variableNameProblem(variable.c_str(), kDefaultModel) != nullptr, c.refused)
        << c.picture;
  }
  // The TI-86's eight characters all count.
  const struct {
    const char* picture;
    bool refused;
  } ti86[] = {{"formulas", false}, {"abcdefg-", true}, {"abcdefgh-", false}, {"9lives", true}};
  for (const auto& c : ti86) {
    const std::string variable = namesOf(c.picture, kTi86).single().variable;
    EXPECT_EQ(variableNameProblem(variable.c_str(), kTi86) != nullptr, c.refused) << c.picture;
  }
}

// The TI-89/92 take '_' as well; a picture name that names no PicN says what the variable is.
TEST(OutputNames, EachFamilysRulesAndWarnings) {
  const struct {
    const char* picture;
    const CalculatorModel& model;
    const char* warning;
  } cases[] = {
      {"my_pic", kTi89, ""},
      {"my_pic", kTi86,
       "Warning: the calculator will refuse the variable name \"my_pic\": it holds a character "
       "that is neither a letter nor a digit\n"},
      {"9lives", kTi89,
       "Warning: the calculator will refuse the variable name \"9lives\": it does not start "
       "with a letter\n"},
      {"a-b", kV200,
       "Warning: the calculator will refuse the variable name \"a-b\": it holds a character "
       "that is not a letter, a digit or _\n"},
      {"PIC7", kTi84, ""},
      {"notes", kTi84,
       "Warning: the picture name \"notes\" is not one of Pic1 to Pic9 and Pic0: the variable is "
       "Pic1\n"},
      {"out/9\x1b", kTi82,
       "Warning: the picture name \"9\\x1b\" is not one of Pic1 to Pic9 and Pic0: the variable "
       "is Pic1\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(namesOf(c.picture, c.model).single().warning, c.warning) << c.picture;
  }
  // Pages: each PicN is one the calculator takes; a cut name is checked page by page.
  EXPECT_EQ(namesOf("notes", kTi84).page(2, 3).warning, "");
  EXPECT_NE(namesOf("9lives", kTi89).page(2, 3).warning, "");
}

TEST(OutputNames, PrintableNamesEscapeWhatATerminalWouldObey) {
  EXPECT_EQ(printableName("notes.txt"), "notes.txt");
  EXPECT_EQ(printableName("no\x1b[2Jsuch"), "no\\x1b[2Jsuch");
  EXPECT_EQ(printableName("a\\b\x7f\xff"), "a\\x5cb\\x7f\\xff");
}

}  // namespace
}  // namespace borvale
