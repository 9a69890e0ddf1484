#include "cli/show_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/progress.h"
#include "names/output_names.h"
#include "output/calculator_model.h"
#include "output/half_blocks.h"
#include "output/ti_pic.h"
#include "platform/read_file.h"

namespace borvale {

int showPictureFile(const char* path, Progress& progress, std::optional<int> scale) {
  // One byte more than the longest file of any kind tells a file that is too long.
  std::vector<char> file(std::max(kLongestGroupFile, kLongestPictureFile) + 1);
  std::size_t size = 0;
  if (!readSmallFile(path, file.data(), file.size(), size)) {
    // Only a regular file is read: a FIFO or a device could hold the run up or never end.
    const char* why = std::strcmp(path, kStandardInputName) == 0
                          ? "--show reads a picture file by its name, not standard input"
                      : !fileExists(path) ? "there is no such file"
                                          : "it is not a regular file, or cannot be read";
    std::fprintf(stderr, "Error in reading picture file %s: %s\n", printableName(path).c_str(),
                 why);
    return kExitFailure;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  // A group file is known by its extension, or else by its content: a file that is no picture
  // file but reads as a group is shown as the group it is.
  std::vector<PictureFile> pictures(1);
  std::size_t failedEntry = 0;
  bool group = namesAGroupFile(path);
  const std::span<const CalculatorModel> models = modelsAtScale(scale.value_or(kDefaultScale));
  const char* problem = nullptr;
  if (group) {
    problem = readPictureGroup(bytes, size, pictures, failedEntry, models);
  } else if ((problem = readPictureFile(bytes, size, pictures[0], models)) != nullptr) {
    std::vector<PictureFile> entries;
    std::size_t failed = 0;
    if (readPictureGroup(bytes, size, entries, failed, models) == nullptr) {
      group = true;
      problem = nullptr;
      pictures = std::move(entries);
    }
  }
  if (problem != nullptr) {
    const std::string entry =
        failedEntry == 0 ? std::string() : "entry " + std::to_string(failedEntry) + ": ";
    std::fprintf(stderr, "Error in reading picture file %s: %s%s\n", printableName(path).c_str(),
                 entry.c_str(), problem);
    return kExitFailure;
  }
  const CanvasSize canvas = pictures.front().picture.size();
  if (scale && canvas != kColourScreen && canvas != kColourCanvas) {
    std::fprintf(stderr,
                 "Error: --scale is for the pictures of the calculators with a colour screen; %s "
                 "is not one\n",
                 printableName(path).c_str());
    return kExitFailure;
  }
  // All of it made before any is printed: a run that cannot hold it prints nothing.
  std::string shown;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (group) {
      shown += "Picture " + std::to_string(i + 1) + " of " + std::to_string(pictures.size()) +
               ": " + printableName(pictures[i].variable) + "\n";
    }
    shown += halfBlocks(pictures[i].picture);
  }
  progress.print(shown);
  return finishStandardOutput(progress, kExitSuccess);
}

}  // namespace borvale
