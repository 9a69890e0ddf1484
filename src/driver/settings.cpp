/*
 * Fills the fixed-size settings fields from one section of the settings file, with a default for
 * each missing key; the file is parsed once and dropped when the constructor ends.
 */
#include "driver/settings.h"

#include <cstring>
#include <string>

#include "driver/ini_file.h"

namespace borvale {
namespace {

template <std::size_t N>
void copyValue(char (&field)[N], const std::string& value) {
  const std::size_t length = value.size() < N ? value.size() : N - 1;
  std::memcpy(field, value.data(), length);
  field[length] = '\0';
}

}  // namespace

ProgramSettings::ProgramSettings(const char* fileName) {
  const IniFile file(fileName);
  const auto readString = [&](const char* key, const char* fallback, auto& field) {
    // The field arrives as an array reference, so sizeof gives its capacity; one byte is kept for
    // the NUL.
    copyValue(field, file.getString(kSettingsSection, key, fallback, sizeof field - 1));
  };
  copyValue(settingsFile, fileName);
  readString("inpath", "\\", inpath);
  readString("outpath", "\\", outpath);
  readString("output", "pic", output);
  readString("input", "txt", input);
  format = file.getInt(kSettingsSection, "format", 0);
  defaultobjects = file.getInt(kSettingsSection, "defaultobjects", 0);
}

}  // namespace borvale
