#pragma once

#include <string>

namespace borvale {

// What --version prints after the program's name; CMake's project version.
inline constexpr char kVersionNumber[] = BORVALE_VERSION;

// The usage text of a wrong call, with `program` (argv[0]) as the program's name.
std::string usageText(const char* program);

// What --help prints: the usage line with every option, then the example of the usage text.
std::string helpText(const char* program);

// The line of a --model that names no model: the value given (null: none), and the models.
std::string modelProblem(const char* given);

// The line for --color without a colour it knows (`given`, null when none was given), listing
// the colours; or, for a colour it knows, that colours are for the colour screens.
std::string colorProblem(const char* given);

// The line for --font without a font it knows (`given`, null when none was given), listing the
// fonts.
std::string fontProblem(const char* given);

// What --scale with `given` (null for none) says: the scales, or the models that take one.
std::string scaleProblem(const char* given);

}  // namespace borvale
