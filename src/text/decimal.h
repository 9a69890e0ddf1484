#pragma once

#include <cstdint>
#include <string_view>

namespace borvale {

// The value of a decimal number at the start of `text`: leading white space (bytes 9 to 13 and
// 32) is skipped, one optional '-' or '+' is taken, then digits up to the first byte that is not
// one. The value wraps in 32-bit two's complement; no digit gives 0.
std::int32_t decimalValue(std::string_view text);

}  // namespace borvale
