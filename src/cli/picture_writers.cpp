/*
 * Reports a converted file's progress lines and then hands its bytes to the whole-file writer,
 * with a shortage of memory along the way turned into a plain false.
 */
#include "cli/picture_writers.h"

#include <new>

#include "cli/progress.h"
#include "output/bmp.h"
#include "output/colour_screen.h"
#include "platform/file_write.h"

namespace borvale {

bool PictureWriters::write(const ConvertedFile& file) const {
  if (file.checksum) progress_.checksum(*file.checksum);
  if (!file.pictureChecksums.empty()) progress_.pictureChecksums(file.pictureChecksums);
  try {
    // Empty bytes fail here before the writer is called, so they never reach the disk as an empty
    // file.
    return !file.bytes.empty() &&
           writeWholeFile(file.name.c_str(), file.bytes.data(), file.bytes.size(), steps_);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PictureWriters::writePreview(const ConvertedFile& file, const CalculatorModel& model) const {
  progress_.bmpHeader(kBmpHeaderSize, previewImageSize(model));
  return write(file);
}

}  // namespace borvale
