/*
 * Checks only the first argument for an option; otherwise the first two, counted after a leading
 * "--", become text file and picture.
 */
#include "driver/command_line.h"

#include <cstring>

namespace borvale {

CommandLine parseCommandLine(int argc, char* argv[]) {
  CommandLine line;
  int i = 1;
  for (; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) {
      ++i;
      break;
    }
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-V") == 0) {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    break;  // the first argument: options end here
  }
  // Fewer than two left keeps the default action, kUsage in the tests; extra ones are ignored.
  if (argc - i < 2) return line;
  line.action = CommandLine::Action::kConvert;
  line.textFile = argv[i];
  line.picture = argv[i + 1];
  return line;
}

}  // namespace borvale
