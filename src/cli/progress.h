#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

namespace borvale {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = -1;

// Where a run's three progress lines go: the size line of the canvas, the checksum line of the
// calculator file and the header line of the preview. The driver owns the one on standard
// output; tests and benchmarks use a quiet one, which prints nothing.
class Progress {
 public:
  // Prints to `out`; a null stream prints nothing.
  explicit Progress(std::FILE* out) : out_(out) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // A sink that prints nothing and never fails.
  static Progress& quiet();

  void mapSize(std::int32_t bytes);                            // "Size of MonoMap is N"
  void checksum(std::uint16_t sum);                            // "CheckSum hhhh"
  void pictureChecksums(std::span<const std::uint16_t> sums);  // "CheckSums of its pictures ..."
  void bmpHeader(std::int32_t headerSize, std::int32_t imageSize);  // "Sizeof BMPMAP is ..."

  // Any other output of a run on standard output, after the progress lines.
  void print(std::string_view text);

  // Flushes the stream; false when any line or the flush did not reach it, as each print and
  // the flush report it.
  bool finish();

 private:
  void noteResult(int printed) { failed_ = failed_ || printed < 0; }

  std::FILE* out_;
  bool failed_ = false;
};

// Flushes what a run printed to `progress`: `status` when all of it reached standard output,
// else kExitFailure, with "Error in writing standard output" on standard error.
int finishStandardOutput(Progress& progress, int status);

}  // namespace borvale
