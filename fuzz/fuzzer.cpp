// The libFuzzer entry point of one target of fuzz/targets.h, named by BORVALE_FUZZ_TARGET at
// build time. Aborts on the first input that fails, saying what failed.
#include <cstdio>
#include <cstdlib>

#include "targets.h"

// The address sanitizer keeps freed memory out of use to catch a use after it is freed: 256 MB of
// it by default. At up to a few hundred kilobytes a run, every run's memory was then fresh, to be
// faulted in and missed in the caches, and that was nearly half of a conversion's time. The
// conversion target's largest runs allocate about 1.2 MB (a hundred TI-89 pages, each written
// and read back), the other targets' less, so 4 MB still holds every free of a run. The caller's
// own ASAN_OPTIONS come after these and can set it otherwise.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const char* failure = borvale::fuzz::BORVALE_FUZZ_TARGET(data, size)) {
    std::fprintf(stderr, "%s\n", failure);
    std::abort();
  }
  return 0;
}
