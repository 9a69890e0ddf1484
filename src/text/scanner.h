#pragma once

#include <cstddef>
#include <cstdint>

#include "text/clear_text.h"
#include "text/text_layout.h"

namespace borvale {

class MonoMap;
class PageFlow;

inline constexpr std::int32_t kTextMode = 0;
inline constexpr std::int32_t kCommandMode = 1;
inline constexpr std::size_t kCommandBufferSize = 512;  // 511 command bytes and a terminator
inline constexpr int kMaxCommandArgs = 4;

// The text scanner of one conversion: in text mode each byte is placed as a character; a colon
// opens a command, which runs when the next colon or line feed closes it. Its state starts in
// text mode with an empty command and changes only as it goes from text mode to command mode and
// back, so a text that ends inside a command leaves it in command mode for the next text it is
// given. Each conversion makes its own: two never share a byte of state.
class Scanner {
 public:
  Scanner() = default;
  explicit Scanner(Font textFont) : font(textFont) {}

  // Runs `source`, up to its NUL, onto `map`.
  void scanText(MonoMap& map, const char* source);
  // The same onto the pages of a flowing note; stops where the note overflows them.
  void scanText(PageFlow& pages, const char* source);

  // Runs one command, its letter and arguments without the colons, on `map`. A command is a
  // letter (either case) followed by its decimal arguments separated by spaces; an unknown
  // letter, or too few arguments, makes it a no-op.
  void executeCommand(MonoMap& map, const char* command);

  std::int32_t scanMode = kTextMode;
  std::int32_t commandLength = 0;                  // bytes collected in commandBuffer
  char commandBuffer[kCommandBufferSize] = {};     // the command being collected, colons excluded
  std::int32_t commandArgs[kMaxCommandArgs] = {};  // the arguments of the command being run

  Font font = Font::kTiny;  // of the text; the clear font reads the text as UTF-8
  // What the text held that is not drawn as written: the colons that start no command (no
  // letter, or a letter that is no command), whose text up to the closing colon or line end is
  // not drawn, the first one's colon and text; and the clear font's characters without a glyph.
  std::int64_t swallowed = 0;
  const char* firstSwallowed = nullptr;
  char firstSwallowedText[kCommandBufferSize] = {};
  MissingGlyphs missingGlyphs;

  // Counts a command that the text left open at its end, when it starts no command.
  void finish();

  // The scanner's places in the text it reads, as offsets from the text's start (-1 for none),
  // and the same places in another copy of that text: a kept scanner goes on in a new buffer.
  struct Places {
    std::ptrdiff_t commandStart = -1;
    std::ptrdiff_t firstSwallowed = -1;
    std::ptrdiff_t firstMissing = -1;
  };
  Places placesIn(const char* text) const;
  void moveTo(const char* text, const Places& places);

 private:
  // The scan itself, for a `Target` that tells the canvas in use and places a run of text.
  template <typename Target>
  void scan(Target& target, const char* source);
  // Counts the command being collected when it starts no command.
  void noteIfSwallowed();

  const char* commandStart_ = nullptr;  // the colon that opened the command being collected
};

// The letters of the commands that draw (all but the cursor move), in lower case: "abchltv".
const char* drawingCommandLetters();

// Stores the decimal values of the first `count` space-separated tokens of `argumentText` into
// `values`. Returns -1 when all `count` were there and 0 when the tokens ran out first.
int parseArgs(const char* argumentText, std::int32_t* values, int count);

}  // namespace borvale
