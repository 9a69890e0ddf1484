#include "driver/driver.h"

#include <cstdio>
#include <new>
#include <optional>

#include "canvas/mono_map.h"
#include "driver/output_names.h"

namespace borvale {

void printUsage(char* argv[]) {
  const char* program = argv != nullptr && argv[0] != nullptr ? argv[0] : "borvale";
  std::fprintf(stderr, "\nUsage: %s <text file> <Ti pic file>\n", program);
  std::fprintf(stderr, "\neg. %s notes.txt pic01\n", program);
  std::fprintf(stderr, "\nTwo files txt01.86i and txt01.bmp will be produced\n\n");
  std::fprintf(stderr,
               "Version 1.1. borvale, notes to TI-85/TI-86 pictures; by the borvale project.\n");
}

namespace {

// Reports a writer's failure; true when it succeeded.
bool reportWrite(bool written, const char* fileName) {
  if (!written) std::fprintf(stderr, "Error in writing file %s\n", fileName);
  return written;
}

}  // namespace

int runBorvale(int argc, char* argv[], Progress& progress) {
  // An empty picture name would make hidden files ".bmp" and "00000.86i": a usage error.
  if (argc < 3 || argv[2][0] == '\0') {
    printUsage(argv);
    return kExitFailure;
  }
  const bool textNameFits = setTextFileName(argv[1]);
  if (!setPictureNames(argv[2])) {
    printUsage(argv);
    return kExitFailure;
  }

  // A text too large to hold is the load error; nothing else here allocates more than a few
  // kilobytes, and the writers report their own allocation failures as write failures.
  std::optional<MonoMap> map;
  try {
    map.emplace(textNameFits ? textFileName : nullptr, progress);
  } catch (const std::bad_alloc&) {
    map.reset();
  }
  if (!map || map->getText() == nullptr) {
    std::fprintf(stderr, "Error in reading text file %s\n", argv[1]);
    return kExitFailure;
  }
  map->interpret();
  // Each writer runs whatever the other did, so one failure loses only its own file.
  const bool tiPicWritten = reportWrite(map->writeTiPic(tiPicFileName), tiPicFileName);
  const bool bmpWritten = reportWrite(map->writeBmp(bmpFileName), bmpFileName);
  if (!progress.finish()) {
    std::fprintf(stderr, "Error in writing standard output\n");
    return kExitFailure;
  }
  return tiPicWritten && bmpWritten ? kExitSuccess : kExitFailure;
}

}  // namespace borvale
