/*
 * Turns argv into one CommandLine in two phases. A loop reads options from the left and stops at
 * the first argument that is none; checks that need several options together follow, so --model
 * and --scale may come in either order. The first fault found ends the parse with its own action,
 * and a repeated option keeps its last value. Pointers to given values lead into argv, which must
 * outlive the result.
 */
#include "cli/command_line.h"

#include <cstring>
#include <string>

namespace borvale {

CommandLine parseCommandLine(int argc, char* argv[]) {
  CommandLine line;
  const auto is = [](const char* arg, const char* name) { return std::strcmp(arg, name) == 0; };
  int i = 1;
  for (; i < argc; ++i) {
    const char* arg = argv[i];
    // True when `arg` is the option `name`; its value is then in `value`: after "=" in the same
    // argument, or the next argument (null when there is none).
    const auto takes = [&](const char* name, const char*& value) {
      // The character after the name must end the argument or be "=", so "--modelx" is no match.
      // Without "=", the next argument is consumed by advancing the loop's own i, even if it looks
      // like an option; "--model=" gives an empty value, not null.
      const std::size_t length = std::strlen(name);
      if (std::strncmp(arg, name, length) != 0 || (arg[length] != '\0' && arg[length] != '=')) {
        return false;
      }
      value = arg[length] == '=' ? arg + length + 1 : i + 1 < argc ? argv[++i] : nullptr;
      return true;
    };
    const char* value = nullptr;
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
    } else if (takes("--model", value)) {
      line.model = value != nullptr ? findModel(value) : nullptr;
      if (line.model == nullptr) {
        // A fresh CommandLine drops what earlier options set, so the result holds just the fault
        // and its value.
        CommandLine bad;
        bad.action = CommandLine::Action::kBadModel;
        bad.givenModel = value;
        return bad;
      }
    } else if (takes("--color", value)) {
      line.color = value != nullptr ? findInk(value) : nullptr;
      if (line.color == nullptr) {
        CommandLine bad;
        bad.action = CommandLine::Action::kBadColor;
        bad.givenColor = value;
        return bad;
      }
    } else if (takes("--font", value)) {
      const FontName* font = nullptr;
      for (const FontName& known : kFonts) {
        if (value != nullptr && is(value, known.name)) font = &known;
      }
      if (font == nullptr) {
        CommandLine bad;
        bad.action = CommandLine::Action::kBadFont;
        bad.givenFont = value;
        return bad;
      }
      line.font = font->font;
      line.fontGiven = true;
    } else if (takes("--scale", value)) {
      int scale = 0;
      for (const int known : kScales) {
        // Compared as text, so "01" matches no scale 1; 0 stands for no match.
        if (value != nullptr && is(value, std::to_string(known).c_str())) scale = known;
      }
      if (scale == 0) {
        CommandLine bad;
        bad.action = CommandLine::Action::kBadScale;
        bad.givenScale = value;
        return bad;
      }
      line.scale = scale;
      line.scaleGiven = true;
    } else {
      // A misspelt option ends up here too and is taken as the text file's name.
      break;  // the first argument: options end here
    }
  }
  // With argc 0 this is -1, which the test for fewer than two arguments below still catches.
  const int arguments = argc - i;
  if (arguments == 1 && line.show && !line.png) {
    // A picture file says its own calculator and ink: the options of a conversion do not apply.
    if (line.model != &kDefaultModel || line.color != nullptr || line.fontGiven) {
      CommandLine bad;
      bad.action = CommandLine::Action::kViewOptions;
      return bad;
    }
    line.action = CommandLine::Action::kView;
    line.pictureFile = argv[i];
    return line;
  }
  if (line.scaleGiven && line.model->pictureFormat != PictureFormat::kColour) {
    CommandLine bad;
    bad.action = CommandLine::Action::kBadScale;
    bad.givenScale = line.scale == 1 ? "1" : "2";
    bad.model = line.model;
    return bad;
  }
  if (line.color != nullptr && line.model->pictureFormat != PictureFormat::kColour) {
    CommandLine bad;
    bad.action = CommandLine::Action::kBadColor;
    bad.givenColor = line.color->name;
    bad.model = line.model;
    return bad;
  }
  line.model = atScale(line.model, line.scale);  // the canvas the note is drawn on
  // The action is still kUsage here, as for a lone file name without --show.
  if (arguments < 2) return line;
  line.action = CommandLine::Action::kConvert;
  line.textFile = argv[i];
  line.picture = argv[i + 1];
  return line;
}

}  // namespace borvale
