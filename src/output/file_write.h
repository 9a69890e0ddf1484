#pragma once

#include <cstddef>
#include <cstdint>

namespace borvale {

// Replaces the file at `path` with the `size` bytes at `data`, all or nothing: the bytes go to a
// new file in the same directory, which is flushed to disk and renamed over `path`. Returns
// false when any step fails; the new file is then removed, and a file that already stood at
// `path` is left exactly as it was. A new file gets 0666 less the umask; a replaced one keeps
// its permissions.
bool writeWholeFile(const char* path, const std::uint8_t* data, std::size_t size);

}  // namespace borvale
