// Text in the clear font: words, spaces, tabs and line ends placed on one screen or on pages.
#include "text/clear_text.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "canvas/mono_map.h"
#include "text/clear_font.h"
#include "text/column_rows.h"
#include "text/pages.h"
#include "text/utf8.h"

namespace borvale {
namespace {

// What a text byte does in a run of clear text.
enum class Kind : std::uint8_t {
  kStop,  // NUL, or a colon: a command
  kLineFeed,
  kFormFeed,
  kSpace,
  kTab,
  kNothing,    // any other control code
  kBackslash,  // itself, or "\:" and "\\"
  kGlyph,      // printable ASCII
  kMultibyte,  // the start of a UTF-8 character, or a broken byte
};
constexpr std::array<Kind, 256> kKinds = [] {
  std::array<Kind, 256> kinds{};
  for (int byte = 0; byte < 256; ++byte) {
    Kind& kind = kinds[static_cast<std::size_t>(byte)];
    kind = byte >= 0x80                 ? Kind::kMultibyte
           : byte == 0 || byte == ':'   ? Kind::kStop
           : byte == '\n'               ? Kind::kLineFeed
           : byte == '\f'               ? Kind::kFormFeed
           : byte == ' '                ? Kind::kSpace
           : byte == '\t'               ? Kind::kTab
           : byte < ' ' || byte == 0x7F ? Kind::kNothing
           : byte == '\\'               ? Kind::kBackslash
                                        : Kind::kGlyph;
  }
  return kinds;
}();

Kind kindOf(char byte) { return kKinds[static_cast<unsigned char>(byte)]; }

// What a byte of printable ASCII does in the run of words below: its glyph's columns and how far
// it moves the cursor on.
struct Step {
  std::uint64_t columns;
  std::int32_t advance;  // the glyph and its blank column; a space's
  // 1 for a letter, 2 for a space (no columns), 0 for anything else, which is read apart: one
  // byte, so that a test for either is one branch.
  std::uint8_t kind;
  bool letter() const { return kind == 1; }
  std::int32_t space() const { return kind >> 1; }
};
const std::array<Step, 256>& steps() {
  static const std::array<Step, 256> table = [] {
    std::array<Step, 256> made{};
    for (int byte = 0; byte < 256; ++byte) {
      if (kKinds[static_cast<std::size_t>(byte)] == Kind::kGlyph) {
        const ClearGlyph& glyph = *kClearAsciiGlyphs[static_cast<std::size_t>(byte)];
        made[static_cast<std::size_t>(byte)] = {clearColumnsOf(glyph), glyph.width + 1, 1};
      }
    }
    made[' '] = {0, kClearSpace, 2};
    return made;
  }();
  return table;
}

// The letters of a word of mixed text, read without a branch on what each is: printable ASCII
// but the colon and the backslash, and the characters of two and three bytes with a glyph, as
// their glyph's columns and advance and their bytes; 0 bytes for anything else (read apart).
struct QuickLetter {
  std::uint64_t columns;
  std::int32_t advance;
  std::int32_t bytes;
};
class QuickLetters {
 public:
  QuickLetters() {
    std::uint8_t glyphs = 0;
    for (const ClearGlyph& glyph : clearGlyphs()) {
      const char32_t code = glyph.code;
      if (code >= kCodes || code == ':' || code == '\\') continue;
      letters_[code] = ++glyphs;
      steps_[glyphs] = {clearColumnsOf(glyph), glyph.width + 1, 0};
    }
  }

  QuickLetter at(const char* text) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const unsigned first = bytes[0];
    if (first == 0) return {};         // the end of the text: nothing past it is read
    const unsigned second = bytes[1];  // first is no NUL
    const unsigned third = (second != 0 ? bytes + 2 : bytes + 1)[0];  // nor is second, if read
    const Utf8Lead lead = kUtf8Leads[first];
    const char32_t two = (char32_t{lead.bits} << 6) | (second & 0x3Fu);
    const char32_t three = (two << 6) | (third & 0x3Fu);
    // Masks, not selections, which a compiler may make branches of. A character of three bytes
    // below U+2300 is no surrogate; one of two is no overlong form, by its lead.
    const char32_t twoMask = 0u - static_cast<char32_t>(lead.length == 2);
    const char32_t threeMask = 0u - static_cast<char32_t>(lead.length == 3);
    const char32_t code = (three & threeMask) | (two & twoMask) | (first & ~(twoMask | threeMask));
    const bool follows = (second & 0xC0u) == 0x80u;
    const bool ok = (lead.length == 1) | ((lead.length == 2) & follows) |
                    ((lead.length == 3) & follows & ((third & 0xC0u) == 0x80u) & (code >= 0x800));
    const std::uint8_t glyph = letters_[(ok & (code < kCodes)) ? code : 0];  // NUL has no letter
    QuickLetter letter = steps_[glyph];
    letter.bytes = glyph != 0 ? lead.length : 0;
    return letter;
  }

 private:
  static constexpr char32_t kCodes = 0x2300;    // the code points looked up here: below U+2300
  std::array<std::uint8_t, kCodes> letters_{};  // a glyph's place in steps_, 0 for none
  std::array<QuickLetter, 256> steps_{};
};
const QuickLetters& quickLetters() {
  static const QuickLetters letters;
  return letters;
}

// Every glyph's columns (clearColumnsOf), made once, for the letters read apart.
std::uint64_t columnsOf(const ClearGlyph& glyph) {
  static std::array<std::uint64_t, 256> columns;  // the font has fewer glyphs
  static const bool made = [] {
    const std::span<const ClearGlyph> glyphs = clearGlyphs();
    for (std::size_t i = 0; i < glyphs.size() && i < columns.size(); ++i)
      columns[i] = clearColumnsOf(glyphs[i]);
    return true;
  }();
  static_cast<void>(made);
  return columns[static_cast<std::size_t>(&glyph - clearGlyphs().data())];
}

// One character of a word: its glyph and its bytes in the text.
struct Letter {
  const ClearGlyph* glyph;  // null where the word ends
  std::int32_t bytes;
};

// The letter at `p` that is a backslash or no ASCII; a character without a glyph, or a broken
// byte, is the replacement and is counted in `missing`.
[[gnu::noinline]] Letter otherLetterAt(const char* p, MissingGlyphs& missing) {
  switch (kindOf(*p)) {
    case Kind::kBackslash:
      if (p[1] == ':' || p[1] == '\\')
        return {kClearAsciiGlyphs[static_cast<unsigned char>(p[1])], 2};
      return {kClearAsciiGlyphs['\\'], 1};
    case Kind::kMultibyte: {
      const Utf8Character character = decodeUtf8(p);
      if (const ClearGlyph* glyph = character.valid ? findClearGlyph(character.code) : nullptr) {
        return {glyph, character.bytes};
      }
      if (missing.count++ == 0) {
        missing.first = p;
        missing.firstCode = character.code;
        missing.firstBroken = !character.valid;
      }
      return {&clearReplacementGlyph(), character.bytes};
    }
    default:
      return {nullptr, 0};
  }
}

// The letter at `p`: printable ASCII here, anything else apart.
inline Letter letterAt(const char* p, MissingGlyphs& missing) {
  const Kind kind = kindOf(*p);
  if (kind == Kind::kGlyph) return {kClearAsciiGlyphs[static_cast<unsigned char>(*p)], 1};
  if (kind < Kind::kBackslash) return {nullptr, 0};  // the end of a word
  return otherLetterAt(p, missing);
}

// Where the lines of a run go: one screen, whose lines wrap from the bottom to the top, or the
// pages of a flowing note. (Asked once a line: one copy of the run's code serves both.)
struct Lines {
  MonoMap* screen;  // null for pages
  PageFlow* flow;
  MonoMap& current() { return screen != nullptr ? *screen : flow->current(); }
  bool breakLine() {
    if (screen == nullptr) return flow->breakLine(kClearRows);
    screen->moveTo(0, screen->cursorY + kClearRows);
    return true;
  }
  bool formFeed() { return screen != nullptr ? breakLine() : flow->formFeed(); }
};

// The text line a run draws on: its canvas rows and the columns its glyphs gather in, a byte a
// column with row k at bit k, one OR of eight columns a glyph. They go into the canvas's rows
// sixty-four columns at a time (putColumnRows) when the line moves or the run ends.
class Line {
 public:
  // The line whose top is the cursor's row on `map`.
  void start(MonoMap& map) {
    map_ = &map;
    const CanvasSize size = map.size();
    onCanvas = map.cursorX >= 0 && map.cursorY >= 0;
    if (!onCanvas) return;
    // Row by row from the cursor's, the last row followed by the first (pixelPlace's rows).
    std::int32_t row = map.cursorY < size.height ? map.cursorY : map.cursorY % size.height;
    for (std::int32_t k = 0; k < kClearRows; ++k) {
      rows_[static_cast<std::size_t>(k)] = &map.pixels[pixelPlace(0, row, size.bytesPerRow()).byte];
      row = row + 1 < size.height ? row + 1 : 0;
    }
  }

  // Lays a glyph's columns in from column x (x >= 0). The line is clear from the cursor on,
  // and a glyph is laid at the cursor: its eight columns are stored, not ORed in, so that no
  // glyph waits to read back what the one before it stored.
  void put(std::uint64_t glyphColumns, std::int32_t x) {
    const std::uint64_t columns = littleEndian(glyphColumns);
    std::memcpy(&columns_[static_cast<std::size_t>(x)], &columns, sizeof columns);
  }

  // The line's columns into the canvas's rows, sixty-four at a time (putColumnRows), which
  // leaves them clear. The columns past the cursor are clear, and so are those past the canvas's
  // last column. Every line is taken to the canvas's width, so that the loop is the same each
  // time, as its branches are.
  void flush() {
    if (!onCanvas) return;  // it has no rows, and no glyph was laid in its columns
    putColumnRows<kClearRows>(columns_.data(), static_cast<std::size_t>(map_->bytesPerRow()),
                              rows_.data());
  }

  // Takes the `count` columns from `from` out of the line, leaving them clear, into `to`, which
  // has room for `count` rounded up to eight, and 64 at least. A word of up to 64 columns (most
  // are) is one copy of a size the compiler knows: a copy of any size would be a call whose own
  // branches the sizes would confound. Past the word's last column the line is clear.
  void takeOut(std::int32_t from, std::int32_t count, std::uint8_t* to) {
    std::uint8_t* const columns = &columns_[static_cast<std::size_t>(from)];
    std::memcpy(to, columns, kShortWord);
    std::memset(columns, 0, kShortWord);
    constexpr std::uint64_t kClear = 0;
    for (std::int32_t c = kShortWord; c < count; c += 8) {
      std::memcpy(to + c, columns + c, 8);
      std::memcpy(columns + c, &kClear, 8);
    }
  }
  // Clears the `count` columns from `from`, eight at a time (the line is clear past them).
  void clear(std::int32_t from, std::int32_t count) {
    constexpr std::uint64_t kClear = 0;
    for (std::int32_t c = 0; c < count; c += 8) {
      std::memcpy(&columns_[static_cast<std::size_t>(from + c)], &kClear, 8);
    }
  }
  // Puts `count` columns in from column 0 of a clear line, from `from` as takeOut left them.
  void putIn(const std::uint8_t* from, std::int32_t count) {
    std::memcpy(columns_.data(), from, kShortWord);
    for (std::int32_t c = kShortWord; c < count; c += 8)
      std::memcpy(&columns_[static_cast<std::size_t>(c)], from + c, 8);
  }

  // A glyph with its top left at (x, y) pixel by pixel, each pixel wrapped onto the canvas: for a
  // cursor left above or left of it, or a glyph wider than it.
  [[gnu::noinline]] void putWrapped(const ClearGlyph& glyph, std::int32_t x, std::int32_t y) {
    const CanvasSize size = map_->size();
    for (std::int32_t k = 0; k < kClearRows; ++k) {
      for (std::int32_t c = 0; c < glyph.width; ++c) {
        if ((glyph.rows[static_cast<std::size_t>(k)] & (0x80u >> c)) == 0) continue;
        const PixelPlace place = wrappedPlace((x + c) % size.width, (y + k) % size.height, size);
        map_->pixels[place.byte] |= place.mask;
      }
    }
  }

  bool onCanvas = false;  // its cursor was on the canvas when it started

 private:
  // A word of columns as memory holds it: column c in the c-th byte.
  static std::uint64_t littleEndian(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(word);
    return word;
  }

  static constexpr std::int32_t kShortWord = 64;  // columns

  MonoMap* map_ = nullptr;
  std::array<std::uint8_t*, kClearRows> rows_{};
  // The line's columns, room for a word laid down past its end (a line's columns more), and
  // the eight a glyph ORs into.
  std::array<std::uint8_t, 2 * kLargestCanvas.width + 24> columns_{};
  static_assert(sizeof columns_ >= (kLargestCanvas.bytesPerRow() + 7) / 8 * 64);  // putColumnRows
};

const char* drawRun(Lines lines, const char* run, MissingGlyphs& missing) {
  Line line;
  MonoMap* map = &lines.current();
  line.start(*map);
  std::int32_t x = map->cursorX;
  std::int32_t width = map->width();
  // The glyphs of the line into the canvas, and the cursor back to it. The cursor only moves on
  // along a line, so the line's glyphs end before it.
  const auto give = [&] {
    line.flush();
    map->cursorX = x;
  };
  const auto take = [&] {
    map = &lines.current();
    line.start(*map);
    x = map->cursorX;
    width = map->width();
  };
  const auto breakLine = [&] {
    give();
    if (!lines.breakLine()) return false;
    take();
    return true;
  };
  // The word whose `columns` were laid down from column `from` moved to the next line's start,
  // the cursor after it; false where that line would be a page past the limit.
  const auto moveWord = [&](std::int32_t from, std::int32_t columns) {
    std::array<std::uint8_t, kLargestCanvas.width + 8> word;  // 64 columns at least
    line.takeOut(from, columns, word.data());
    x = from;
    if (!breakLine()) return false;
    line.putIn(word.data(), columns);
    x = columns + 1;
    return true;
  };
  const char* p = run;
  const std::array<Step, 256>& step = steps();
  const QuickLetters& quick = quickLetters();
  bool longWord = false;  // the word at p is longer than a line: the general path draws it
  for (;;) {
    // Words and the spaces between them, on the canvas, a word at a time: its letters laid down
    // in the line's columns as they come (printable ASCII from a table, the other letters, UTF-8
    // and a backslash, read apart), then the word moved to the next line's start when it passes
    // the edge, then the spaces after it. Anything else (a line end, a tab, a command) ends the
    // run of words; a word longer than a line is taken out again and given whole to the general
    // path below.
    if (!longWord && line.onCanvas && x >= 0 && kindOf(*p) >= Kind::kBackslash) {
      bool mixed = false;
      for (;;) {
        // The cursor in a variable of the loop's own: x is the lambdas', and a store into the
        // line's bytes could change it as far as the compiler knows, so it would be read back
        // after every glyph.
        std::int32_t wordStart = x;
        std::int32_t cursor = x;
        const char* wordText = p;
        if (!mixed) {
          // Words of ASCII letters and the spaces between them in one loop, which a word's end
          // does not leave (that branch would be mispredicted at nearly every word). It stops
          // at anything else, at a space that does not fit the line (taken back: the spaces
          // below keep the cursor), and in a word past the line's edge, which the letters below
          // finish. The word it stops in is then found again, back to its last space.
          const std::int32_t edge = width + 1;  // a cursor past it in a word: the word is past
          const char* const start = p;
          for (;;) {
            const Step& next = step[static_cast<unsigned char>(*p)];
            if (next.kind == 0) break;
            line.put(next.columns, cursor);  // a space's none: the line is clear there
            cursor += next.advance;
            ++p;
            if (cursor + next.space() > edge) {
              if (next.space() != 0) {
                cursor -= kClearSpace;
                wordStart = cursor;
                wordText = --p;
              }
              break;
            }
          }
          if (wordText == start) {
            wordStart = cursor;
            wordText = p;
            while (wordText != start && step[static_cast<unsigned char>(wordText[-1])].letter())
              wordStart -= step[static_cast<unsigned char>(*--wordText)].advance;
          }
        }
        const std::int32_t longest = wordStart + width + 1;  // past it: longer than a line
        // What was counted before the word's first letter read apart, which counts what has no
        // glyph: the general path counts the word again when it takes it.
        MissingGlyphs beforeWord;
        bool counted = false;
        bool tooLong = cursor > longest;
        while (!tooLong) {
          // ASCII from the table until a letter of UTF-8 comes, then the rest of the run of
          // words in mixed letters: a branch on which each letter is would be mispredicted.
          if (!mixed) {
            const Step& next = step[static_cast<unsigned char>(*p)];
            if (next.letter()) {
              line.put(next.columns, cursor);
              cursor += next.advance;
              ++p;
              if (cursor > longest) {
                tooLong = true;
                break;
              }
              continue;
            }
            mixed = kindOf(*p) == Kind::kMultibyte;
            if (mixed) continue;
          } else if (const QuickLetter next = quick.at(p); next.bytes != 0) {
            line.put(next.columns, cursor);
            cursor += next.advance;
            p += next.bytes;
            if (cursor > longest) {
              tooLong = true;
              break;
            }
            continue;
          }
          if (kindOf(*p) >= Kind::kBackslash) {
            if (!counted) {
              beforeWord = missing;
              counted = true;
            }
            const Letter letter = otherLetterAt(p, missing);
            line.put(columnsOf(*letter.glyph), cursor);
            cursor += letter.glyph->width + 1;
            p += letter.bytes;
          } else {
            break;
          }
          if (cursor > longest) {
            tooLong = true;
            break;
          }
        }
        if (tooLong) {  // taken out again, for the general path
          line.clear(wordStart, cursor - wordStart);
          x = wordStart;
          p = wordText;
          if (counted) missing = beforeWord;
          longWord = true;
          break;
        }
        x = cursor;
        if (wordStart > 0 && x - 1 > width && !moveWord(wordStart, x - wordStart - 1)) return p;
        if (*p != ' ') break;
        // At the end of a line a space draws nothing and is carried nowhere.
        const std::int32_t lastSpace = width - kClearSpace;  // the last place a space fits
        cursor = x;
        do {
          cursor = cursor <= lastSpace ? cursor + kClearSpace : cursor;
          ++p;
        } while (*p == ' ');
        x = cursor;
        if (kindOf(*p) < Kind::kBackslash) break;
      }
      continue;
    }
    const bool knownLong = longWord;
    longWord = false;
    // The most frequent first, and no jump table: text makes them unpredictable.
    const Kind kind = kindOf(*p);
    if (kind == Kind::kSpace) {
      // At the end of a line a space draws nothing and is carried nowhere.
      x = x + kClearSpace <= width ? x + kClearSpace : x;
      ++p;
      continue;
    }
    if (kind < Kind::kBackslash) {
      if (kind == Kind::kStop) {
        give();
        // The cursor stays on the canvas, as moveTo leaves it: past the last column is the next
        // line.
        if (x >= width && !lines.breakLine()) return p;
        return p;
      }
      if (kind == Kind::kLineFeed) {
        if (!breakLine()) return p;
      } else if (kind == Kind::kFormFeed) {
        give();
        if (!lines.formFeed()) return p;
        take();
      } else if (kind == Kind::kTab) {
        const std::int32_t stop = (x / kClearTab + 1) * kClearTab;
        if (stop < width) {
          x = stop;
        } else if (!breakLine()) {
          return p;
        }
      }
      ++p;  // a line end, a tab, or a control code that draws nothing
      continue;
    }
    // A word: whole on this line, or on the next; one longer than a line breaks at its edges.
    // It is laid down in the line's columns as it is read, and moved to the next line's start
    // when it ends past the edge.
    const char* const start = p;
    const MissingGlyphs before = missing;
    if (line.onCanvas && x >= 0 && !knownLong) {
      std::int32_t end = x;  // one past its last glyph's blank column
      for (Letter letter = letterAt(p, missing); letter.glyph != nullptr && end - x <= width + 1;
           letter = letterAt(p, missing)) {
        line.put(columnsOf(*letter.glyph), end);
        end += letter.glyph->width + 1;
        p += letter.bytes;
      }
      const std::int32_t columns = end - x - 1;
      if (columns <= width) {
        if (x > 0 && x + columns > width) {
          if (!moveWord(x, columns)) return p;
        } else {
          x = end;
        }
        continue;
      }
      // Longer than a line: taken out again, and drawn glyph by glyph below.
      line.clear(x, end - x);
      p = start;
      missing = before;
    }
    // Each glyph on this line while it fits, then on the next; off the canvas, each pixel
    // wrapped. A word that fits the rest of no line but a whole one starts one.
    std::int32_t columns = knownLong ? width + 1 : -1;
    for (const char* q = p; columns <= width;) {
      MissingGlyphs uncounted;
      const Letter letter = letterAt(q, uncounted);
      if (letter.glyph == nullptr) break;
      columns += letter.glyph->width + 1;
      q += letter.bytes;
    }
    if (columns <= width && x > 0 && x + columns > width && !breakLine()) return p;
    for (Letter letter = letterAt(p, missing); letter.glyph != nullptr;
         letter = letterAt(p, missing)) {
      if (x > 0 && x + letter.glyph->width > width && !breakLine()) return p;
      if (line.onCanvas && x + letter.glyph->width <= width) {
        line.put(columnsOf(*letter.glyph), x);
      } else {
        line.putWrapped(*letter.glyph, x, map->cursorY);
      }
      x += letter.glyph->width + 1;
      p += letter.bytes;
    }
  }
}

}  // namespace

const char* drawClearRun(MonoMap& map, const char* run, MissingGlyphs& missing) {
  return drawRun(Lines{&map, nullptr}, run, missing);
}

const char* drawClearRun(PageFlow& pages, const char* run, MissingGlyphs& missing) {
  return drawRun(Lines{nullptr, &pages}, run, missing);
}

}  // namespace borvale
