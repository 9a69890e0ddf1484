#include "driver/driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "driver/command_line.h"
#include "driver/output_names.h"
#include "driver/show_picture.h"
#include "driver/usage.h"
#include "output/file_write.h"
#include "output/half_blocks.h"
#include "output/ti_pic.h"

namespace borvale {

namespace {

// Reports a writer's failure; true when it succeeded.
bool reportWrite(bool written, const char* fileName) {
  if (!written) std::fprintf(stderr, "Error in writing file %s\n", printableName(fileName).c_str());
  return written;
}

// One line on standard error when the calculator will not take the variable's name; the files
// are written all the same.
void warnOfVariableName(const char* variable) {
  std::fputs(variableNameWarning(variable).c_str(), stderr);
}

const char* programName(char* argv[]) { return argv != nullptr ? argv[0] : nullptr; }

PicModel layoutOf(Model model) { return model == Model::kTi86 ? PicModel::kTi86 : PicModel::kTi85; }

// The files of one picture, the canvas's, under the names in the name buffers; false when any
// failed (each failure reported).
bool writePicture(const MonoMap& map, const CommandLine& line) {
  const bool tiPicWritten =
      reportWrite(map.writeTiPic(tiPicFileName, variableName, layoutOf(line.model)), tiPicFileName);
  const bool bmpWritten = reportWrite(map.writeBmp(bmpFileName), bmpFileName);
  const bool pngWritten = !line.png || reportWrite(map.writePng(pngFileName), pngFileName);
  return tiPicWritten && bmpWritten && pngWritten;
}

// A note of several pages: each page's files under its own names, then the group file of all of
// them, or nothing at all when there are more pages than the names or a group file can hold.
int writePages(MonoMap& map, const CommandLine& line, Progress& progress) {
  std::vector<std::unique_ptr<std::uint8_t[]>> pages = std::move(map.earlierPages);
  pages.push_back(std::move(map.pixels));
  const int count = static_cast<int>(pages.size());
  const int most =
      std::min(kMostPageNames, static_cast<int>(mostGroupPicturesOf(layoutOf(line.model))));
  if (count > most) {
    std::fprintf(stderr, "Error: the note needs %d pages, more than a group file holds (%d)\n",
                 count, most);
    return kExitFailure;
  }
  bool written = true;
  char variables[kMostPageNames][kLongestVariableName + 1];
  for (int page = 1; page <= count; ++page) {
    setPageNames(page, count, line.model);  // they fit: pageNamesFit was checked
    std::memcpy(variables[page - 1], variableName, sizeof variableName);
    progress.print("Page " + std::to_string(page) + " of " + std::to_string(count) + ": " +
                   printableName(tiPicFileName) + ", variable " + printableName(variableName) +
                   "\n");
    warnOfVariableName(variableName);
    map.pixels = std::move(pages[page - 1]);
    written = writePicture(map, line) && written;
    pages[page - 1] = std::move(map.pixels);
  }
  std::vector<const std::uint8_t*> pictures;
  std::vector<const char*> names;
  for (int page = 0; page < count; ++page) {
    pictures.push_back(pages[page].get());
    names.push_back(variables[page]);
  }
  progress.print("Group file " + printableName(groupFileName) + ": " + std::to_string(count) +
                 " pictures\n");
  try {
    const std::vector<std::uint8_t> group =
        encodeTiGroup(pictures.data(), names.data(), pictures.size(), layoutOf(line.model));
    progress.checksum(storedChecksum(group));
    written =
        reportWrite(writeWholeFile(groupFileName, group.data(), group.size()), groupFileName) &&
        written;
  } catch (const std::bad_alloc&) {
    written = reportWrite(false, groupFileName);  // no memory for its bytes
  }
  if (line.show) {
    for (int page = 0; page < count; ++page) {
      progress.print("Page " + std::to_string(page + 1) + " of " + std::to_string(count) + "\n");
      progress.print(halfBlocks(pages[page].get()));
    }
  }
  map.pixels = std::move(pages.back());
  return finishStandardOutput(progress, written ? kExitSuccess : kExitFailure);
}

}  // namespace

void printUsage(char* argv[]) { std::fputs(usageText(programName(argv)).c_str(), stderr); }

int finishStandardOutput(Progress& progress, int status) {
  if (progress.finish()) return status;
  std::fprintf(stderr, "Error in writing standard output\n");
  return kExitFailure;
}

int runBorvale(int argc, char* argv[], Progress& progress) {
  const CommandLine line = parseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      progress.print(helpText(programName(argv)));
      return finishStandardOutput(progress, kExitSuccess);
    case CommandLine::Action::kVersion:
      progress.print(std::string("borvale ") + kVersionNumber + "\n");
      return finishStandardOutput(progress, kExitSuccess);
    case CommandLine::Action::kUsage:
      printUsage(argv);
      return kExitFailure;
    case CommandLine::Action::kView:
      return showPictureFile(line.pictureFile, progress);
    case CommandLine::Action::kConvert:
      break;
  }
  // A picture name with an empty last component would make hidden files such as ".bmp".
  if (!setPictureNames(line.picture, line.model) || (line.pages && !pageNamesFit())) {
    printUsage(argv);
    return kExitFailure;
  }
  const bool textNameFits = setTextFileName(line.textFile);

  // A text too large to hold is the load error; nothing else here allocates more than a few
  // kilobytes, and the writers report their own allocation failures as write failures.
  std::optional<MonoMap> map;
  try {
    map.emplace(textNameFits ? textFileName : nullptr, progress);
  } catch (const std::bad_alloc&) {
    map.reset();
  }
  if (!map || map->getText() == nullptr) {
    std::fprintf(stderr, "Error in reading text file %s\n", printableName(line.textFile).c_str());
    return kExitFailure;
  }
  map->paging = line.pages;
  map->interpret();
  map->dropBlankLastPage();
  if (!map->earlierPages.empty()) return writePages(*map, line, progress);

  warnOfVariableName(variableName);  // only on a run that writes the files
  // Each writer runs whatever the other did, so one failure loses only its own file.
  const bool written = writePicture(*map, line);
  if (line.show) progress.print(halfBlocks(map->pixels.get()));
  return finishStandardOutput(progress, written ? kExitSuccess : kExitFailure);
}

}  // namespace borvale
