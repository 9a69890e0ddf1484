// The text scanner and the command language.
//
// In text mode each byte is placed as a character; a colon opens a command, which runs when the
// next colon or line feed closes it. A command is a letter (either case) followed by its decimal
// arguments separated by spaces; an unknown letter, or too few arguments, makes it a no-op.
#include "text/scanner.h"

#include <string_view>

#include "canvas/mono_map.h"
#include "text/decimal.h"

namespace borvale {

std::int32_t scanMode = kTextMode;
std::int32_t commandLength = 0;
char commandBuffer[kCommandBufferSize];
std::int32_t commandArgs[kMaxCommandArgs];

void resetScanner() {
  scanMode = kTextMode;
  commandLength = 0;
}

namespace {

struct Command {
  char letter;
  int argumentCount;
  void (*run)(MonoMap& map, const std::int32_t* a);
};

constexpr Command kCommands[] = {
    {'a', 4, [](MonoMap& m, const std::int32_t* a) { m.arrow(a[0], a[1], a[2], a[3]); }},
    {'b', 4, [](MonoMap& m, const std::int32_t* a) { m.box(a[0], a[1], a[2], a[3]); }},
    {'c', 3, [](MonoMap& m, const std::int32_t* a) { m.circle(a[0], a[1], a[2]); }},
    {'g', 2, [](MonoMap& m, const std::int32_t* a) { m.moveTo(a[0], a[1]); }},
    {'h', 3, [](MonoMap& m, const std::int32_t* a) { m.hLine(a[0], a[1], a[2]); }},
    {'l', 4, [](MonoMap& m, const std::int32_t* a) { m.line(a[0], a[1], a[2], a[3]); }},
    {'t', 2, [](MonoMap& m, const std::int32_t* a) { m.lineTo(a[0], a[1]); }},
    {'v', 3, [](MonoMap& m, const std::int32_t* a) { m.vLine(a[0], a[1], a[2]); }},
};

const Command* findCommand(int letter) {
  for (const Command& command : kCommands) {
    if (command.letter == letter) return &command;
  }
  return nullptr;
}

}  // namespace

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

void MonoMap::interpret() {
  if (text) scanText(text.get());
}

void MonoMap::scanText(const char* source) {
  const char* p = source;
  while (*p != '\0') {
    if (scanMode == kTextMode) {
      // Every byte up to a colon goes to character placement.
      p = paging ? drawPagedRun(p) : drawTextRun(p);
      if (*p == ':') {
        scanMode = kCommandMode;
        commandLength = 0;
        ++p;
      }
      continue;
    }
    const char byte = *p++;
    if (byte == ':' || byte == '\n') {
      commandBuffer[commandLength] = '\0';
      executeCommand(commandBuffer);
      scanMode = kTextMode;
      commandLength = 0;
    } else if (commandLength < static_cast<std::int32_t>(kCommandBufferSize) - 1) {
      commandBuffer[commandLength++] = byte;  // past 511 bytes the rest of a command is dropped
    }
  }
}

void MonoMap::executeCommand(const char* command) {
  int letter = static_cast<signed char>(command[0]);
  if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  const Command* const found = findCommand(letter);
  if (found == nullptr) return;  // the empty command too: its first byte is the terminator
  if (parseArgs(command + 1, commandArgs, found->argumentCount) == 0) return;
  found->run(*this, commandArgs);
}

}  // namespace borvale
