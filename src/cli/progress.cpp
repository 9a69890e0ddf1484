/*
 * Prints the progress lines of a run to one stream and remembers in a single flag whether any
 * print failed. The flag is never cleared, so callers can print without checking and ask once,
 * through finish, at the end.
 */
#include "cli/progress.h"

namespace borvale {

Progress& Progress::quiet() {
  // Shared by all callers for the life of the program; with a null stream no call changes its
  // state, so sharing carries nothing from one user to the next.
  static Progress nowhere(nullptr);
  return nowhere;
}

void Progress::mapSize(std::int32_t bytes) {
  if (out_ != nullptr) noteResult(std::fprintf(out_, "Size of MonoMap is %d\n", bytes));
}

void Progress::checksum(std::uint16_t sum) {
  if (out_ != nullptr) noteResult(std::fprintf(out_, "CheckSum %04x\n", unsigned{sum}));
}

void Progress::pictureChecksums(std::span<const std::uint16_t> sums) {
  if (out_ == nullptr) return;
  noteResult(std::fprintf(out_, "CheckSums of its pictures"));
  for (const std::uint16_t sum : sums) noteResult(std::fprintf(out_, " %04x", unsigned{sum}));
  noteResult(std::fprintf(out_, "\n"));
}

void Progress::bmpHeader(std::int32_t headerSize, std::int32_t imageSize) {
  if (out_ != nullptr) {
    noteResult(std::fprintf(out_, "Sizeof BMPMAP is %d image_size %d\n", headerSize, imageSize));
  }
}

void Progress::print(std::string_view text) {
  if (out_ != nullptr && std::fwrite(text.data(), 1, text.size(), out_) != text.size()) {
    failed_ = true;
  }
}

bool Progress::finish() {
  if (out_ == nullptr) return true;
  // Every print notes its own failure, and the flush its own.
  const bool flushed = std::fflush(out_) == 0;
  return flushed && !failed_;
}

int finishStandardOutput(Progress& progress, int status) {
  // A failed flush or print overrides the given status, even one that already told of another
  // failure.
  if (progress.finish()) return status;
  std::fprintf(stderr, "Error in writing standard output\n");
  return kExitFailure;
}

}  // namespace borvale
