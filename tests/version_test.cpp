// The version lives in CMakeLists.txt alone: the program, the manual page, the README and the
// Debian changelog all say the one CMake sets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace borvale
