// The canvas's files on the disk: each encoded in memory, then written whole by writeWholeFile.
// A file whose bytes cannot be held (std::bad_alloc) is a failed write.
#include <new>
#include <vector>

#include "canvas/mono_map.h"
#include "output/bmp.h"
#include "output/file_write.h"
#include "output/png.h"
#include "output/ti_pic.h"

namespace borvale {

bool MonoMap::writeTiPic(const char* name, const char* variable, PicModel model) const {
  try {
    const std::vector<std::uint8_t> file = encodeTiPic(pixels.get(), variable, model);
    progress_.checksum(storedChecksum(file));
    return writeWholeFile(name, file.data(), file.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool writeBmpFile(const char* name, const MonoMap& map, std::int32_t width, std::int32_t height,
                  std::int32_t bitsPerPixel) {
  map.progress().bmpHeader(kBmpHeaderSize, bmpImageSize(width, height, bitsPerPixel));
  try {
    const std::vector<std::uint8_t> file = encodeBmp(map, width, height, bitsPerPixel);
    return !file.empty() && writeWholeFile(name, file.data(), file.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool MonoMap::writeBmp(const char* name) const {
  return writeBmpFile(name, *this, width, height, 4);
}

bool MonoMap::writePng(const char* name) const {
  try {
    const std::vector<std::uint8_t> file = encodePng(pixels.get());
    return !file.empty() && writeWholeFile(name, file.data(), file.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace borvale
