// libFuzzer target: arbitrary bytes as a picture file for --show. The reader must refuse or
// accept every input without reading past it, and an accepted picture must render.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "output/half_blocks.h"
#include "output/ti_pic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that the sanitizer sees any read past the input.
  const std::vector<std::uint8_t> file(data, data + size);
  borvale::PictureFile picture;
  const char* problem = borvale::readPictureFile(file.data(), file.size(), picture);
  if (problem == nullptr) {
    if (std::strlen(picture.variable) > 8) std::abort();
    if (borvale::halfBlocks(picture.pixels).empty()) std::abort();
  }
  return 0;
}
