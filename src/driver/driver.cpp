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
#include "output/half_blocks.h"
#include "output/ti_pic.h"

namespace borvale {

namespace {

void writeUsage(std::FILE* out, char* argv[]) {
  const char* program = argv != nullptr && argv[0] != nullptr ? argv[0] : "borvale";
  std::fprintf(out, "\nUsage: %s <text file> <Ti pic file>\n", program);
  std::fprintf(out, "\neg. %s notes.txt pic01\n", program);
  std::fprintf(out, "\nTwo files txt01.86i and txt01.bmp will be produced\n\n");
  std::fprintf(out,
               "Version 1.1. borvale, notes to TI-85/TI-86 pictures; by the borvale project.\n");
}

// Reports a writer's failure; true when it succeeded.
bool reportWrite(bool written, const char* fileName) {
  if (!written) std::fprintf(stderr, "Error in writing file %s\n", fileName);
  return written;
}

// The status of a run that has printed what it had to on standard output.
int statusAfterStandardOutput(bool written, int status) {
  if (written) return status;
  std::fprintf(stderr, "Error in writing standard output\n");
  return kExitFailure;
}

bool flushStandardOutput() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; }

// `name` with every byte that is not printable ASCII written as \xNN, so that a message cannot
// carry control codes to the terminal.
std::string printable(const char* name) {
  std::string shown;
  for (const unsigned char c : std::string_view(name)) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    }
  }
  return shown;
}

// One line on standard error when the calculator will not take the variable's name; the files
// are written all the same.
void warnOfVariableName(const char* tiPicFile) {
  const char* problem = variableNameProblem(tiPicFile);
  if (problem == nullptr) return;
  const std::string variable(tiPicFile, strnlen(tiPicFile, 5));
  std::fprintf(stderr, "Warning: the calculator will refuse the variable name \"%s\": %s\n",
               printable(variable.c_str()).c_str(), problem);
}

// --show FILE: the picture in `path`, checked field by field, to standard output.
int viewPicture(const char* path, Progress& progress) {
  std::uint8_t file[kLongestPictureFile + 1];  // one byte more tells a file that is too long
  std::size_t size = 0;
  bool readable = false;
  if (std::FILE* in = std::fopen(path, "rb")) {
    size = std::fread(file, 1, sizeof file, in);
    readable = std::ferror(in) == 0;
    std::fclose(in);
  }
  if (!readable) {
    std::fprintf(stderr, "Error in reading picture file %s\n", path);
    return kExitFailure;
  }
  PictureFile picture;
  if (const char* problem = readPictureFile(file, size, picture)) {
    std::fprintf(stderr, "Error in reading picture file %s: %s\n", path, problem);
    return kExitFailure;
  }
  progress.print(halfBlocks(picture.pixels));
  return statusAfterStandardOutput(progress.finish(), kExitSuccess);
}

}  // namespace

void printUsage(char* argv[]) { writeUsage(stderr, argv); }

int runBorvale(int argc, char* argv[], Progress& progress) {
  const CommandLine line = parseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      writeUsage(stdout, argv);
      return statusAfterStandardOutput(flushStandardOutput(), kExitSuccess);
    case CommandLine::Action::kVersion:
      std::printf("borvale %s\n", kVersionNumber);
      return statusAfterStandardOutput(flushStandardOutput(), kExitSuccess);
    case CommandLine::Action::kUsage:
      printUsage(argv);
      return kExitFailure;
    case CommandLine::Action::kView:
      return viewPicture(line.pictureFile, progress);
    case CommandLine::Action::kConvert:
      break;
  }
  // An empty picture name would make hidden files ".bmp" and "00000.86i": a usage error.
  if (line.picture[0] == '\0' || !setPictureNames(line.picture)) {
    printUsage(argv);
    return kExitFailure;
  }
  const bool textNameFits = setTextFileName(line.textFile);
  warnOfVariableName(tiPicFileName);

  // A text too large to hold is the load error; nothing else here allocates more than a few
  // kilobytes, and the writers report their own allocation failures as write failures.
  std::optional<MonoMap> map;
  try {
    map.emplace(textNameFits ? textFileName : nullptr, progress);
  } catch (const std::bad_alloc&) {
    map.reset();
  }
  if (!map || map->getText() == nullptr) {
    std::fprintf(stderr, "Error in reading text file %s\n", line.textFile);
    return kExitFailure;
  }
  map->interpret();
  // Each writer runs whatever the other did, so one failure loses only its own file.
  const bool tiPicWritten = reportWrite(map->writeTiPic(tiPicFileName), tiPicFileName);
  const bool bmpWritten = reportWrite(map->writeBmp(bmpFileName), bmpFileName);
  const bool pngWritten = !line.png || reportWrite(map->writePng(pngFileName), pngFileName);
  if (line.show) progress.print(halfBlocks(map->pixels.get()));
  return statusAfterStandardOutput(
      progress.finish(), tiPicWritten && bmpWritten && pngWritten ? kExitSuccess : kExitFailure);
}

}  // namespace borvale
