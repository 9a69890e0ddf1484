/*
 * Runs parseCommandLine on tables of argument lists and compares the resulting fields. Arguments
 * builds an argv for each case and must outlive the CommandLine parsed from it, whose string
 * pointers lead into its storage. The three tests cover where options end, how --show and --png
 * choose the action, and how --model takes its value.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace borvale {
namespace {

using Action = CommandLine::Action;

// The arguments as main receives them; they live as long as this object, and so do the
// pointers into them that a CommandLine keeps.
struct Arguments {
  // The program name goes in before any pointer is taken, because inserting moves the strings and
  // may reallocate the vector, which would leave earlier pointers dangling.
  explicit Arguments(std::vector<std::string> given) : strings(std::move(given)) {
    strings.insert(strings.begin(), "borvale");
    for (std::string& arg : strings) argv.push_back(arg.data());
    // The closing null matches what main receives in argv[argc]. It is not counted, since parse
    // passes the size of strings.
    argv.push_back(nullptr);
  }
  CommandLine parse() { return parseCommandLine(static_cast<int>(strings.size()), argv.data()); }

  // Must not change once argv is filled. A copy of the object would still point into the strings
  // of the original.
  std::vector<std::string> strings;
  std::vector<char*> argv;
};

// Options end at the first argument that is not one, so a later "--help" is a picture name or is
// ignored. After "--" even "-V" is a text file, and a second "--" is the picture name. With "-V"
// before "--help" the first one decides.
TEST(CommandLine, OptionsBeforeTheTwoArguments) {
  const struct {
    std::vector<std::string> args;
    Action action;
    const char* textFile;
    const char* picture;
  } cases[] = {
      {{"notes.txt", "pic01"}, Action::kConvert, "notes.txt", "pic01"},
      {{"notes.txt", "pic01", "--help"}, Action::kConvert, "notes.txt", "pic01"},
      {{"notes.txt", "--help"}, Action::kConvert, "notes.txt", "--help"},
      {{"-", "pic"}, Action::kConvert, "-", "pic"},
      {{"--", "--help", "pic"}, Action::kConvert, "--help", "pic"},
      {{"--", "-V", "--"}, Action::kConvert, "-V", "--"},
      {{"-x", "pic"}, Action::kConvert, "-x", "pic"},  // not an option: a file name as before
      {{"--help"}, Action::kHelp, nullptr, nullptr},
      {{"-h", "notes.txt", "pic"}, Action::kHelp, nullptr, nullptr},
      {{"--version"}, Action::kVersion, nullptr, nullptr},
      {{"-V", "--help"}, Action::kVersion, nullptr, nullptr},
      {{}, Action::kUsage, nullptr, nullptr},
      {{"notes.txt"}, Action::kUsage, nullptr, nullptr},
      {{"--", "notes.txt"}, Action::kUsage, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // A named object rather than a temporary, so that the strings are still there when the
    // expectations read line.
    Arguments arguments(c.args);
    const CommandLine line = arguments.parse();
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(line.action, c.action) << what;
    // Compares the text, not the pointers, and two nulls count as equal, which covers the cases
    // that set no file.
    EXPECT_STREQ(line.textFile, c.textFile) << what;
    EXPECT_STREQ(line.picture, c.picture) << what;
  }
}

// One argument is viewed only with --show and without --png. In {"--show", "--", "--png"} the last
// word comes after "--", so it is the file to view and png stays false. With both options and a
// single file the result is the usage action, though both flags remain set.
TEST(CommandLine, ShowAndPng) {
  const struct {
    std::vector<std::string> args;
    Action action;
    bool show, png;
    const char* pictureFile;
  } cases[] = {
      {{"--show", "notes.txt", "pic"}, Action::kConvert, true, false, nullptr},
      {{"--png", "--show", "notes.txt", "pic"}, Action::kConvert, true, true, nullptr},
      {{"--show", "pic.86i"}, Action::kView, true, false, "pic.86i"},
      {{"--show", "--", "--png"}, Action::kView, true, false, "--png"},
      {{"--show", "--png", "pic.86i"}, Action::kUsage, true, true, nullptr},  // nothing to write
      {{"--png", "pic.86i"}, Action::kUsage, false, true, nullptr},
      {{"notes.txt", "--show", "pic"}, Action::kConvert, false, false, nullptr},  // a name
  };
  for (const auto& c : cases) {
    Arguments arguments(c.args);
    const CommandLine line = arguments.parse();
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(line.action, c.action) << what;
    EXPECT_EQ(line.show, c.show) << what;
    EXPECT_EQ(line.png, c.png) << what;
    EXPECT_STREQ(line.pictureFile, c.pictureFile) << what;
  }
}

// A repeated --model overrides the earlier one. The option takes the next argument whatever it is,
// so {"--model", "notes.txt", "pic"} fails with "notes.txt" as the value given.
TEST(CommandLine, Model) {
  const struct {
    std::vector<std::string> args;
    Action action;
    // Not compared in the kBadModel cases, where null is only a filler.
    const CalculatorModel* model;
    const char* given;  // for kBadModel
  } cases[] = {
      {{"notes.txt", "pic"}, Action::kConvert, &kDefaultModel, nullptr},
      {{"--model", "85", "notes.txt", "pic"}, Action::kConvert, findModel("85"), nullptr},
      {{"--model", "86", "--png", "notes.txt", "pic"}, Action::kConvert, findModel("86"), nullptr},
      {{"--model=86", "notes.txt", "pic"}, Action::kConvert, findModel("86"), nullptr},
      {{"--model=85", "--model", "86", "n", "p"}, Action::kConvert, findModel("86"), nullptr},
      {{"--model", "84", "notes.txt", "pic"}, Action::kBadModel, nullptr, "84"},
      {{"--model=84", "notes.txt", "pic"}, Action::kBadModel, nullptr, "84"},
      {{"--model=", "notes.txt", "pic"}, Action::kBadModel, nullptr, ""},
      {{"--model", "notes.txt", "pic"}, Action::kBadModel, nullptr, "notes.txt"},
      {{"--model"}, Action::kBadModel, nullptr, nullptr},
      {{"--models", "86", "n"}, Action::kConvert, &kDefaultModel, nullptr},         // a text file
      {{"notes.txt", "--model", "86"}, Action::kConvert, &kDefaultModel, nullptr},  // a picture
  };
  for (const auto& c : cases) {
    Arguments arguments(c.args);
    const CommandLine line = arguments.parse();
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(line.action, c.action) << what;
    if (c.action == Action::kBadModel) {
      // Null and empty must stay distinct: a bare "--model" at the end gives null, while
      // "--model=" gives "".
      EXPECT_EQ(line.givenModel == nullptr, c.given == nullptr) << what;
      if (c.given != nullptr && line.givenModel != nullptr) {
        EXPECT_STREQ(line.givenModel, c.given) << what;
      }
    } else {
      // Compares addresses, so the parser must return the very object that findModel gives, or
      // kDefaultModel itself when no option was read.
      EXPECT_EQ(line.model, c.model) << what;
    }
  }
}

}  // namespace
}  // namespace borvale
