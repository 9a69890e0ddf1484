// The text scanner and the command language.
#include "text/scanner.h"

#include <array>
#include <cstring>
#include <iterator>
#include <string_view>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "text/clear_text.h"
#include "text/decimal.h"
#include "text/draw_char.h"
#include "text/pages.h"

namespace borvale {
namespace {

// Scans a note byte by byte, drawing its text and running the commands that colons open. The
// scanText overloads wrap the canvas or page flow in a small target chosen by font, and scan hands
// that target each run of text while it gathers command bytes in commandBuffer itself. A closing
// colon or line feed looks the command up in kCommands, counts it if its letter is unknown, and
// runs it otherwise. Mode, buffer and length live in the Scanner, so a command may begin in one
// scanText call and close in the next; finish belongs after the last text.
struct Command {
  char letter;
  int argumentCount;
  bool draws;  // sets pixels; the cursor move does not
  void (*run)(MonoMap& map, const std::int32_t* a);
};

// Letters stand in lower case because findCommand folds its input to that. An argumentCount must
// cover each index its function reads and stay within kMaxCommandArgs, since parseArgs writes that
// many values into commandArgs.
constexpr Command kCommands[] = {
    {'a', 4, true, [](MonoMap& m, const std::int32_t* a) { arrow(m, a[0], a[1], a[2], a[3]); }},
    {'b', 4, true, [](MonoMap& m, const std::int32_t* a) { box(m, a[0], a[1], a[2], a[3]); }},
    {'c', 3, true, [](MonoMap& m, const std::int32_t* a) { circle(m, a[0], a[1], a[2]); }},
    {'g', 2, false, [](MonoMap& m, const std::int32_t* a) { m.moveTo(a[0], a[1]); }},
    {'h', 3, true, [](MonoMap& m, const std::int32_t* a) { hLine(m, a[0], a[1], a[2]); }},
    {'l', 4, true, [](MonoMap& m, const std::int32_t* a) { line(m, a[0], a[1], a[2], a[3]); }},
    {'t', 2, true, [](MonoMap& m, const std::int32_t* a) { lineTo(m, a[0], a[1]); }},
    {'v', 3, true, [](MonoMap& m, const std::int32_t* a) { vLine(m, a[0], a[1], a[2]); }},
};

// The array starts zeroed and has one element more than the table, so the letters end in a NUL
// even if every command were to draw.
constexpr auto kDrawingLetters = [] {
  std::array<char, std::size(kCommands) + 1> letters{};
  std::size_t count = 0;
  for (const Command& command : kCommands) {
    if (command.draws) letters[count++] = command.letter;
  }
  return letters;
}();

// The command whose letter (either case) `command` starts with, or null: for an unknown letter,
// and for the empty command, whose first byte is the terminator.
const Command* findCommand(const char* command) {
  // As a signed value, a byte above 0x7F is negative and matches no letter.
  int letter = static_cast<signed char>(command[0]);
  if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  for (const Command& known : kCommands) {
    if (known.letter == letter) return &known;
  }
  return nullptr;
}

// One screen: every run of text goes onto the one canvas.
struct OneScreen {
  MonoMap& map;
  MonoMap& current() { return map; }
  const char* drawRun(const char* run) { return drawTextRun(map, run); }
  static constexpr bool overflowed() { return false; }
};

// A flowing note: runs of text may start pages.
struct Flowing {
  PageFlow& pages;
  MonoMap& current() { return pages.current(); }
  const char* drawRun(const char* run) { return pages.drawRun(run); }
  bool overflowed() const { return pages.overflowed(); }
};

// The same two in the clear font.
struct ClearScreen {
  MonoMap& map;
  MissingGlyphs& missing;
  MonoMap& current() { return map; }
  const char* drawRun(const char* run) { return drawClearRun(map, run, missing); }
  static constexpr bool overflowed() { return false; }
};
struct ClearFlowing {
  PageFlow& pages;
  MissingGlyphs& missing;
  MonoMap& current() { return pages.current(); }
  const char* drawRun(const char* run) { return drawClearRun(pages, run, missing); }
  bool overflowed() const { return pages.overflowed(); }
};

}  // namespace

const char* drawingCommandLetters() { return kDrawingLetters.data(); }

// Values read before the tokens run out stay stored: "5 6" with a count of 3 writes 5 and 6, then
// returns 0. Tokens after the first `count` are not looked at.
int parseArgs(const char* argumentText, std::int32_t* values, int count) {
  const char* p = argumentText;
  for (int i = 0; i < count; ++i) {
    while (*p == ' ') ++p;
    if (*p == '\0') return 0;
    const char* const token = p;
    while (*p != ' ' && *p != '\0') ++p;
    values[i] = decimalValue(std::string_view(token, static_cast<std::size_t>(p - token)));
  }
  return -1;
}

template <typename Target>
void Scanner::scan(Target& target, const char* source) {
  const char* p = source;
  while (*p != '\0') {
    if (scanMode == kTextMode) {
      // Every byte up to a colon goes to character placement.
      p = target.drawRun(p);
      // After an overflow p rests on a byte that was not placed, so without this return the loop
      // would offer the same byte again without end.
      if (target.overflowed()) return;
      if (*p == ':') {
        scanMode = kCommandMode;
        commandLength = 0;
        commandStart_ = p;
        ++p;
      }
      continue;
    }
    const char byte = *p++;
    if (byte == ':' || byte == '\n') {
      // commandLength never exceeds 511, so the terminator always fits.
      commandBuffer[commandLength] = '\0';
      // Must come before commandLength is reset, which gives the size of the text to copy.
      noteIfSwallowed();
      executeCommand(target.current(), commandBuffer);
      scanMode = kTextMode;
      commandLength = 0;
    } else if (commandLength < static_cast<std::int32_t>(kCommandBufferSize) - 1) {
      commandBuffer[commandLength++] = byte;  // past 511 bytes the rest of a command is dropped
    }
  }
}

void Scanner::scanText(MonoMap& map, const char* source) {
  if (font == Font::kClear) {
    ClearScreen target{map, missingGlyphs};
    scan(target, source);
  } else {
    OneScreen target{map};
    scan(target, source);
  }
}

void Scanner::scanText(PageFlow& pages, const char* source) {
  if (font == Font::kClear) {
    ClearFlowing target{pages, missingGlyphs};
    scan(target, source);
  } else {
    Flowing target{pages};
    scan(target, source);
  }
}

void Scanner::noteIfSwallowed() {
  // Only the letter counts here: ":c 10 10:" lacks an argument and draws nothing, yet is not
  // swallowed.
  if (findCommand(commandBuffer) != nullptr) return;
  if (swallowed++ == 0) {
    firstSwallowed = commandStart_;
    std::memcpy(firstSwallowedText, commandBuffer, static_cast<std::size_t>(commandLength) + 1);
  }
}

// An open command is counted but not run, and the mode stays as it is, so a second call would
// count it again.
void Scanner::finish() {
  if (scanMode != kCommandMode) return;
  commandBuffer[commandLength] = '\0';
  noteIfSwallowed();
}

namespace {
std::ptrdiff_t offsetOf(const char* text, const char* at) { return at == nullptr ? -1 : at - text; }
const char* placeAt(const char* text, std::ptrdiff_t offset) {
  return offset < 0 ? nullptr : text + offset;
}
}  // namespace

// `text` must be the start of the buffer these pointers point into, or the subtraction means
// nothing.
Scanner::Places Scanner::placesIn(const char* text) const {
  return {.commandStart = offsetOf(text, commandStart_),
          .firstSwallowed = offsetOf(text, firstSwallowed),
          .firstMissing = offsetOf(text, missingGlyphs.first)};
}

// The command bytes collected so far are held in the scanner itself and need no shifting.
void Scanner::moveTo(const char* text, const Places& places) {
  commandStart_ = placeAt(text, places.commandStart);
  firstSwallowed = placeAt(text, places.firstSwallowed);
  missingGlyphs.first = placeAt(text, places.firstMissing);
}

void Scanner::executeCommand(MonoMap& map, const char* command) {
  const Command* const found = findCommand(command);
  if (found == nullptr) return;
  if (parseArgs(command + 1, commandArgs, found->argumentCount) == 0) return;
  found->run(map, commandArgs);
}

}  // namespace borvale
