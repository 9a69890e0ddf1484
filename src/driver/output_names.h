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
extern char groupFileName[kNameBufferSize];  // picName + ".86g" (".85g" for the TI-85), for --pages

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

// With --pages, the names of page `page` of `pages` (2 or more): the three file names are
// picName with "-" and the page number, then the extension as above (no zeros appended); the
// variable is the first 5 - d characters of the last component (padded with '0' as above;
// 8 - d and no padding for the TI-86), then the page number in d digits, d the number of digits
// of `pages`. False, and empty names, when the names do not fit their buffers.
bool setPageNames(int page, int pages, Model model);
// True when the page names of the picture name fit their buffers, for every page number.
bool pageNamesFit();
// The most pages whose variables the names can tell apart: two digits.
inline constexpr int kMostPageNames = 99;

// The calculator takes a variable name of one to eight characters that starts with a letter and
// holds only letters and digits (ASCII): this says why it will refuse `variable`, or is null
// when it takes it.
const char* variableNameProblem(const char* variable);

// The warning a run gives for a variable the calculator refuses, a line with its newline, or
// "" when it takes it.
std::string variableNameWarning(const char* variable);

// `name` as messages show it: every byte that is not printable ASCII, and the backslash, as
// \xNN, so that a message cannot carry control codes to the terminal.
std::string printableName(const char* name);

}  // namespace borvale
