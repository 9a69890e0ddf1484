#include <cstdio>

#include "canvas/progress.h"
#include "driver/driver.h"
#include "driver/process.h"
#include "driver/settings.h"

// Read at start-up, before main; the conversion never consults it.
borvale::ProgramSettings programSettings(borvale::kSettingsFileName);

int main(int argc, char* argv[]) {
  borvale::prepareProcess();
  borvale::Progress progress(stdout);
  return borvale::runBorvale(argc, argv, progress);
}
