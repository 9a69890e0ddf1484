// The folders of src/ form layers: each knows only the ones below it. The canvas knows nothing
// but itself; the drawing and the text know the canvas; the encoders the canvas; the names the
// model table and the platform's path separators; the conversion the text, the encoders and the
// names; the programs the conversion and what it returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace borvale {
namespace {

namespace fs = std::filesystem;

// For each folder, the folders its sources may include from (their tests may include more).
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"canvas", {"canvas"}},
    {"draw", {"canvas", "draw"}},
    {"text", {"canvas", "draw", "text"}},
    {"output", {"canvas", "output"}},
    {"platform", {"platform"}},
    {"names", {"names", "output", "platform"}},
    {"convert", {"canvas", "text", "output", "names", "convert"}},
    {"cli", {"canvas", "draw", "text", "output", "platform", "names", "convert", "cli"}},
    {"web", {"canvas", "text", "output", "names", "convert", "web"}},
};

// The folder of a line `#include "folder/file.h"`, or "" for any other line (a file of the
// includer's own folder, or of the folder the build picks, such as "line_form.h").
std::string includedFolder(const std::string& line) {
  const std::string directive = "#include \"";
  if (line.rfind(directive, 0) != 0) return "";
  const std::size_t end = line.find('"', directive.size());
  const std::size_t slash = line.find('/', directive.size());
  if (slash == std::string::npos || slash > end) return "";
  return line.substr(directive.size(), slash - directive.size());
}

bool isTest(const fs::path& file) { return file.stem().string().ends_with("_test"); }

TEST(Layers, EveryFolderIncludesOnlyTheLayersBelowIt) {
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(BORVALE_SOURCE_DIR "/src")) {
    const fs::path& file = entry.path();
    if (!entry.is_regular_file() || isTest(file)) continue;
    // The layer is the folder under src/; a folder within it (draw/native/) is of its layer.
    const fs::path within = fs::relative(file, BORVALE_SOURCE_DIR "/src");
    const std::string folder = within.begin()->string();
    ASSERT_TRUE(kMayInclude.count(folder)) << "a folder of no layer: " << folder;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      const std::string included = includedFolder(line);
      if (included.empty()) continue;
      EXPECT_TRUE(kMayInclude.at(folder).count(included))
          << file.filename() << " includes " << line;
      ++checked;
    }
  }
  EXPECT_GT(checked, 50);
}

// The canvas header shows the picture and the cursor alone: only the standard library.
TEST(Layers, TheCanvasHeaderIncludesOnlyTheStandardLibrary) {
  std::ifstream in(BORVALE_SOURCE_DIR "/src/canvas/mono_map.h");
  ASSERT_TRUE(in);
  std::string line;
  int includes = 0;
  while (std::getline(in, line)) {
    if (line.rfind("#include", 0) != 0) continue;
    ++includes;
    EXPECT_EQ(line.find('"'), std::string::npos) << line;
  }
  EXPECT_GT(includes, 0);
}

}  // namespace
}  // namespace borvale
