#include "run_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "support.h"

namespace borvale::testing_support {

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
  const pid_t child = fork();
  if (child == 0) {
    if (options.stdinBytes) {
      dup2(input[0], 0);
      close(input[0]);
      close(input[1]);
    } else {
      const int null = open("/dev/null", O_RDONLY);
      dup2(null, 0);
    }
    dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(120);
    if (options.fileSizeLimit) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlim_t limit = static_cast<rlim_t>(*options.fileSizeLimit);
      const struct rlimit fsize = {limit, limit};
      setrlimit(RLIMIT_FSIZE, &fsize);
    }
    execv(argv[0], argv.data());
    _exit(121);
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
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

}  // namespace borvale::testing_support
