#pragma once

namespace borvale {

class Progress;

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = -1;

// What --version prints after the program's name.
inline constexpr char kVersionNumber[] = "1.1";

// Writes the usage text to standard error, with argv[0] as the program's name.
void printUsage(char* argv[]);

// One whole run: --help and --version answered, or check the arguments, build the names, load the
// text, interpret it, write the calculator picture and then the BMP preview, reporting the progress
// lines to `progress`. Returns the exit status.
int runBorvale(int argc, char* argv[], Progress& progress);

}  // namespace borvale
