#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace borvale::testing_support {

// A failed run's status, -1, as the host keeps it in 8 bits.
inline constexpr int kFailureStatus = 255;

// What standard output of the program is.
enum class Stdout {
  kCaptured,    // a file, read back into RunResult::out
  kFull,        // /dev/full: every write fails
  kClosed,      // descriptor 1 closed
  kReaderGone,  // a pipe whose reading end is closed
};

struct RunOptions {
  std::filesystem::path directory = {};                  // working directory of the program
  std::optional<std::string> stdinBytes = std::nullopt;  // fed through a pipe; otherwise /dev/null
  std::optional<long> fileSizeLimit = std::nullopt;  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored
  std::optional<long> memoryLimit = std::nullopt;    // RLIMIT_AS in bytes
  Stdout standardOutput = Stdout::kCaptured;
  bool closeStdin = false;
  bool closeStderr = false;
  // Runs the test build of borvale with BORVALE_TEST_HOOK set to this (see file_write_platform.h).
  std::optional<std::string> hook = std::nullopt;
};

struct RunResult {
  int status = -1;  // the exit status as the host keeps it (8 bits), or -1 for a signal
  int signal = 0;   // the signal that ended the program, or 0
  std::string out;
  std::string err;
};

// Runs the borvale executable with `args` (not including the program name). A program still
// running after a minute is killed (SIGKILL), so that a hang fails the test instead of
// stalling it.
RunResult runBorvale(const std::vector<std::string>& args, const RunOptions& options);

}  // namespace borvale::testing_support
