#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "output/calculator_model.h"

namespace borvale {

class MonoMap;
class Progress;
class WriteSteps;

// The command line's files on the disk: each encoded in memory, then written whole through the
// durable writer with `steps`. Each writer reports its progress line to `progress` and returns
// false when the file could not be written completely (a file whose bytes cannot be held is a
// failed write too); an existing file of that name is then left as it was.
class PictureWriters {
 public:
  PictureWriters(Progress& progress, WriteSteps& steps) : progress_(progress), steps_(steps) {}

  // The calculator file of `picture` in the layout of `model`, its variable named `variable`;
  // reports "CheckSum hhhh".
  // `ink` is the colour of a colour screen's set pixels.
  bool writeTiPic(const MonoMap& picture, const std::string& name, const std::string& variable,
                  const CalculatorModel& model, std::uint8_t ink = kDefaultInk) const;
  // The group file of `pictures`, the i-th named by variables[i]; reports "CheckSum hhhh".
  bool writeTiGroup(std::span<const MonoMap> pictures, std::span<const char* const> variables,
                    const std::string& name, const CalculatorModel& model,
                    std::uint8_t ink = kDefaultInk) const;
  // The BMP preview; reports "Sizeof BMPMAP is 118 image_size 4032" (on the default canvas)
  // before it is made. A colour screen's shows it as the calculator does.
  bool writeBmpFile(const MonoMap& picture, const std::string& name,
                    const CalculatorModel& model = kDefaultModel,
                    std::uint8_t ink = kDefaultInk) const;
  // The screen of `model` as the calculator shows it, as a PNG; reports nothing.
  bool writePng(const MonoMap& picture, const std::string& name, const CalculatorModel& model,
                std::uint8_t ink = kDefaultInk) const;

 private:
  // The bytes `encode` makes, written to `name`, with their checksum line first when
  // `reportChecksum`; false when they are empty or cannot be held, or the write fails.
  template <typename Encode>
  bool write(const std::string& name, Encode encode, bool reportChecksum) const;

  Progress& progress_;
  WriteSteps& steps_;
};

}  // namespace borvale
