#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace borvale {

// The file name that stands for standard input, read to its end like any file.
inline constexpr char kStandardInputName[] = "-";

// Reading files: the source text, the settings file and picture files. The platform's way is in
// read_file_posix.cpp or read_file_win32.cpp, as the build chooses.

// An open file and what the system says it is.
struct ReadableFile {
  int descriptor = -1;
  bool regular = false;    // a regular file, whose size the system gives
  bool directory = false;  // a directory, which has no bytes to read
  std::uint64_t size = 0;  // the size the system gives: only a first guess, and 0 for a pipe
};

// Opens `name` for reading; false when it cannot be opened. With `mayWait` false a FIFO or a
// device at the name is opened without waiting for a writer, so that it cannot hold a run up.
bool openToRead(const char* name, bool mayWait, ReadableFile& file);

// Standard input, in binary mode.
ReadableFile standardInputFile();

// Reads up to `size` bytes into `data`: how many it read, 0 at the end, -1 when a read fails.
long readSome(int descriptor, char* data, std::size_t size);

// True when something (a file, a directory, a link) stands at `name`.
bool fileExists(const char* name);

// Closes a file that openToRead opened.
void closeFile(int descriptor);

// Asks for the large pages of the system for a big buffer, where there are any, so that
// filling it costs a few dozen page faults instead of thousands. Changes no byte.
void preferLargePages(char* buffer, std::size_t size);

// The first `limit` bytes at most of `name` into `data`, with their count in `size`. False,
// with size 0, when the name cannot be opened, is not a regular file or a read fails. Never
// waits for a FIFO or a device.
bool readSmallFile(const char* name, char* data, std::size_t limit, std::size_t& size);

// The whole of the file `name` (kStandardInputName: standard input), read to its end, in a buffer
// with room for one byte more than its `size`. Null when it cannot be opened, is a directory, a
// read fails, it holds more than `limit` bytes, or its bytes cannot be held.
std::unique_ptr<char[]> readWholeFile(const char* name, std::size_t limit, std::size_t& size);

}  // namespace borvale
