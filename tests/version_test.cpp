// The version lives in CMakeLists.txt alone: the program, the manual page, the README and the
// Debian changelog all say the one CMake sets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "output/calculator_model.h"
#include "output/ti_pic.h"

namespace borvale {
namespace {

std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(Version, EveryDocumentSaysTheProjectsVersion) {
  const std::string version = BORVALE_VERSION;
  const std::string page = contentsOf(BORVALE_BINARY_DIR "/borvale.1");
  EXPECT_NE(page.find("\"borvale " + version + "\" \"User Commands\""), std::string::npos);
  EXPECT_NE(page.find("\n.B borvale " + version + "\n"), std::string::npos);
  EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder left in the manual page";

  const std::string readme = contentsOf(BORVALE_SOURCE_DIR "/README.md");
  EXPECT_NE(readme.find("prints `borvale " + version + "`"), std::string::npos);
  EXPECT_NE(readme.find("borvale_" + version + "_amd64.deb"), std::string::npos);
  // No other version is named where these are.
  for (const std::string& before : {std::string("prints `borvale "), std::string("borvale_")}) {
    for (std::size_t at = readme.find(before); at != std::string::npos;
         at = readme.find(before, at + 1)) {
      const std::size_t from = at + before.size();
      const std::size_t to = readme.find_first_not_of("0123456789.", from);
      if (to == from) continue;  // a name such as borvale_tests, not a version
      EXPECT_EQ(readme.substr(from, to - from), version) << readme.substr(at, to - at + 1);
    }
  }

  const std::string changelog = contentsOf(BORVALE_SOURCE_DIR "/packaging/changelog");
  EXPECT_EQ(changelog.rfind("borvale (" + version + ") ", 0), 0u);
}

// The calculators the manual page's table and the README's list are the model table's rows, each
// with its extension, canvas and file size.
TEST(Documents, EveryModelOfTheTableIsInTheManualPageAndTheReadme) {
  const std::string page = contentsOf(BORVALE_BINARY_DIR "/borvale.1");
  const std::string readme = contentsOf(BORVALE_SOURCE_DIR "/README.md");
  for (const CalculatorModel& model : kModels) {
    if (model.option == nullptr) continue;
    const std::string canvas =
        std::to_string(model.canvas.width) + " \\(mu " + std::to_string(model.canvas.height);
    const std::string row = std::string("\n") + model.option + "\t" + model.calculator + "\t\\&" +
                            model.pictureExtension + "\t" + canvas + "\t";
    EXPECT_NE(page.find(row), std::string::npos) << model.option;
    const std::string line =
        std::string("| `") + model.option + "` | " + std::to_string(model.canvas.width) + " × " +
        std::to_string(model.canvas.height) + " | `" + model.pictureExtension + "` (" +
        std::to_string(picFileSizeOf(model)) + " bytes) | `" + model.groupExtension + "` |";
    EXPECT_NE(readme.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace borvale
