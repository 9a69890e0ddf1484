#include "cli/driver.h"
#include "cli/settings.h"
#include "platform/file_write.h"

// Read at start-up, before main; the conversion never consults it.
borvale::ProgramSettings programSettings(borvale::kSettingsFileName);

int main(int argc, char* argv[]) {
  return borvale::borvaleMain(argc, argv, borvale::WriteSteps::system());
}
