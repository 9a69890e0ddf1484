/*
 * Gives tests a scratch directory, whole-file input and output, and plain vectors and strings
 * drawn from canvases and picture files, ready to compare. The directory counter is the only state
 * kept between calls. The picture helpers work on bytes already in memory, such as readFile
 * returns.
 */
#include "support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "canvas/mono_map.h"
#include "output/ti_pic.h"

namespace borvale::testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates concurrent test processes, the counter separates directories within
  // one.
  path_ = std::filesystem::temp_directory_path() /
          ("borvale-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // A process that had the same id earlier may have left its directory behind.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken away the owner's permissions, which would block the removal. The
  // error_code overloads keep a failure from throwing out of the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// A file that can't be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string nestedPath(const std::filesystem::path& dir, std::size_t length) {
  std::string path;
  // Leaves 1 to 101 characters for the last name, so the path never ends in a slash: 250 gives two
  // directories (202 characters) and 48 of 'f'. That last entry is not created.
  while (length - path.size() > 101) {
    path += std::string(100, 'd') + "/";
    std::filesystem::create_directories(dir / path);
  }
  return path + std::string(length - path.size(), 'f');
}

std::size_t countEntries(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::pair<int, int>> setPixels(const MonoMap& map) {
  std::vector<std::pair<int, int>> pixels;
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width(); ++x) {
      if (map.testPixel(x, y) != 0) pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

std::vector<std::string> crop(const MonoMap& map, int x, int y, int width, int height) {
  std::vector<std::string> rows;
  for (int row = y; row < y + height; ++row) {
    std::string line;
    for (int column = x; column < x + width; ++column) {
      line += map.testPixel(column, row) != 0 ? '#' : '.';
    }
    rows.push_back(line);
  }
  return rows;
}

std::vector<std::uint8_t> canvasBytes(const MonoMap& map) {
  return {map.pixels.begin(), map.pixels.end()};
}

}  // namespace borvale::testing_support

namespace borvale::testing_support {

std::string pictureOf(const std::string& tiPicFile) {
  // Offsets are the default model's; substr throws if the contents end before the picture starts.
  return tiPicFile.substr(kDataStart + entryPictureAt(kDefaultModel), kPictureBytes);
}

std::string variableOf(const std::string& tiPicFile) {
  return tiPicFile.substr(kDataStart + kEntryNameAt, kDefaultModel.nameField);
}

}  // namespace borvale::testing_support
