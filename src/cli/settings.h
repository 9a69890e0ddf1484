#pragma once

#include <cstdint>

namespace borvale {

inline constexpr char kSettingsFileName[] = "borvale.ini";
inline constexpr char kSettingsSection[] = "borvale";

// The settings read at start-up from section "borvale" of a settings file. Nothing in a run
// depends on them; a missing file, section or key leaves the key's default.
class ProgramSettings {
 public:
  explicit ProgramSettings(const char* fileName);

  char outpath[512];            // "outpath", default "\"
  char output[512];             // "output", default "pic"
  char inpath[512];             // "inpath", default "\"
  char settingsFile[512];       // the file these settings were read from
  char input[512];              // "input", default "txt"
  std::int32_t format;          // "format", default 0
  std::int32_t defaultobjects;  // "defaultobjects", default 0
};

}  // namespace borvale
