#pragma once

#include "output/calculator_model.h"
#include "text/text_layout.h"

namespace borvale {

// What the command line asks for. Options stand before the two arguments; the first argument
// that is not one of them (or anything after "--") is the text file, the next the picture name,
// and the rest is ignored. An option's value follows it as the next argument or after "=", as
// in --model=86. --show with a single argument, and without --png, views that
// picture file instead.
struct CommandLine {
  enum class Action {
    kConvert,      // convert textFile into the files of picture
    kHelp,         // --help, -h: the usage text on standard output, status 0
    kVersion,      // --version, -V: the version line on standard output, status 0
    kUsage,        // too few arguments: the usage text on standard error, -1
    kBadModel,     // --model without a model it knows: what it was given and the models, -1
    kBadColor,     // --color without a colour it knows, or for a calculator without colours, -1
    kBadFont,      // --font without a font it knows: what it was given and the fonts, -1
    kBadScale,     // --scale without 1 or 2, or for a calculator without a colour screen, -1
    kViewOptions,  // --show FILE with --model, --color or --font, which it takes from the file, -1
    kView,         // --show with one argument: print that picture file, write nothing
  };
  Action action = Action::kUsage;
  const char* textFile = nullptr;  // "-" is standard input (kStandardInputName)
  const char* picture = nullptr;
  const char* pictureFile = nullptr;  // for kView
  const char* givenModel = nullptr;   // for kBadModel: the value given, null when none was
  const char* givenColor = nullptr;   // for kBadColor: the value given, null when none was
  const char* givenFont = nullptr;    // for kBadFont: the value given, null when none was
  const char* givenScale = nullptr;   // for kBadScale: the value given, null when none was
  bool show = false;                  // --show: print the picture after converting it
  bool png = false;                   // --png: also write the picture name + ".png"
  // The calculator whose link software the files are for: --model picks a row of kModels.
  const CalculatorModel* model = &kDefaultModel;
  bool pages = false;  // --pages: a picture per screen and a group file
  // --color: the ink of the colour screens' pictures; null for none given (black). A colour is
  // for a calculator with a colour screen only.
  const InkColour* color = nullptr;
  Font font = Font::kTiny;  // --font: the font of the note's text
  bool fontGiven = false;   // --font was given: the text's warnings are printed
  // --scale: a colour screen's pixels a canvas pixel, across and down (1: the whole screen). In
  // view mode, how a colour picture is read.
  int scale = kDefaultScale;
  bool scaleGiven = false;
};

CommandLine parseCommandLine(int argc, char* argv[]);

}  // namespace borvale
