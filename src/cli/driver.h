#pragma once

namespace borvale {

class Progress;
class WriteSteps;

// Writes the usage text to standard error, with argv[0] as the program's name.
void printUsage(char* argv[]);

// One whole run: --help and --version answered, or check the arguments, build the names, load the
// text, interpret it, write the calculator picture and then the BMP preview, reporting the progress
// lines to `progress` and writing every file through `steps`. A run that cannot get the memory it
// needs says so and fails. Returns the exit status.
int runBorvale(int argc, char* argv[], Progress& progress, WriteSteps& steps);

// The whole program as main runs it: the process readied, then runBorvale on standard output.
int borvaleMain(int argc, char* argv[], WriteSteps& steps);

}  // namespace borvale
