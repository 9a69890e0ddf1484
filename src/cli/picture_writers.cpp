#include "cli/picture_writers.h"

#include <new>
#include <vector>

#include "canvas/mono_map.h"
#include "cli/progress.h"
#include "output/bmp.h"
#include "output/png.h"
#include "output/ti_pic.h"
#include "platform/file_write.h"

namespace borvale {

bool PictureWriters::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  return !bytes.empty() && writeWholeFile(name.c_str(), bytes.data(), bytes.size(), steps_);
}

bool PictureWriters::writeTiPic(const MonoMap& picture, const std::string& name,
                                const std::string& variable, const CalculatorModel& model) const {
  try {
    const std::vector<std::uint8_t> file = encodeTiPic(picture, variable.c_str(), model);
    progress_.checksum(storedChecksum(file));
    return write(name, file);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PictureWriters::writeTiGroup(std::span<const MonoMap> pictures,
                                  std::span<const char* const> variables, const std::string& name,
                                  const CalculatorModel& model) const {
  try {
    const std::vector<std::uint8_t> file = encodeTiGroup(pictures, variables, model);
    progress_.checksum(storedChecksum(file));
    return write(name, file);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PictureWriters::writeBmpFile(const MonoMap& picture, const std::string& name) const {
  constexpr std::int32_t kBmpBitsPerPixel = 4;
  progress_.bmpHeader(kBmpHeaderSize,
                      bmpImageSize(MonoMap::width, MonoMap::height, kBmpBitsPerPixel));
  try {
    return write(name, encodeBmp(picture, MonoMap::width, MonoMap::height, kBmpBitsPerPixel));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PictureWriters::writePng(const MonoMap& picture, const std::string& name) const {
  try {
    return write(name, encodePng(picture));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace borvale
