/*
 * Shows a calculator picture file in the terminal: the bytes are read whole, decoded into pixels
 * and printed as half-block characters. Either failure goes to standard error, with the path
 * escaped.
 */
#include "driver/show_picture.h"

#include <cstdint>
#include <cstdio>

#include "canvas/progress.h"
#include "driver/driver.h"
#include "driver/output_names.h"
#include "output/half_blocks.h"
#include "output/ti_pic.h"
#include "text/read_file.h"

namespace borvale {

int showPictureFile(const char* path, Progress& progress) {
  char file[kLongestPictureFile + 1];  // one byte more tells a file that is too long
  std::size_t size = 0;
  if (!readSmallFile(path, file, sizeof file, size)) {
    std::fprintf(stderr, "Error in reading picture file %s\n", printableName(path).c_str());
    return kExitFailure;
  }
  PictureFile picture;
  // A null result means success and a filled picture; otherwise it is the reason to print.
  if (const char* problem =
          readPictureFile(reinterpret_cast<const std::uint8_t*>(file), size, picture)) {
    std::fprintf(stderr, "Error in reading picture file %s: %s\n", printableName(path).c_str(),
                 problem);
    return kExitFailure;
  }
  progress.print(halfBlocks(picture.pixels));
  // Success holds only if the flush also works.
  return finishStandardOutput(progress, kExitSuccess);
}

}  // namespace borvale
