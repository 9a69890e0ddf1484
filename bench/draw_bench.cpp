#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "draw/line_engine.h"
#include "text/scanner.h"

namespace borvale {
namespace {

constexpr std::int32_t kSteps = 6000;  // fewer than the 8064 pixels: the canvas never fills

// Lines of slope 2/5 that wrap the canvas many times, each on a cleared canvas: drawn step by
// step (its runs are short), one plotted pixel per DDA step.
void BM_LineSteps(benchmark::State& state) {
  MonoMap map;
  for (auto _ : state) {
    std::fill_n(map.pixels.data(), kPixelBytes, 0);
    line(map, 0, 0, kSteps, kSteps * 2 / 5);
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
    std::fill_n(map.pixels.data(), kPixelBytes, 0);
    line(map, 0, 0, kSteps * 2 / 5, kSteps);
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
    circle(map, 64, 31, 30);
    benchmark::DoNotOptimize(map.pixels[0]);
  }
  state.counters["circles/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Circle30);

// Commands whose lines would take minutes step by step; each on a fresh canvas, of the default
// size and again of every other canvas (the argument: its index in kSteppedCanvases).
void BM_HugeCommand(benchmark::State& state, const char* command) {
  const CanvasSize size = kSteppedCanvases[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    MonoMap map(size);
    Scanner().scanText(map, command);
    benchmark::DoNotOptimize(map.pixels[0]);
  }
  state.SetLabel(std::to_string(size.width) + " x " + std::to_string(size.height));
}
BENCHMARK_CAPTURE(BM_HugeCommand, circle_far_right, ":c 2000000000 0 5:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, circle_far_corner, ":c -2147483647 2147483647 7:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, arrow_diagonal, ":a 0 0 2000000000 2000000000:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, line_level, ":l 0 0 2147483647 0:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, line_upright, ":l 0 0 0 -2147483647:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, line_diagonal,
                  ":l -2147483647 -2147483647 2147483647 2147483647:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, line_nearly_level, ":l 0 0 2147483647 1000:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
// Notes of 32 bytes that once ran for seconds: a long side that is a power of two (ties), a
// line that never fills the canvas, one whose pixels repeat every 128 steps, a steep one.
BENCHMARK_CAPTURE(BM_HugeCommand, line_tie_full, ":l 0 4194305 2147483648 8388606:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, line_never_full,
                  ":l 1073741823 -2147483648 1073742207 2147483647:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, line_repeating, ":l 0 0 2147483520 1056964545:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, line_steep_full, ":l 0 0 -1764151488 -2147483648:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_HugeCommand, line_long, ":l 0 0 256000000 126000000:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
// The slowest single command found so far: three long lines (the shaft and two strokes) whose
// pixels repeat without filling the picture, each crossing zero through thirty binades.
BENCHMARK_CAPTURE(BM_HugeCommand, arrow_slowest_found,
                  ":a 2147483648 -2147483637 2147483643 67108867:")
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);

// The slowest commands the searches for slow notes found (scripts/search_slow_notes.sh, one
// command, each canvas), drawn with the line engine's count of its own operations (LineWork),
// printed as the counter "operations" beside the time, on every canvas.
struct WorstCommand {
  char kind;  // l, a, c
  std::int32_t a, b, c, d;
};
void BM_WorstCommand(benchmark::State& state, WorstCommand command) {
  const CanvasSize size = kSteppedCanvases[static_cast<std::size_t>(state.range(0))];
  LineWork work;
  for (auto _ : state) {
    MonoMap map(size);
    work = {};
    if (command.kind == 'l') line(map, command.a, command.b, command.c, command.d, &work);
    if (command.kind == 'a') arrow(map, command.a, command.b, command.c, command.d, &work);
    if (command.kind == 'c') circle(map, command.a, command.b, command.c, &work);
    benchmark::DoNotOptimize(map.pixels[0]);
  }
  state.counters["operations"] = static_cast<double>(work.total());
  state.SetLabel(std::to_string(size.width) + " x " + std::to_string(size.height));
}
BENCHMARK_CAPTURE(BM_WorstCommand, line_128x63,
                  WorstCommand{'l', -2147483136, -2132803074, 2147483136, 2132803077})
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_WorstCommand, arrow_128x63, WorstCommand{'a', INT32_MIN, -94, 15100873, 3})
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_WorstCommand, line_239x103,
                  WorstCommand{'l', 102, 1, -1798739293, -2147482880})
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_WorstCommand, circle_across_zero,
                  WorstCommand{'c', -1191000000, -1000000000, 1073741823, 0})
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_WorstCommand, arrow_159x77,
                  WorstCommand{'a', -28, 560788733, 134217728, -2147483614})
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_WorstCommand, circle_132x82, WorstCommand{'c', 16385, 268435454, -16382, 0})
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);
BENCHMARK_CAPTURE(BM_WorstCommand, circle_239x103, WorstCommand{'c', -103, INT32_MIN, 32770, 0})
    ->Unit(benchmark::kMillisecond)
    ->DenseRange(0, std::size(kSteppedCanvases) - 1);

// A mix of short random lines (1 to 200 steps, any slope) such as notes draw, on a canvas
// cleared for each batch; steps/s counts one per DDA step. Compare with BM_BareSums.
void BM_ShortRandomLines(benchmark::State& state) {
  const CanvasSize size = kSteppedCanvases[static_cast<std::size_t>(state.range(0))];
  struct Line {
    std::int32_t x1, y1, x2, y2;
  };
  std::mt19937 random(1222);
  std::vector<Line> lines(1000);
  std::int64_t steps = 0;
  for (Line& line : lines) {
    std::uniform_int_distribution<std::int32_t> coordinate(0, 127);
    std::uniform_int_distribution<std::int32_t> offset(-200, 200);
    line = {coordinate(random), coordinate(random), 0, 0};
    line.x2 = line.x1 + offset(random);
    line.y2 = line.y1 + offset(random);
    steps += std::max(std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1));
  }
  MonoMap map(size);
  for (auto _ : state) {
    std::fill(map.pixels.begin(), map.pixels.end(), 0);
    for (const Line& l : lines) line(map, l.x1, l.y1, l.x2, l.y2);
    benchmark::DoNotOptimize(map.pixels[0]);
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * steps,
                                                 benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(size.width) + " x " + std::to_string(size.height));
}
// Argument 0 is the default canvas, the others the other calculators'.
BENCHMARK(BM_ShortRandomLines)->DenseRange(0, std::size(kSteppedCanvases) - 1);

}  // namespace
}  // namespace borvale
