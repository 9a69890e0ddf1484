#include "driver/driver.h"
#include "driver/settings.h"

// Read at start-up, before main; the conversion never consults it.
borvale::ProgramSettings programSettings(borvale::kSettingsFileName);

int main(int argc, char* argv[]) { return borvale::runBorvale(argc, argv); }
