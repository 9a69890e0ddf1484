#include "cli/usage.h"

#include <vector>

#include "names/output_names.h"
#include "output/calculator_model.h"

namespace borvale {
namespace {

std::string exampleAndVersion(const std::string& program) {
  return "\neg. " + program +
         " notes.txt pic01\n"
         "\nTwo files pic01.86i and pic01.bmp will be produced\n\n"
         "Version " BORVALE_VERSION
         ". borvale, notes to TI-85/TI-86 pictures; by the borvale "
         "project.\n";
}

}  // namespace

std::string usageText(const char* program) {
  const std::string name = program != nullptr ? program : "borvale";
  return "\nUsage: " + name + " <text file> <Ti pic file>\n" + exampleAndVersion(name);
}

std::string helpText(const char* program) {
  const std::string name = program != nullptr ? program : "borvale";
  return "\nUsage: " + name +
         " [options] <text file> <Ti pic file>\n"
         "       " +
         name +
         " --show <picture file>\n"
         "\nOptions, before the two arguments:\n"
         "  --show        print the picture on standard output as well; with one argument\n"
         "                (a .85i or .86i file) and without --png, print that picture instead\n"
         "                and write nothing; a .85g or .86g group file picture by picture,\n"
         "                each after a line Picture K of N: NAME\n"
         "  --png         write <Ti pic file>.png as well: the calculator's screen\n"
         "  --model 85    write <Ti pic file>.85i, the file of the TI-85's link software\n"
         "  --model 86    write <Ti pic file>.86i in the TI-86 layout, the file of the\n"
         "                TI-86's link software, its variable named with up to 8 characters\n"
         "                (--model=86 as well)\n"
         "  --pages       a note longer than one screen: a picture for each page,\n"
         "                <Ti pic file>-1.86i ... -N.86i, and <Ti pic file>.86g with them all\n"
         "  -h, --help    print this text and end\n"
         "  -V, --version print the version and end\n"
         "  --            the next argument is the text file, whatever it looks like\n"
         "A text file named - is standard input.\n" +
         exampleAndVersion(name);
}

std::string modelProblem(const char* given) {
  std::vector<std::string> models;
  for (const CalculatorModel& model : kModels) {
    if (model.option != nullptr)
      models.push_back(std::string(model.option) + " (" + model.calculator + ")");
  }
  std::string listed;
  for (std::size_t i = 0; i < models.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == models.size() ? " and " : ", ") + models[i];
  }
  const std::string what = given == nullptr
                               ? std::string("--model needs a model")
                               : "--model \"" + printableName(given) + "\" names no calculator";
  return "Error: " + what + "; the models are " + listed + "\n";
}

}  // namespace borvale
