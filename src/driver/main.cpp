#include <cstdio>
#include <cstdlib>

#include "canvas/progress.h"
#include "driver/driver.h"
#include "driver/process.h"
#include "driver/settings.h"

// Read at start-up, before main; the conversion never consults it.
borvale::ProgramSettings programSettings(borvale::kSettingsFileName);

namespace {

// A run reports a failed allocation as the failure of what it was for, which needs a little
// memory of its own (the exception that carries it, the message). A process that cannot get
// even this much at the start has none to report with, and says so at once instead.
bool hasMemoryToReportWith() {
  constexpr std::size_t kReserve = 4096;
  void* reserve = std::malloc(kReserve);
  std::free(reserve);
  return reserve != nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  borvale::prepareProcess();
  if (!hasMemoryToReportWith()) {
    std::fputs("Error: not enough memory to run\n", stderr);
    return borvale::kExitFailure;
  }
  borvale::Progress progress(stdout);
  return borvale::runBorvale(argc, argv, progress);
}
