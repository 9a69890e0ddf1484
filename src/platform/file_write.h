#pragma once

#include <cstddef>
#include <cstdint>

namespace borvale {

// The steps of writeWholeFile at which the file system may fail it.
enum class WriteStep {
  kNamelessFile,   // making a file with no name (Linux's O_TMPFILE) to write the bytes to
  kWritten,        // the bytes written, before they are flushed to disk
  kLinkNameless,   // giving the nameless file a temporary name beside the target
  kNamed,          // the file under its temporary name, just before it is moved into place
  kDirectorySync,  // flushing the directory after the move
};

// What writeWholeFile asks before each of those steps. The system's own answer is always yes;
// tests pass in their own, to make a step fail, or to end the process there, at an exact point.
class WriteSteps {
 public:
  virtual ~WriteSteps() = default;
  // False makes `step` fail as if the system had refused it (for kNamelessFile and
  // kLinkNameless: as if the file system had no nameless files, so the named way is taken).
  virtual bool allow(WriteStep step) = 0;
  // The answer of the system itself: every step goes ahead.
  static WriteSteps& system();
};

// Replaces the file at `path` with the `size` bytes at `data`, all or nothing: the bytes go to a
// new file in the same directory, which is flushed to disk and moved over `path`; the directory
// is then flushed too, so that the move survives a power cut. Returns false when any step fails;
// a file that already stood at `path` is then left exactly as it was (unless only the last
// flush of the directory failed), and no temporary file remains.
//
// The new file gets the permission bits of a regular file it replaces, without set-user-ID,
// set-group-ID and sticky; otherwise 0666 less the umask. A link at `path` is replaced by the
// new file, never written through. Temporary files have unguessable names and are created
// exclusively, never through a link.
bool writeWholeFile(const char* path, const std::uint8_t* data, std::size_t size,
                    WriteSteps& steps = WriteSteps::system());

}  // namespace borvale
