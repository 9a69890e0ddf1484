#pragma once

namespace borvale {

class Progress;

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = -1;

// Writes the usage text to standard error, with argv[0] as the program's name.
void printUsage(char* argv[]);

// Flushes what a run printed to `progress`: `status` when all of it reached standard output,
// else kExitFailure, with "Error in writing standard output".
int finishStandardOutput(Progress& progress, int status);

// One whole run: --help and --version answered, or check the arguments, build the names, load the
// text, interpret it, write the calculator picture and then the BMP preview, reporting the progress
// lines to `progress`. Returns the exit status.
int runBorvale(int argc, char* argv[], Progress& progress);

}  // namespace borvale
