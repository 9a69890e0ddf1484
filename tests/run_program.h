#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_write.h"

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
  // Runs borvale's own main in a child of the test process instead of the executable, its file
  // writes going through ScriptedSteps of this script.
  std::optional<std::string> steps = std::nullopt;
};

struct RunResult {
  int status = -1;  // the exit status as the host keeps it (8 bits), or -1 for a signal
  int signal = 0;   // the signal that ended the program, or 0
  std::string out;
  std::string err;
};

// The steps of a write that a test makes fail or end the process, as a script names them:
// "step" fails that step as the system would, "step=N" raises signal N when it is reached,
// several separated by commas. The steps: "no-tmpfile" (the file system offers no nameless
// files), "written" (the bytes are written), "no-link" (a nameless file cannot be named),
// "named" (just before the move into place) and "dir-sync" (the flush of the directory).
class ScriptedSteps final : public WriteSteps {
 public:
  explicit ScriptedSteps(std::string script) : script_(std::move(script)) {}
  bool allow(WriteStep step) override;

 private:
  std::string script_;
};

// Runs the borvale executable with `args` (not including the program name). A program still
// running after a minute is killed (SIGKILL), so that a hang fails the test instead of
// stalling it.
RunResult runBorvale(const std::vector<std::string>& args, const RunOptions& options);

}  // namespace borvale::testing_support
