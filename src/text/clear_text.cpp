// Text in the clear font: words, spaces, tabs and line ends placed on one screen or on pages.
#include "text/clear_text.h"

#include "canvas/mono_map.h"
#include "text/clear_font.h"
#include "text/pages.h"
#include "text/utf8.h"

namespace borvale {
namespace {

constexpr char kFormFeed = '\f';

// One character of a run as the clear font draws it: its glyph and its bytes in the text.
struct Letter {
  const ClearGlyph* glyph;  // null for anything that is no part of a word
  std::int32_t bytes;
};

// The letter at `p`, which is no NUL; a missing glyph or a broken byte is counted in `missing`
// when it is given (a word is read twice: measured, then drawn).
Letter letterAt(const char* p, MissingGlyphs* missing) {
  const auto byte = static_cast<unsigned char>(*p);
  if (byte < 0x80) {
    if (byte == '\\' && (p[1] == ':' || p[1] == '\\')) return {findClearGlyph(p[1]), 2};
    if (byte <= ' ' || byte == 0x7F || byte == ':') return {nullptr, 1};
    return {findClearGlyph(byte), 1};
  }
  const Utf8Character character = decodeUtf8(p);
  const ClearGlyph* glyph = character.valid ? findClearGlyph(character.code) : nullptr;
  if (glyph == nullptr) {
    if (missing != nullptr) {
      if (missing->count++ == 0) {
        missing->first = p;
        missing->firstCode = character.code;
        missing->firstBroken = !character.valid;
      }
    }
    glyph = &clearReplacementGlyph();
  }
  return {glyph, character.bytes};
}

// Where the lines of a run go: one screen, whose lines wrap from the bottom to the top.
struct OneScreen {
  MonoMap& map;
  MonoMap& current() { return map; }
  bool breakLine() {
    map.moveTo(0, map.cursorY + kClearRows);
    return true;
  }
  bool formFeed() { return breakLine(); }
};

// Or the pages of a flowing note.
struct Pages {
  PageFlow& flow;
  MonoMap& current() { return flow.current(); }
  bool breakLine() { return flow.breakLine(kClearRows); }
  bool formFeed() { return flow.formFeed(); }
};

// ORs `glyph` into `map` with its top left at (x, y), where its columns x to x + width - 1 are
// within the canvas or wrap onto it from the left (x may be negative), and its rows wrap from
// the bottom to the top.
void putGlyph(MonoMap& map, const ClearGlyph& glyph, std::int32_t x, std::int32_t y) {
  const CanvasSize size = map.size();
  std::uint8_t* const pixels = map.pixels.data();
  if (x >= 0 && y >= 0) {
    const std::int32_t shift = x % 8;
    const bool twoBytes = shift + glyph.width > 8;
    for (std::int32_t k = 0; k < kClearRows; ++k) {
      const unsigned bits = glyph.rows[static_cast<std::size_t>(k)];
      if (bits == 0) continue;
      const std::int32_t row = y + k < size.height ? y + k : (y + k) % size.height;
      std::uint8_t* const bytes = &pixels[pixelPlace(x, row, size.bytesPerRow()).byte];
      bytes[0] = static_cast<std::uint8_t>(bytes[0] | (bits >> shift));
      if (twoBytes) bytes[1] = static_cast<std::uint8_t>(bytes[1] | (bits << (8 - shift)));
    }
    return;
  }
  // A cursor left above or left of the canvas: each pixel wraps to the opposite edge.
  for (std::int32_t k = 0; k < kClearRows; ++k) {
    for (std::int32_t c = 0; c < glyph.width; ++c) {
      if ((glyph.rows[static_cast<std::size_t>(k)] & (0x80u >> c)) == 0) continue;
      const PixelPlace place = wrappedPlace((x + c) % size.width, (y + k) % size.height, size);
      pixels[place.byte] |= place.mask;
    }
  }
}

// The columns from the start of the word at `p` to the end of its last glyph, counted no
// further than past `enough`.
std::int32_t measureWord(const char* p, std::int32_t enough) {
  std::int32_t columns = -1;  // the blank after the last glyph is not the word's
  while (*p != '\0' && columns <= enough) {
    const Letter letter = letterAt(p, nullptr);
    if (letter.glyph == nullptr) break;
    columns += letter.glyph->width + 1;
    p += letter.bytes;
  }
  return columns;
}

template <class Lines>
const char* drawRun(Lines lines, const char* run, MissingGlyphs& missing) {
  const char* p = run;
  while (*p != '\0' && *p != ':') {
    MonoMap& map = lines.current();
    const std::int32_t width = map.width();
    const char byte = *p;
    if (byte == '\n' || byte == kFormFeed) {
      if (!(byte == '\n' ? lines.breakLine() : lines.formFeed())) return p;
      ++p;
      continue;
    }
    if (byte == ' ') {
      // At the end of a line a space draws nothing and is carried nowhere.
      if (map.cursorX + kClearSpace <= width) map.cursorX += kClearSpace;
      ++p;
      continue;
    }
    if (byte == '\t') {
      const std::int32_t stop = (map.cursorX / kClearTab + 1) * kClearTab;
      if (stop < width) {
        map.cursorX = stop;
      } else if (!lines.breakLine()) {
        return p;
      }
      ++p;
      continue;
    }
    if (letterAt(p, nullptr).glyph == nullptr) {  // any other control code
      ++p;
      continue;
    }
    // A word: whole on this line, or on the next; one longer than a line breaks at its edges.
    const std::int32_t columns = measureWord(p, width);
    if (columns <= width && map.cursorX > 0 && map.cursorX + columns > width) {
      if (!lines.breakLine()) return p;
    }
    for (Letter letter = letterAt(p, &missing); letter.glyph != nullptr;
         letter = *p != '\0' ? letterAt(p, &missing) : Letter{nullptr, 0}) {
      MonoMap& page = lines.current();
      if (page.cursorX > 0 && page.cursorX + letter.glyph->width > width) {
        if (!lines.breakLine()) return p;
      }
      MonoMap& target = lines.current();
      putGlyph(target, *letter.glyph, target.cursorX, target.cursorY);
      target.cursorX += letter.glyph->width + 1;
      p += letter.bytes;
    }
  }
  // The cursor stays on the canvas, as moveTo leaves it: past the last column is the next line.
  if (lines.current().cursorX >= lines.current().width() && !lines.breakLine()) return p;
  return p;
}

}  // namespace

const char* drawClearRun(MonoMap& map, const char* run, MissingGlyphs& missing) {
  return drawRun(OneScreen{map}, run, missing);
}

const char* drawClearRun(PageFlow& pages, const char* run, MissingGlyphs& missing) {
  return drawRun(Pages{pages}, run, missing);
}

}  // namespace borvale
