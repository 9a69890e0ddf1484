#include "cli/command_line.h"

#include <cstring>

namespace borvale {

CommandLine parseCommandLine(int argc, char* argv[]) {
  CommandLine line;
  const auto is = [](const char* arg, const char* name) { return std::strcmp(arg, name) == 0; };
  int i = 1;
  for (; i < argc; ++i) {
    const char* arg = argv[i];
    if (is(arg, "--")) {
      ++i;
      break;
    }
    if (is(arg, "--help") || is(arg, "-h")) {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (is(arg, "--version") || is(arg, "-V")) {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    if (is(arg, "--show")) {
      line.show = true;
    } else if (is(arg, "--png")) {
      line.png = true;
    } else if (is(arg, "--pages")) {
      line.pages = true;
    } else if (is(arg, "--model") || std::strncmp(arg, "--model=", 8) == 0) {
      const char* model = arg[7] == '=' ? arg + 8 : i + 1 < argc ? argv[++i] : nullptr;
      line.model = model != nullptr ? findModel(model) : nullptr;
      if (line.model == nullptr) {
        CommandLine bad;
        bad.action = CommandLine::Action::kBadModel;
        bad.givenModel = model;
        return bad;
      }
    } else if (is(arg, "--color") || std::strncmp(arg, "--color=", 8) == 0) {
      const char* color = arg[7] == '=' ? arg + 8 : i + 1 < argc ? argv[++i] : nullptr;
      line.color = color != nullptr ? findInk(color) : nullptr;
      if (line.color == nullptr) {
        CommandLine bad;
        bad.action = CommandLine::Action::kBadColor;
        bad.givenColor = color;
        return bad;
      }
    } else {
      break;  // the first argument: options end here
    }
  }
  if (line.color != nullptr && line.model->pictureFormat != PictureFormat::kColour2x2) {
    CommandLine bad;
    bad.action = CommandLine::Action::kBadColor;
    bad.givenColor = line.color->name;
    bad.model = line.model;
    return bad;
  }
  const int arguments = argc - i;
  if (arguments == 1 && line.show && !line.png) {
    line.action = CommandLine::Action::kView;
    line.pictureFile = argv[i];
    return line;
  }
  if (arguments < 2) return line;
  line.action = CommandLine::Action::kConvert;
  line.textFile = argv[i];
  line.picture = argv[i + 1];
  return line;
}

}  // namespace borvale
