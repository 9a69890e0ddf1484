#pragma once

// What the POSIX and Windows ways of writing a whole file (file_write_posix.cpp,
// file_write_win32.cpp, of which the build compiles the one that fits) have in common.

#include <cstddef>
#include <cstdint>
#include <string>

namespace borvale::file_write {

// The directory part of `path`, up to and including its last character of `separators`
// ("" for none).
std::string directoryOf(const std::string& path, const char* separators);

// A name for a temporary file in `directory` (as directoryOf gives it) that no one can guess:
// ".borvale-" and 16 hexadecimal digits of `random`, then ".tmp".
std::string temporaryName(const std::string& directory, std::uint64_t random);

// Writes all `size` bytes with `writeSome` (which returns the count written, or -1 with errno
// set), going on after interruptions. False on a short write: a full disk, a file-size limit.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size,
              long (*writeSome)(int fd, const std::uint8_t* data, std::size_t size));

}  // namespace borvale::file_write
