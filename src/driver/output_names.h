#pragma once

#include <cstddef>
#include <string>

#include "driver/command_line.h"

namespace borvale {

// Each name buffer holds a NUL-terminated name of at most 511 characters.
inline constexpr std::size_t kNameBufferSize = 512;

extern char textFileName[kNameBufferSize];   // the text file argument, as typed
extern char picName[kNameBufferSize];        // the picture name argument, as typed
extern char bmpFileName[kNameBufferSize];    // picName + ".bmp"
extern char tiPicFileName[kNameBufferSize];  // the calculator file: see setPictureNames
extern char pngFileName[kNameBufferSize];    // picName + ".png", for --png

// The calculator variable's name, after the picture name's last component: its first five
// characters, padded with '0' to five; for the TI-86, its first eight as they stand.
inline constexpr std::size_t kVariableNameLength = 5;
inline constexpr std::size_t kLongestVariableName = 8;
extern char variableName[kLongestVariableName + 1];

// Copies the text file argument; false (and an empty name) when it is longer than 511.
bool setTextFileName(const char* argument);

// Builds picName, the three file names and variableName from the picture name argument; false
// (and empty names) when it is longer than 507, the most that leaves room for an extension, or
// when its last component is empty ("", "out/"), which would name hidden files such as ".bmp".
// The calculator file is picName, with "00000" when it is shorter than five characters, and
// ".86i"; for the TI-85 the same with ".85i"; for the TI-86 picName and ".86i".
bool setPictureNames(const char* argument, Model model = Model::kDefault);

// The calculator takes a variable name of one to eight characters that starts with a letter and
// holds only letters and digits (ASCII): this says why it will refuse `variable`, or is null
// when it takes it.
const char* variableNameProblem(const char* variable);

// `name` as messages show it: every byte that is not printable ASCII, and the backslash, as
// \xNN, so that a message cannot carry control codes to the terminal.
std::string printableName(const char* name);

}  // namespace borvale
