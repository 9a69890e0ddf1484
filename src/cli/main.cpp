#include "cli/driver.h"
#include "cli/settings.h"
#include "platform/file_write.h"

int main(int argc, char* argv[]) {
  // The settings are read at start-up, as borvale always has; nothing in a run consults them.
  const borvale::ProgramSettings settings(borvale::kSettingsFileName);
  static_cast<void>(settings);
  return borvale::borvaleMain(argc, argv, borvale::WriteSteps::system());
}
