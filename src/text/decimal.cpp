/*
 * Reads a decimal number in one forward pass over the view, with no separate result for failure.
 */
#include "text/decimal.h"

namespace borvale {

std::int32_t decimalValue(std::string_view text) {
  std::size_t i = 0;
  // Gives 0 past the end, which is no space, sign or digit, so each loop stops there.
  const auto at = [&](std::size_t k) {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
  };
  while (at(i) == ' ' || (at(i) >= 9 && at(i) <= 13)) ++i;
  const bool negative = at(i) == '-';
  if (at(i) == '-' || at(i) == '+') ++i;
  std::uint32_t value = 0;  // unsigned, so that the wrap is defined
  for (; at(i) >= '0' && at(i) <= '9'; ++i) value = value * 10 + (at(i) - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace borvale
