#pragma once

#include <cstddef>
#include <cstdint>

namespace borvale {

// The characters that end a directory part in the platform's paths: "/" (on Windows "/\\:").
extern const char kPathSeparators[];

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
bool writeWholeFile(const char* path, const std::uint8_t* data, std::size_t size);

}  // namespace borvale
