#include "cli/settings.h"

#include <cstring>
#include <string_view>

#include "cli/ini_file.h"

namespace borvale {
namespace {

template <std::size_t N>
void copyValue(char (&field)[N], std::string_view value) {
  const std::size_t length = value.size() < N ? value.size() : N - 1;
  std::memcpy(field, value.data(), length);
  field[length] = '\0';
}

}  // namespace

ProgramSettings::ProgramSettings(const char* fileName) {
  copyValue(settingsFile, fileName);
  copyValue(inpath, "\\");
  copyValue(outpath, "\\");
  copyValue(output, "pic");
  copyValue(input, "txt");
  format = 0;
  defaultobjects = 0;
  // Read during start-up, where nothing could catch an exception: IniFile throws none, and
  // without memory for the file the keys keep their defaults.
  const IniFile file(fileName);
  const auto readString = [&](const char* key, const char* fallback, auto& field) {
    copyValue(field, file.getString(kSettingsSection, key, fallback, sizeof field - 1));
  };
  readString("inpath", "\\", inpath);
  readString("outpath", "\\", outpath);
  readString("output", "pic", output);
  readString("input", "txt", input);
  format = file.getInt(kSettingsSection, "format", 0);
  defaultobjects = file.getInt(kSettingsSection, "defaultobjects", 0);
}

}  // namespace borvale
