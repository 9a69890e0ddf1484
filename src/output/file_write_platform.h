#pragma once

// The steps of writeWholeFile that differ between POSIX and Windows. Each platform has its own
// file (file_write_posix.cpp, file_write_win32.cpp) and the build compiles the one that fits;
// file_write.cpp puts the steps together.

#include <cstddef>
#include <cstdint>
#include <string>

namespace borvale::platform {

// The characters that end a directory part of a path.
extern const char* const kPathSeparators;

// Creates a new file of this process's own in `directory` ("" for the working directory, else
// ending in a separator); returns its descriptor and sets `name`, or returns -1.
int createTemporary(const std::string& directory, std::string& name);

// Gives the new file the permission bits the file it replaces at `path` has, if any.
bool keepMode(int fd, const char* path);

// Writes up to `size` bytes; returns how many, or -1 with errno set.
long writeSome(int fd, const std::uint8_t* data, std::size_t size);

bool flushToDisk(int fd);
bool closeFile(int fd);

// Moves the finished file `from` over `to`, replacing what stood there, durably.
bool replace(const char* from, const char* to);

void removeFile(const char* name);

}  // namespace borvale::platform
