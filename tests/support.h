#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace borvale {

class MonoMap;

namespace testing_support {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
// A relative path of exactly `length` characters, in directories of 100-character names that
// it makes under `dir`.
std::string nestedPath(const std::filesystem::path& dir, std::size_t length);
// The number of entries in a directory.
std::size_t countEntries(const std::filesystem::path& dir);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// Every set pixel of the canvas as (x, y), row by row.
std::vector<std::pair<int, int>> setPixels(const MonoMap& map);

// The canvas rectangle from (x, y), `width` by `height`, one string per row: '#' set, '.' clear.
std::vector<std::string> crop(const MonoMap& map, int x, int y, int width, int height);

// The picture bytes and the variable name of a TI-85 picture file's contents.
std::string pictureOf(const std::string& tiPicFile);
std::string variableOf(const std::string& tiPicFile);

// The byte values of a whole canvas, for comparing two of them.
std::vector<std::uint8_t> canvasBytes(const MonoMap& map);

}  // namespace testing_support
}  // namespace borvale
