#pragma once

#include <cstddef>
#include <cstdint>

namespace borvale {

// The scanner's state, one set for the process: zero at start, and changed only as the scanner
// goes from text mode to command mode and back. A text that ends inside a command leaves the
// scanner in command mode.
inline constexpr std::int32_t kTextMode = 0;
inline constexpr std::int32_t kCommandMode = 1;
inline constexpr std::size_t kCommandBufferSize = 512;  // 511 command bytes and a terminator
inline constexpr int kMaxCommandArgs = 4;

// Puts the scanner back in text mode with an empty command, as at process start.
void resetScanner();

extern std::int32_t scanMode;
extern std::int32_t commandLength;                 // bytes collected in commandBuffer
extern char commandBuffer[kCommandBufferSize];     // the command being collected, colons excluded
extern std::int32_t commandArgs[kMaxCommandArgs];  // the arguments of the command being run

// Stores the decimal values of the first `count` space-separated tokens of `argumentText` into
// `values`. Returns -1 when all `count` were there and 0 when the tokens ran out first.
int parseArgs(const char* argumentText, std::int32_t* values, int count);

}  // namespace borvale
