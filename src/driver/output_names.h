#pragma once

#include <cstddef>

namespace borvale {

// Each name buffer holds a NUL-terminated name of at most 511 characters.
inline constexpr std::size_t kNameBufferSize = 512;

extern char textFileName[kNameBufferSize];   // the text file argument, as typed
extern char picName[kNameBufferSize];        // the picture name argument, as typed
extern char bmpFileName[kNameBufferSize];    // picName + ".bmp"
extern char tiPicFileName[kNameBufferSize];  // picName, + "00000" when shorter than 5, + ".86i"
extern char pngFileName[kNameBufferSize];    // picName + ".png", for --png

// Copies the text file argument; false (and an empty name) when it is longer than 511.
bool setTextFileName(const char* argument);

// Builds picName, bmpFileName and tiPicFileName from the picture name argument; false (and
// empty names) when it is longer than 507, the most that leaves room for an extension.
bool setPictureNames(const char* argument);

// The calculator takes a variable name of one to eight characters that starts with a letter and
// holds only letters and digits (ASCII). The variable is named by the first five characters of
// the calculator file's name: this says why the calculator will refuse that name, or is null
// when it takes it.
const char* variableNameProblem(const char* tiPicFile);

}  // namespace borvale
