// The libFuzzer entry point of one target of fuzz/targets.h, named by BORVALE_FUZZ_TARGET at
// build time. Aborts on the first input that fails, saying what failed.
#include <cstdio>
#include <cstdlib>

#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const char* failure = borvale::fuzz::BORVALE_FUZZ_TARGET(data, size)) {
    std::fprintf(stderr, "%s\n", failure);
    std::abort();
  }
  return 0;
}
