#pragma once

#include <cstdint>

namespace borvale {

// The value of a decimal number at the start of `text` (NUL-terminated): leading white space
// (bytes 9 to 13 and 32) is skipped, one optional '-' or '+' is taken, then digits up to the first
// byte that is not one. The value wraps in 32-bit two's complement; no digit gives 0.
std::int32_t decimalValue(const char* text);

}  // namespace borvale
