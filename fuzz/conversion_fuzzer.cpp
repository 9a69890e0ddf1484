// libFuzzer target: arbitrary bytes as the text file of a whole conversion, through loading,
// the scanner, every command and both writers (into memory).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "canvas/mono_map.h"
#include "output/bmp.h"
#include "output/ti_pic.h"
#include "text/scanner.h"

namespace {

const std::string& inputPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/borvale-fuzz-" +
           std::to_string(getpid()) + ".txt";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(inputPath().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  borvale::resetScanner();  // each input is a run of its own
  // The progress lines of every run would drown libFuzzer's own report.
  borvale::MonoMap map(inputPath().c_str(), borvale::Progress::quiet());
  if (map.getText() == nullptr) std::abort();  // a readable file must load
  map.interpret();
  const auto tiPic = borvale::encodeTiPic(map.pixels.get(), "fuzz0.86i");
  const auto bmp = borvale::encodeBmp(map, borvale::kWidth, borvale::kHeight, 4);
  if (tiPic.size() != borvale::kTiPicFileSize || bmp.size() != 4150) std::abort();
  return 0;
}
