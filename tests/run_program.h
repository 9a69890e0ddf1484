#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace borvale::testing_support {

struct RunOptions {
  std::filesystem::path directory = {};                  // working directory of the program
  std::optional<std::string> stdinBytes = std::nullopt;  // fed through a pipe; otherwise /dev/null
  std::optional<long> fileSizeLimit = std::nullopt;  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored
};

struct RunResult {
  int status = -1;  // the exit status as the host keeps it (8 bits), or -1 for a signal
  std::string out;
  std::string err;
};

// Runs the borvale executable with `args` (not including the program name).
RunResult runBorvale(const std::vector<std::string>& args, const RunOptions& options);

}  // namespace borvale::testing_support
