#include "text/decimal.h"

#include <gtest/gtest.h>

namespace borvale {
namespace {

TEST(DecimalValue, ReadsUpToTheFirstNonDigit) {
  const struct {
    std::string_view text;
    std::int32_t value;
  } cases[] = {
      {"12abc", 12},
      {"abc", 0},
      {"-7", -7},
      {"+7", 7},
      {"--7", 0},
      {"1.5", 1},
      {"", 0},
      {"-", 0},
      {"\t 42", 42},
      {"\r9", 9},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MIN},  // wraps in 32 bits
      {"4294967297", 1},
      {"99999999999", 1215752191},
      {std::string_view("7", 0), 0},  // nothing past the end of the view is read
  };
  for (const auto& c : cases) EXPECT_EQ(decimalValue(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace borvale
