/*
 * Runs the program in a child process and reports its exit status, the signal that ended it and
 * what it printed. The child sets up its descriptors, directory and limits, then executes the real
 * binary or, when steps are scripted, calls borvaleMain directly so that ScriptedSteps can refuse
 * a write step or raise a signal there. Meanwhile the parent feeds standard input, waits with a
 * time limit and reads the captured text. Output is captured in files, not pipes, so a child that
 * prints much never blocks on an unread pipe.
 */
#include "run_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "cli/driver.h"
#include "support.h"

namespace borvale::testing_support {
namespace {

// Waits for `child`, killing it once `limit` has passed; returns its wait status.
int waitWithLimit(pid_t child, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int wstatus = 0;
  // WNOHANG gives 0 while the child still runs. After the kill, the blocking wait collects the
  // child, and its status then shows SIGKILL.
  while (waitpid(child, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return wstatus;
}

void setLimit(int resource, long bytes) {
  const rlim_t limit = static_cast<rlim_t>(bytes);
  const struct rlimit value = {limit, limit};
  setrlimit(resource, &value);
}

const char* stepName(WriteStep step) {
  switch (step) {
    case WriteStep::kNamelessFile:
      return "no-tmpfile";
    case WriteStep::kWritten:
      return "written";
    case WriteStep::kLinkNameless:
      return "no-link";
    case WriteStep::kNamed:
      return "named";
    case WriteStep::kDirectorySync:
      return "dir-sync";
  }
  return "";
}

}  // namespace

bool ScriptedSteps::allow(WriteStep step) {
  const std::string name = stepName(step);
  // Entries are separated by commas: a bare name refuses the step, and name=N raises signal N at
  // it. With "no-link,written=9" the kWritten step kills the process and kLinkNameless gets false;
  // other steps are allowed.
  for (std::size_t at = 0; at < script_.size();) {
    std::size_t end = script_.find(',', at);
    if (end == std::string::npos) end = script_.size();
    const std::string entry = script_.substr(at, end - at);
    if (entry == name) return false;
    if (entry.rfind(name + "=", 0) == 0) std::raise(std::atoi(entry.c_str() + name.size() + 1));
    at = end + 1;
  }
  return true;
}

RunResult runBorvale(const std::vector<std::string>& args, const RunOptions& options) {
  TempDir capture;
  const std::string outPath = (capture / "out").string();
  const std::string errPath = (capture / "err").string();
  std::vector<std::string> argStrings = {BORVALE_EXE};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int input[2] = {-1, -1};
  if (options.stdinBytes && pipe(input) != 0) return {};
  int output[2] = {-1, -1};
  if (options.standardOutput == Stdout::kReaderGone && pipe(output) != 0) return {};
  std::fflush(nullptr);  // nothing of the test's own output is written twice
  const pid_t child = fork();
  if (child == 0) {
    if (options.stdinBytes) {
      dup2(input[0], 0);
      close(input[0]);
      close(input[1]);
    } else {
      dup2(open("/dev/null", O_RDONLY), 0);
    }
    switch (options.standardOutput) {
      case Stdout::kCaptured:
        dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        break;
      case Stdout::kFull:
        dup2(open("/dev/full", O_WRONLY), 1);
        break;
      case Stdout::kClosed:
        break;  // below, once every other descriptor is in place
      case Stdout::kReaderGone:
        dup2(output[1], 1);
        close(output[0]);
        close(output[1]);
        break;
    }
    dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    // Closed only now because open takes the lowest free number: closed earlier, 1 would have gone
    // to the error file.
    if (options.standardOutput == Stdout::kClosed) close(1);
    if (options.closeStdin) close(0);
    if (options.closeStderr) close(2);
    for (int fd = 3; fd < 64; ++fd) close(fd);
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(120);
    // The parent may already ignore SIGPIPE from an earlier run with input, and an ignored signal
    // stays ignored across fork and exec.
    std::signal(SIGPIPE, SIG_DFL);  // as a shell would start it
    if (options.fileSizeLimit) {
      // Ignored, so that a write past the limit fails with an error the program can report instead
      // of killing it.
      std::signal(SIGXFSZ, SIG_IGN);
      setLimit(RLIMIT_FSIZE, *options.fileSizeLimit);
    }
    if (options.memoryLimit) setLimit(RLIMIT_AS, *options.memoryLimit);
    if (options.steps) {
      ScriptedSteps steps(*options.steps);
      const int status = borvaleMain(static_cast<int>(argv.size() - 1), argv.data(), steps);
      // _exit skips the flushing that a normal exit does, so buffered output would be lost without
      // this.
      std::fflush(nullptr);
      _exit(status & 0xFF);
    }
    execv(argv[0], argv.data());
    _exit(121);
  }
  if (options.standardOutput == Stdout::kReaderGone) {
    // While the parent held the read end open, the child's writes would not fail as they do for a
    // reader that has gone.
    close(output[0]);
    close(output[1]);
  }
  if (options.stdinBytes) {
    std::signal(SIGPIPE, SIG_IGN);  // the program may end without reading its input
    close(input[0]);
    const std::string& bytes = *options.stdinBytes;
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(input[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(input[1]);
  }
  const int wstatus = waitWithLimit(child, std::chrono::seconds(60));
  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

}  // namespace borvale::testing_support
