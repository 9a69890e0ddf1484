/*
 * Builds the usage, help and option error texts as strings and leaves the printing to the caller.
 * Models, inks and fonts are listed from their tables, so those lists follow the tables, while the
 * prose around them is fixed. The functions for a bad option take the value that was given, null
 * when there was none, and choose the message by it. Those for colour and scale first look the
 * value up: if it is a valid one, the message blames the calculator instead and names the models
 * that would accept it.
 */
#include "cli/usage.h"

#include <algorithm>
#include <vector>

#include "names/output_names.h"
#include "output/calculator_model.h"
#include "text/text_layout.h"

namespace borvale {
namespace {

// BORVALE_VERSION has to be a string literal, since it is joined with its neighbours at compile
// time.
std::string exampleAndVersion(const std::string& program) {
  return "\neg. " + program +
         " notes.txt pic01\n"
         "\nTwo files pic01.86i and pic01.bmp will be produced\n\n"
         "Version " BORVALE_VERSION
         ". borvale, notes to TI calculator pictures; by the borvale "
         "project.\n";
}

// A line for each model of the table: its option, calculator, file and canvas, and how its
// variable is named.
std::string modelLines() {
  std::string lines;
  for (const CalculatorModel& model : kModels) {
    // A model without an option cannot be chosen by --model, and a std::string cannot be made from
    // its null pointer.
    if (model.option == nullptr) continue;
    // Each column at its place, or a space after a longer entry.
    const auto padTo = [](std::string& text, std::size_t column) {
      // The size plus one makes sure that the text is never cut and that two columns never touch:
      // for column 25, a line of 20 characters is filled to 25 and one of 30 grows to 31.
      text.resize(std::max(column, text.size() + 1), ' ');
    };
    std::string line = "                  " + std::string(model.option);
    padTo(line, 25);
    line += model.calculator;
    padTo(line, 40);
    line += model.pictureExtension;
    line += "  " + std::to_string(model.canvas.width) + " x " + std::to_string(model.canvas.height);
    padTo(line, 59);
    // Models with the fixed picture variables list those names; the others give a length. A length
    // of 8 reads "8 characters" where names are padded, since each then takes the full length, and
    // "up to 8 characters" where they are not.
    if (model.naming == Naming::kPicVar) {
      line += "Pic1 to Pic9, Pic0";
    } else {
      line +=
          (model.padsNames ? "" : "up to ") + std::to_string(model.variableLength) + " characters";
    }
    lines += line + "\n";
  }
  return lines;
}

// The inks, as --color names them, black the default.
std::string colorNames() {
  std::string names;
  for (const InkColour& ink : kInkColours) {
    // The ink of index 9 starts a new line, indented like the first, which helpText indents
    // itself. The break hangs on the index and not on the width, so a longer table or longer names
    // need another look at it.
    names += (names.empty()    ? ""
              : ink.index == 9 ? ",\n                "
                               : ", ") +
             std::string(ink.name) + (ink.index == kDefaultInk ? " (the default)" : "");
  }
  return names;
}

}  // namespace

std::string usageText(const char* program) {
  // argv[0] may be null when a program is started with an empty argument list, and a std::string
  // must not be built from that.
  const std::string name = program != nullptr ? program : "borvale";
  return "\nUsage: " + name + " <text file> <Ti pic file>\n" + exampleAndVersion(name);
}

// The model lines and ink names are put in from the tables, but the notes on canvases, scales,
// fonts and pages are written out here and have to be kept in step by hand when a model or a font
// changes.
std::string helpText(const char* program) {
  const std::string name = program != nullptr ? program : "borvale";
  return "\nUsage: " + name +
         " [options] <text file> <Ti pic file>\n"
         "       " +
         name +
         " --show <picture file>\n"
         "\nOptions, before the two arguments:\n"
         "  --show        print the picture on standard output as well; with one argument\n"
         "                (any model's picture file, such as .86i or .8xi) and without --png,\n"
         "                print that picture instead and write nothing; a group file (.86g,\n"
         "                .8xg, ...) picture by picture, each after a line Picture K of N: NAME\n"
         "  --png         write <Ti pic file>.png as well: the calculator's screen\n"
         "  --model M     write the files for calculator M (--model=M as well):\n" +
         modelLines() +
         "                the canvas is the part of the picture the graph screen shows; on\n"
         "                the TI-82/83/84 a picture name PicN (any case) names the variable\n"
         "                PicN and any other Pic1; on the TI-89/92 the variable is the name's\n"
         "                first 8 characters in lower case, in the folder main; on the\n"
         "                colour screens (84pce, 84pcse) a canvas pixel is 2 x 2 screen pixels\n"
         "  --scale S     the colour screens' canvas (--scale=S as well): 2, the default,\n"
         "                132 x 82 pixels of 2 x 2 screen pixels; 1, the whole screen,\n"
         "                265 x 165 pixels; with --show, how a colour picture is read\n"
         "  --color C     the ink of a colour screen's picture (--color=C as well):\n"
         "                " +
         colorNames() +
         "\n"
         "  --font F      the font of the note's text (--font=F as well): tiny, the default,\n"
         "                3 x 4 glyphs in cells 4 pixels wide on lines 5 rows apart; or clear,\n"
         "                glyphs up to 5 x 6 on lines 6 rows apart, capitals and small letters,\n"
         "                every printable ASCII character, the note read as UTF-8 with Greek\n"
         "                letters, mathematical signs, arrows, superscripts, subscripts and\n"
         "                accented letters; words kept whole at the edge, \\: a colon\n"
         "  --pages       a note longer than one screen: a picture for each page,\n"
         "                <Ti pic file>-1.86i ... -N.86i, and <Ti pic file>.86g with them all\n"
         "                (the model's extensions and pages; on the calculators of Pic1 to Pic9\n"
         "                and Pic0, the variables from the picture name's PicN on)\n"
         "  -h, --help    print this text and end\n"
         "  -V, --version print the version and end\n"
         "  --            the next argument is the text file, whatever it looks like\n"
         "A text file named - is standard input.\n" +
         exampleAndVersion(name);
}

std::string modelProblem(const char* given) {
  // Collected before they are joined, because models without an option are skipped and only the
  // finished list tells which entry is the last.
  std::vector<std::string> models;
  for (const CalculatorModel& model : kModels) {
    if (model.option != nullptr)
      models.push_back(std::string(model.option) + " (" + model.calculator + ")");
  }
  std::string listed;
  for (std::size_t i = 0; i < models.size(); ++i) {
    // The first entry gets no separator, the last " and ", the others a comma: three models read
    // "a, b and c", and a single one stands alone because the test for the first comes first.
    listed += (i == 0 ? "" : i + 1 == models.size() ? " and " : ", ") + models[i];
  }
  // Null means that no value followed the option; an empty string is still a value and takes the
  // other branch.
  const std::string what = given == nullptr
                               ? std::string("--model needs a model")
                               : "--model \"" + printableName(given) + "\" names no calculator";
  return "Error: " + what + "; the models are " + listed + "\n";
}

std::string fontProblem(const char* given) {
  std::string listed;
  for (const FontName& font : kFonts) {
    // Joined by " and " throughout, which reads well for two fonts; a third would call for commas
    // as in modelProblem.
    listed += listed.empty() ? "" : " and ";
    listed += font.name;
    if (font.font == Font::kTiny) listed += " (the default)";
  }
  const std::string what = given == nullptr
                               ? std::string("--font needs a font")
                               : "--font \"" + printableName(given) + "\" names no font";
  return "Error: " + what + "; the fonts are " + listed + "\n";
}

namespace {

// "--model 84pce or 84pcse": the calculators with a colour screen.
std::string colourModels() {
  std::string models;
  for (const CalculatorModel& model : kModels) {
    // Chosen by picture format and not by name, so a new colour model joins the list by itself. It
    // must have an option, as the pointer is used here without a check.
    if (model.pictureFormat != PictureFormat::kColour) continue;
    models += (models.empty() ? "--model " : " or ") + std::string(model.option);
  }
  return models;
}

}  // namespace

std::string colorProblem(const char* given) {
  // A name that findInk knows is no bad colour, so what is wrong is the calculator it was given
  // for.
  if (given != nullptr && findInk(given) != nullptr) {
    return "Error: --color is for the calculators with a colour screen (" + colourModels() + ")\n";
  }
  std::string listed;
  for (const InkColour& ink : kInkColours) {
    // The " and " is tied to index 15, so that ink has to stay last in the table for the sentence
    // to read right.
    listed += (listed.empty() ? "" : ink.index == 15 ? " and " : ", ") + std::string(ink.name);
  }
  const std::string what = given == nullptr
                               ? std::string("--color needs a colour")
                               : "--color \"" + printableName(given) + "\" names no colour";
  return "Error: " + what + "; the colours are " + listed + "\n";
}

std::string scaleProblem(const char* given) {
  for (const int scale : kScales) {
    // The text has to match exactly: "2" is a scale, while "02" is not and gets the message that
    // it names none. The null test comes first because a std::string must not be compared with a
    // null pointer.
    if (given != nullptr && std::to_string(scale) == given) {
      return "Error: --scale is for the calculators with a colour screen (" + colourModels() +
             ")\n";
    }
  }
  const std::string what = given == nullptr
                               ? std::string("--scale needs a scale")
                               : "--scale \"" + printableName(given) + "\" names no scale";
  // The two scales and their meanings are spelled out here, so a change to kScales needs one here
  // too.
  return "Error: " + what + "; the scales are 1 (the whole screen) and 2 (the default)\n";
}

}  // namespace borvale
