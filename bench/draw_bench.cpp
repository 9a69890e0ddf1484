#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "canvas/mono_map.h"
#include "text/scanner.h"

namespace borvale {
namespace {

constexpr std::int32_t kSteps = 6000;  // fewer than the 8064 pixels: the canvas never fills

// Lines of slope 2/5 that wrap the canvas many times, each on a cleared canvas: drawn step by
// step (its runs are short), one plotted pixel per DDA step.
void BM_LineSteps(benchmark::State& state) {
  MonoMap map;
  for (auto _ : state) {
    std::fill_n(map.pixels.get(), kPixelBytes, 0);
    map.line(0, 0, kSteps, kSteps * 2 / 5);
    benchmark::DoNotOptimize(map.pixels[0]);
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LineSteps);

// The same line turned upright: a pixel in another row each step.
void BM_SteepLineSteps(benchmark::State& state) {
  MonoMap map;
  for (auto _ : state) {
    std::fill_n(map.pixels.get(), kPixelBytes, 0);
    map.line(0, 0, kSteps * 2 / 5, kSteps);
    benchmark::DoNotOptimize(map.pixels[0]);
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SteepLineSteps);

// The floor of any such loop: the line's two running double sums alone, one dependent addition
// each per step.
void BM_BareSums(benchmark::State& state) {
  const double stepX = 1.0;
  const double stepY = static_cast<double>(kSteps * 2 / 5) / kSteps;
  for (auto _ : state) {
    double x = 0.5;
    double y = 0.5;
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    for (std::int32_t i = 0; i < kSteps; ++i) {
      x = x + stepX;
      y = y + stepY;
    }
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareSums);

void BM_Circle30(benchmark::State& state) {
  MonoMap map;
  for (auto _ : state) {
    map.circle(64, 31, 30);
    benchmark::DoNotOptimize(map.pixels[0]);
  }
  state.counters["circles/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Circle30);

// Commands whose lines would take minutes step by step; each on a fresh canvas.
void BM_HugeCommand(benchmark::State& state, const char* command) {
  for (auto _ : state) {
    MonoMap map;
    resetScanner();
    map.scanText(command);
    benchmark::DoNotOptimize(map.pixels[0]);
  }
}
BENCHMARK_CAPTURE(BM_HugeCommand, circle_far_right, ":c 2000000000 0 5:")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeCommand, circle_far_corner, ":c -2147483647 2147483647 7:")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeCommand, arrow_diagonal, ":a 0 0 2000000000 2000000000:")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeCommand, line_level, ":l 0 0 2147483647 0:")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeCommand, line_upright, ":l 0 0 0 -2147483647:")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeCommand, line_diagonal,
                  ":l -2147483647 -2147483647 2147483647 2147483647:")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeCommand, line_nearly_level, ":l 0 0 2147483647 1000:")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace borvale
