#pragma once

#include "convert/conversion.h"
#include "output/calculator_model.h"

namespace borvale {

class Progress;
class WriteSteps;

// The command line's files on the disk: a conversion's bytes, each written whole through the
// durable writer with `steps`, with its progress line reported to `progress` first. Each returns
// false when the file could not be written completely; an existing file of that name is then
// left as it was.
class PictureWriters {
 public:
  PictureWriters(Progress& progress, WriteSteps& steps) : progress_(progress), steps_(steps) {}

  // A calculator file or any other; a calculator file reports "CheckSum hhhh", a TI-89/92 group
  // file the checksums of its pictures ("CheckSums of its pictures hhhh hhhh").
  bool write(const ConvertedFile& file) const;
  // The BMP preview of a picture of `model`; reports "Sizeof BMPMAP is 118 image_size 4032" (on
  // the default canvas).
  bool writePreview(const ConvertedFile& file, const CalculatorModel& model) const;

 private:
  Progress& progress_;
  WriteSteps& steps_;
};

}  // namespace borvale
