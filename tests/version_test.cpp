// The version lives in CMakeLists.txt alone: the program, the manual page, the README and the
// Debian changelog all say the one CMake sets.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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
  const std::regex named(R"(prints `borvale ([0-9.]+)`|borvale_([0-9.]+)_amd64\.deb)");
  for (std::sregex_iterator it(readme.begin(), readme.end(), named), end; it != end; ++it) {
    EXPECT_EQ((*it)[1].matched ? (*it)[1].str() : (*it)[2].str(), version) << it->str();
  }

  const std::string changelog = contentsOf(BORVALE_SOURCE_DIR "/packaging/changelog");
  EXPECT_EQ(changelog.rfind("borvale (" + version + ") ", 0), 0u);
}

}  // namespace
}  // namespace borvale
