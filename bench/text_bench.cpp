/*
 * Measures how fast note text is loaded and interpreted, and how long a whole run takes. Two
 * benchmarks interpret a megabyte held in memory, one loads a 64 MB file, and the last hands a
 * small note to runBorvale with arguments like those of main. Input is built before each timed
 * loop and files are removed after it, so neither counts towards the time.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "canvas/mono_map.h"
#include "cli/driver.h"
#include "cli/progress.h"
#include "platform/file_write.h"
#include "platform/read_file.h"
#include "text/scanner.h"
#include "text/source_text.h"

namespace borvale {
namespace {

// Ordinary note text: words, spaces, digits, punctuation and line breaks.
std::string noteText(std::size_t size, const char* lineEnd) {
  const std::string line = std::string("Force F = m * a, 2kg @ 9.8 gives 19.6 (approx)") + lineEnd;
  std::string text;
  while (text.size() < size) text += line;
  // Cuts the last line short to give exactly `size` bytes: 4032 bytes are 85 lines of 47 and the
  // first 37 bytes of another.
  text.resize(size);
  return text;
}

std::filesystem::path writeTemporary(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and the
  // file closed before a caller opens it.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Interprets `text` on one canvas again and again, in bytes per second.
void interpretText(benchmark::State& state, const std::string& text, Font font = Font::kTiny) {
  MonoMap map;
  for (auto _ : state) {
    Scanner(font).scanText(map, text.c_str());
    benchmark::DoNotOptimize(map.pixels[0]);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_InterpretPlainText(benchmark::State& state) {
  interpretText(state, noteText(1 << 20, "\n"));
}
BENCHMARK(BM_InterpretPlainText);

// Random plain text: printable bytes but the colon, spaces and now and then a line feed.
void BM_InterpretRandomText(benchmark::State& state) {
  std::mt19937 random(1222);
  std::string alphabet;
  for (int c = 32; c < 127; ++c) {
    if (c != ':') alphabet += std::string(3, static_cast<char>(c));
  }
  // With the 94 characters three times each this makes 328 entries, 43 of them spaces and 6 line
  // feeds, so a line runs to about 55 bytes.
  alphabet += std::string(40, ' ') + std::string(6, '\n');
  std::string text(1 << 20, ' ');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  interpretText(state, text, state.range(0) == 0 ? Font::kTiny : Font::kClear);
}
BENCHMARK(BM_InterpretRandomText)->Arg(0)->Arg(1);  // the tiny font, the clear one

void BM_LoadCrLfText64MB(benchmark::State& state) {
  const std::filesystem::path path =
      writeTemporary("borvale-bench-crlf.txt", noteText(64 << 20, "\r\n"));
  for (auto _ : state) {
    std::size_t size = 0;
    const SourceText source =
        SourceText::adopt(readWholeFile(path.c_str(), kMaxTextLength, size), size);
    benchmark::DoNotOptimize(source.getText());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (64 << 20));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadCrLfText64MB)->Unit(benchmark::kMillisecond);

// A whole run of a 4 KB note, both files written (and flushed to disk) each time.
void BM_WholeRun4KBNote(benchmark::State& state) {
  // The three commands add 41 bytes to 4032 of text, 4073 in all.
  std::string note = noteText(4096 - 64, "\n") + ":b 0 0 127 62::c 64 31 20::a 10 10 50 30:";
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "borvale-bench-run";
  // Must come before writeTemporary, since an ofstream creates no directories and fails silently
  // without them.
  std::filesystem::create_directories(dir);
  const std::string text = writeTemporary("borvale-bench-run/note.txt", note).string();
  const std::string picture = (dir / "notes").string();
  char program[] = "borvale";
  std::string textArg = text, pictureArg = picture;
  char* argv[] = {program, textArg.data(), pictureArg.data(), nullptr};
  for (auto _ : state) {
    benchmark::DoNotOptimize(runBorvale(3, argv, Progress::quiet(), WriteSteps::system()));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeRun4KBNote)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace borvale
