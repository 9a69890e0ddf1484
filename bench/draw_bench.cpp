#include <benchmark/benchmark.h>

#include "canvas/mono_map.h"

namespace borvale {
namespace {

// A long shallow line that wraps the canvas many times: one plotted pixel per DDA step.
void BM_LineSteps(benchmark::State& state) {
  MonoMap map;
  constexpr std::int32_t kSteps = 1 << 20;
  for (auto _ : state) {
    map.line(0, 0, kSteps, kSteps / 3);
    benchmark::DoNotOptimize(map.pixels[0]);
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LineSteps);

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

}  // namespace
}  // namespace borvale
