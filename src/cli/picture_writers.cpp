/*
 * Turns pictures into files along one path: each public writer wraps its encoder call in a lambda,
 * and write runs it, reports the checksum if asked and hands the bytes to writeWholeFile. The
 * progress line comes before the disk is touched, so it can be printed for a file that then fails.
 */
#include "cli/picture_writers.h"

#include <new>
#include <vector>

#include "canvas/mono_map.h"
#include "cli/progress.h"
#include "output/bmp.h"
#include "output/colour_screen.h"
#include "output/png.h"
#include "output/ti_pic.h"
#include "platform/file_write.h"

namespace borvale {

template <typename Encode>
bool PictureWriters::write(const std::string& name, Encode encode, bool reportChecksum) const {
  // The encoder runs inside the try, so that running out of memory there becomes an ordinary
  // false; other exceptions pass through to the caller.
  try {
    const std::vector<std::uint8_t> file = encode();
    if (reportChecksum) progress_.checksum(storedChecksum(file));
    // An empty result stops at the &&, so an existing file is never replaced by an empty one.
    return !file.empty() && writeWholeFile(name.c_str(), file.data(), file.size(), steps_);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PictureWriters::writeTiPic(const MonoMap& picture, const std::string& name,
                                const std::string& variable, const CalculatorModel& model,
                                std::uint8_t ink) const {
  // The lambda may capture by reference because write calls it before returning.
  return write(
      name, [&] { return encodeTiPic(picture, variable.c_str(), model, ink); }, true);
}

bool PictureWriters::writeTiGroup(std::span<const MonoMap> pictures,
                                  std::span<const char* const> variables, const std::string& name,
                                  const CalculatorModel& model, std::uint8_t ink) const {
  return write(
      name, [&] { return encodeTiGroup(pictures, variables, model, ink); }, true);
}

bool PictureWriters::writeBmpFile(const MonoMap& picture, const std::string& name,
                                  const CalculatorModel& model, std::uint8_t ink) const {
  progress_.bmpHeader(kBmpHeaderSize, previewImageSize(model));
  return write(
      name, [&] { return encodePreview(picture, model, ink); }, false);
}

bool PictureWriters::writePng(const MonoMap& picture, const std::string& name,
                              const CalculatorModel& model, std::uint8_t ink) const {
  return write(
      name, [&] { return encodeScreenPng(picture, model, ink); }, false);
}

}  // namespace borvale
