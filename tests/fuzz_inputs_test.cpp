// Every committed fuzz input, the seed corpus and the inputs that once found a fault, replayed
// through its target as the fuzzer runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support.h"
#include "targets.h"

namespace borvale {
namespace {

namespace fs = std::filesystem;

void replay(const std::string& target, const char* (*run)(const std::uint8_t*, std::size_t)) {
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(BORVALE_SOURCE_DIR) / "fuzz" / kind / target;
    if (!fs::exists(dir)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      const std::string bytes = testing_support::readFile(entry.path());
      const char* failure = run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      EXPECT_EQ(failure, nullptr) << entry.path() << ": " << (failure ? failure : "");
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no inputs for " << target;
}

TEST(FuzzInputs, Conversion) { replay("conversion", fuzz::convertInMemory); }
TEST(FuzzInputs, Differential) { replay("differential", fuzz::compareFastPaths); }
TEST(FuzzInputs, PictureFile) { replay("picture_file", fuzz::readPicture); }
TEST(FuzzInputs, Deflate) { replay("deflate", fuzz::deflateRoundTrip); }

}  // namespace
}  // namespace borvale
