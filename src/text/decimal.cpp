#include "text/decimal.h"

namespace borvale {

std::int32_t decimalValue(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p == ' ' || (*p >= 9 && *p <= 13)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint32_t value = 0;  // unsigned, so that the wrap is defined
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace borvale
