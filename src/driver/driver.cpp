#include "driver/driver.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "canvas/mono_map.h"
#include "driver/command_line.h"
#include "driver/output_names.h"
#include "driver/show_picture.h"
#include "driver/usage.h"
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
  const char* problem = variableNameProblem(variable);
  if (problem == nullptr) return;
  std::fprintf(stderr, "Warning: the calculator will refuse the variable name \"%s\": %s\n",
               printableName(variable).c_str(), problem);
}

const char* programName(char* argv[]) { return argv != nullptr ? argv[0] : nullptr; }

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
  if (!setPictureNames(line.picture, line.model)) {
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
  warnOfVariableName(variableName);  // only on a run that writes the files
  map->interpret();
  // Each writer runs whatever the other did, so one failure loses only its own file.
  const bool tiPicWritten =
      reportWrite(map->writeTiPic(tiPicFileName, variableName,
                                  line.model == Model::kTi86 ? PicModel::kTi86 : PicModel::kTi85),
                  tiPicFileName);
  const bool bmpWritten = reportWrite(map->writeBmp(bmpFileName), bmpFileName);
  const bool pngWritten = !line.png || reportWrite(map->writePng(pngFileName), pngFileName);
  if (line.show) progress.print(halfBlocks(map->pixels.get()));
  return finishStandardOutput(progress,
                              tiPicWritten && bmpWritten && pngWritten ? kExitSuccess : kExitFailure);
}

}  // namespace borvale
