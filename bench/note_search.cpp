// Searches notes of at most 100 bytes for the slowest to convert, for as many seconds as it is
// given (default 60): random notes of drawing commands whose numbers lean to the awkward ones
// (powers of two and their neighbours, the ends of 32 bits, numbers that wrap), and changes of
// one number of the slowest found so far. Prints the ten slowest, each timed again as the best
// of five and with the line engine's operations (LineWork), the slowest last.
// With COMMANDS, a note holds at most that many commands (1: the slowest single command); with
// MODEL, a --model value, the notes draw on that calculator's canvas.
//   borvale_note_search [SECONDS] [SEED] [COMMANDS] [MODEL]
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "draw/line_engine.h"
#include "output/calculator_model.h"
#include "text/scanner.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLongestNote = 100;
constexpr std::size_t kKept = 10;

struct Found {
  std::string note;
  double seconds;
};

borvale::CanvasSize canvas = borvale::kDefaultCanvas;  // of the model searched

double convert(const std::string& note) {
  borvale::MonoMap map(canvas);
  const Clock::time_point start = Clock::now();
  borvale::Scanner().scanText(map, note.c_str());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (map.pixels[0] == 0x5A) std::fputc(0, stderr);  // keeps the drawing from being dropped
  return seconds;
}

// The commands a note is made of, and their numbers of arguments: lines twice as often.
constexpr struct {
  char letter;
  int arguments;
} kCommands[] = {{'l', 4}, {'l', 4}, {'a', 4}, {'c', 3}, {'t', 2}, {'b', 4}, {'g', 2}};

class NoteMaker {
 public:
  NoteMaker(std::uint64_t seed, int mostCommands) : random_(seed), mostCommands_(mostCommands) {}

  std::int64_t number() {
    const auto pick = [&](std::int64_t low, std::int64_t high) {
      return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    };
    const std::int64_t sign = pick(0, 1) ? 1 : -1;
    switch (pick(0, 5)) {
      case 0:
        return pick(-130, 130);
      case 1:
        return sign * ((std::int64_t{1} << pick(0, 31)) + pick(-3, 3));
      case 2:
        return pick(INT32_MIN, INT32_MAX);
      case 3:
        return sign * (INT32_MAX - pick(0, 1000));
      case 4:
        return std::int64_t{1} << 31;  // wraps to -2^31
      default:
        return sign * pick(0, 1 << 24);
    }
  }

  std::string command() {
    const auto& c =
        kCommands[std::uniform_int_distribution<std::size_t>(0, std::size(kCommands) - 1)(random_)];
    std::string text{':', c.letter};
    for (int i = 0; i < c.arguments; ++i) {
      text += ' ';
      text += std::to_string(number());
    }
    text += ':';
    return text;
  }

  std::string note() {
    std::string text;
    for (int commands = 0; commands < mostCommands_; ++commands) {
      const std::string next = command();
      if (text.size() + next.size() > kLongestNote) return text.empty() ? next : text;
      text += next;
    }
    return text;
  }

  // The note with one of its numbers replaced.
  std::string changed(const std::string& note) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < note.size(); ++i) {
      if (note[i] == ' ') starts.push_back(i + 1);
    }
    if (starts.empty()) return this->note();
    const std::size_t at =
        starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(random_)];
    const std::size_t end = note.find_first_of(" :", at);
    std::string text = note;
    text.replace(at, end - at, std::to_string(number()));
    return text.size() <= kLongestNote ? text : note;
  }

  bool coin() { return std::uniform_int_distribution<int>(0, 1)(random_) == 1; }
  std::size_t index(std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random_);
  }

 private:
  std::mt19937_64 random_;
  int mostCommands_;
};

// The line engine's operations (LineWork) of a note's lines, arrows and circles, drawn in
// turn on one canvas as the note draws them.
std::int64_t engineWork(const std::string& note) {
  borvale::MonoMap map(canvas);
  borvale::LineWork work;
  for (std::size_t at = note.find(':'); at != std::string::npos && at + 1 < note.size();
       at = note.find(':', note.find(':', at + 1) + 1)) {
    std::int32_t a[4] = {0, 0, 0, 0};
    const std::string arguments = note.substr(at + 2, note.find(':', at + 1) - at - 2);
    const char letter = note[at + 1];
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const auto& c) { return c.letter == letter; });
    if (command == std::end(kCommands) ||
        !borvale::parseArgs(arguments.c_str(), a, command->arguments)) {
      continue;
    }
    if (letter == 'l') borvale::line(map, a[0], a[1], a[2], a[3], &work);
    if (letter == 'a') borvale::arrow(map, a[0], a[1], a[2], a[3], &work);
    if (letter == 'c') borvale::circle(map, a[0], a[1], a[2], &work);
    if (letter == 't') borvale::lineTo(map, a[0], a[1], &work);
    if (letter == 'g') map.moveTo(a[0], a[1]);
    if (letter == 'b') borvale::box(map, a[0], a[1], a[2], a[3]);
  }
  return work.total();
}

double bestOfFive(const std::string& note) {
  double best = convert(note);
  for (int i = 0; i < 4; ++i) best = std::min(best, convert(note));
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const double budget = argc > 1 ? std::atof(argv[1]) : 60.0;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1222;
  const int mostCommands = argc > 3 ? std::atoi(argv[3]) : 100;
  if (argc > 4 && argv[4][0] != '\0') {
    const borvale::CalculatorModel* model = borvale::findModel(argv[4]);
    if (model == nullptr) {
      std::fprintf(stderr, "no model %s\n", argv[4]);
      return 1;
    }
    canvas = model->canvas;
  }
  NoteMaker maker(seed, mostCommands);
  std::vector<Found> slowest;  // kept sorted, the slowest first
  std::uint64_t tried = 0;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(budget));
  while (Clock::now() < end) {
    const std::string note = slowest.empty() || maker.coin()
                                 ? maker.note()
                                 : maker.changed(slowest[maker.index(slowest.size())].note);
    const double seconds = convert(note);
    ++tried;
    const auto same = std::find_if(slowest.begin(), slowest.end(),
                                   [&](const Found& found) { return found.note == note; });
    if (same != slowest.end()) {
      same->seconds = std::max(same->seconds, seconds);
    } else if (slowest.size() < kKept || seconds > slowest.back().seconds) {
      slowest.push_back({note, seconds});
    }
    std::sort(slowest.begin(), slowest.end(),
              [](const Found& a, const Found& b) { return a.seconds > b.seconds; });
    if (slowest.size() > kKept) slowest.pop_back();
  }
  for (Found& found : slowest) found.seconds = bestOfFive(found.note);
  std::sort(slowest.begin(), slowest.end(),
            [](const Found& a, const Found& b) { return a.seconds < b.seconds; });
  std::printf("%" PRIu64 " notes of at most %zu bytes tried in %.0f s on %d x %d\n", tried,
              kLongestNote, budget, canvas.width, canvas.height);
  std::printf("    time  engine operations (a line's bound: %lld)  note\n",
              static_cast<long long>(borvale::kMostLineWork));
  for (const Found& found : slowest) {
    std::printf("%8.3f ms  %8lld  %s\n", found.seconds * 1e3,
                static_cast<long long>(engineWork(found.note)), found.note.c_str());
  }
  return 0;
}
