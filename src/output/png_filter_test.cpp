// The filters against the reconstruction a PNG reader makes, written as the format states it.
#include "output/png_filter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace borvale {
namespace {

int paethPredictor(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  if (pb <= pc) return b;
  return c;
}

// Lines of few values (ties everywhere) and of any: each filter undone gives the line back.
TEST(PngFilter, EachFilterIsUndoneByTheReader) {
  std::mt19937 random(2083);
  for (const unsigned alphabet : {2u, 3u, 5u, 256u}) {
    for (int round = 0; round < 400; ++round) {
      const std::size_t size = 1 + random() % 40;
      std::vector<std::uint8_t> line(size);
      std::vector<std::uint8_t> above(size);
      for (std::size_t i = 0; i < size; ++i) {
        line[i] = static_cast<std::uint8_t>(random() % alphabet * (256 / alphabet));
        above[i] = static_cast<std::uint8_t>(random() % alphabet * (256 / alphabet));
      }
      for (int type = 0; type < 5; ++type) {
        std::vector<std::uint8_t> filtered(size);
        filterLine(type, line.data(), above.data(), size, filtered.data());
        std::vector<std::uint8_t> back(size);
        for (std::size_t i = 0; i < size; ++i) {
          const int a = i > 0 ? back[i - 1] : 0;
          const int b = above[i];
          const int c = i > 0 ? above[i - 1] : 0;
          const int predictor[5] = {0, a, b, (a + b) / 2, paethPredictor(a, b, c)};
          back[i] = static_cast<std::uint8_t>(filtered[i] + predictor[type]);
        }
        ASSERT_EQ(back, line) << "filter " << type << ", alphabet " << alphabet;
      }
    }
  }
}

}  // namespace
}  // namespace borvale
