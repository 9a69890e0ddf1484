/*
 * Feeds argument lists to parseCommandLine through a helper that builds an argv, and compares the
 * results with a table.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace borvale {
namespace {

using Action = CommandLine::Action;

CommandLine parse(std::vector<std::string> args) {
  // Parsing starts at argv[1], so slot 0 needs a name. The insert comes before the pointers are
  // taken because it can move the strings.
  args.insert(args.begin(), "borvale");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  // Ends argv as main's does; argc is args.size(), so the null is not counted.
  argv.push_back(nullptr);
  return parseCommandLine(static_cast<int>(args.size()), argv.data());
}

// In the row "--", "-V", "--" the first "--" moves the index to 2, so "-V" and the last "--"
// become the names.
TEST(CommandLine, OptionsBeforeTheTwoArguments) {
  const struct {
    std::vector<std::string> args;
    Action action;
    // EXPECT_STREQ matches nullptr only with another null pointer, not with an empty string.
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
    const CommandLine line = parse(c.args);
    const std::string what = testing::PrintToString(c.args);
    EXPECT_EQ(line.action, c.action) << what;
    EXPECT_STREQ(line.textFile, c.textFile) << what;
    EXPECT_STREQ(line.picture, c.picture) << what;
  }
}

}  // namespace
}  // namespace borvale
