#pragma once

namespace borvale {

// Readies the process before a run. On POSIX systems: each of the descriptors 0, 1 and 2 that
// is closed is opened on /dev/null, so that no file the run opens can take one of them (and
// receive the progress lines); SIGPIPE is ignored, so that a reader that has gone becomes a
// failed write of standard output; SIGXFSZ is ignored, so that a file-size limit becomes a
// failed write of that file.
void prepareProcess();

}  // namespace borvale
