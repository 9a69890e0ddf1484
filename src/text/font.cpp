/*
 * Turns a list of glyphs into the lookup tables that text drawing uses, all at compile time. The
 * list fills kFontRows, indexed by byte code; FONT_ROWS is its exported copy, and GLYPH_LANES
 * packs the same rows into one 64-bit word per byte for drawTextRun. ROW_SHIFT_TABLE does not
 * depend on the font: it holds every 4-bit pattern at every shift, for placing single characters.
 */
#include "text/font.h"

namespace borvale {
namespace {

struct Glyph {
  unsigned char code;
  GlyphRows rows;  // rows 0 (top) to 4
};

// Each row is written as the three bits of the cell's columns 1 to 3, left to right; column 0,
// bit 3, is the blank column between cells and never set.

// Codes not listed here are blank: they take a cell and draw nothing. Among them are the comma,
// the equals sign, the low line, carriage return, delete and the control codes 13 to 31.
constexpr Glyph kGlyphs[] = {
    {'!', {0b000, 0b010, 0b010, 0b000, 0b010}},
    {'"', {0b000, 0b101, 0b101, 0b000, 0b000}},
    {'#', {0b000, 0b101, 0b111, 0b101, 0b111}},
    {'$', {0b000, 0b011, 0b110, 0b011, 0b110}},
    {'%', {0b000, 0b101, 0b001, 0b010, 0b101}},
    {'&', {0b000, 0b010, 0b101, 0b110, 0b111}},
    {'\'', {0b000, 0b000, 0b000, 0b001, 0b010}},
    {'(', {0b000, 0b011, 0b100, 0b100, 0b011}},
    {')', {0b000, 0b110, 0b001, 0b001, 0b110}},
    {'*', {0b000, 0b111, 0b111, 0b111, 0b111}},
    {'+', {0b000, 0b000, 0b010, 0b111, 0b010}},
    {'-', {0b000, 0b000, 0b111, 0b000, 0b000}},
    {'.', {0b000, 0b000, 0b000, 0b000, 0b010}},
    {'/', {0b000, 0b000, 0b000, 0b000, 0b010}},  // drawn like the full stop
    {'0', {0b000, 0b010, 0b101, 0b101, 0b010}},
    {'1', {0b000, 0b010, 0b010, 0b010, 0b010}},
    {'2', {0b000, 0b011, 0b001, 0b010, 0b011}},
    {'3', {0b000, 0b111, 0b001, 0b011, 0b111}},
    {'4', {0b000, 0b100, 0b101, 0b111, 0b001}},
    {'5', {0b000, 0b011, 0b010, 0b001, 0b011}},
    {'6', {0b000, 0b100, 0b110, 0b101, 0b011}},
    {'7', {0b000, 0b111, 0b001, 0b001, 0b001}},
    {'8', {0b000, 0b111, 0b101, 0b111, 0b111}},
    {'9', {0b000, 0b011, 0b101, 0b011, 0b001}},
    {';', {0b000, 0b010, 0b000, 0b010, 0b100}},
    {'<', {0b000, 0b011, 0b100, 0b100, 0b011}},  // drawn like (
    {'>', {0b000, 0b110, 0b001, 0b001, 0b110}},  // drawn like )
    {'?', {0b000, 0b110, 0b001, 0b010, 0b010}},
    {'@', {0b000, 0b111, 0b101, 0b100, 0b110}},
    {'[', {0b000, 0b011, 0b010, 0b010, 0b011}},
    {'\\', {0b000, 0b100, 0b010, 0b010, 0b001}},
    {']', {0b000, 0b110, 0b010, 0b010, 0b110}},
    {'^', {0b000, 0b010, 0b101, 0b000, 0b000}},
    {'`', {0b000, 0b100, 0b010, 0b000, 0b000}},
    {'a', {0b000, 0b010, 0b101, 0b111, 0b101}},
    {'b', {0b000, 0b100, 0b111, 0b101, 0b111}},
    {'c', {0b000, 0b110, 0b100, 0b100, 0b110}},
    {'d', {0b000, 0b110, 0b101, 0b101, 0b110}},
    {'e', {0b000, 0b110, 0b101, 0b110, 0b111}},
    {'f', {0b000, 0b110, 0b100, 0b110, 0b100}},
    {'g', {0b000, 0b110, 0b100, 0b101, 0b110}},
    {'h', {0b000, 0b100, 0b100, 0b111, 0b101}},
    {'i', {0b000, 0b010, 0b000, 0b010, 0b010}},
    {'j', {0b000, 0b001, 0b001, 0b101, 0b010}},
    {'k', {0b000, 0b101, 0b110, 0b101, 0b101}},
    {'l', {0b000, 0b100, 0b100, 0b100, 0b111}},
    {'m', {0b000, 0b101, 0b111, 0b111, 0b101}},
    {'n', {0b000, 0b010, 0b101, 0b101, 0b101}},
    {'o', {0b000, 0b010, 0b101, 0b101, 0b010}},
    {'p', {0b000, 0b110, 0b101, 0b110, 0b100}},
    {'q', {0b000, 0b111, 0b101, 0b011, 0b001}},
    {'r', {0b000, 0b010, 0b101, 0b100, 0b100}},
    {'s', {0b000, 0b111, 0b110, 0b001, 0b111}},
    {'t', {0b000, 0b010, 0b111, 0b010, 0b011}},
    {'u', {0b000, 0b101, 0b101, 0b101, 0b111}},
    {'v', {0b000, 0b101, 0b101, 0b101, 0b010}},
    {'w', {0b000, 0b101, 0b101, 0b111, 0b101}},
    {'x', {0b000, 0b101, 0b010, 0b010, 0b101}},
    {'y', {0b000, 0b101, 0b011, 0b001, 0b011}},
    {'z', {0b000, 0b111, 0b001, 0b010, 0b111}},
    {'{', {0b000, 0b011, 0b110, 0b010, 0b011}},
    {'|', {0b000, 0b100, 0b100, 0b100, 0b100}},
    {'}', {0b000, 0b110, 0b011, 0b010, 0b110}},
    {'~', {0b000, 0b000, 0b011, 0b110, 0b000}},
};

}  // namespace

// Codes without a glyph keep the zero rows of the empty table. That includes the capitals, so a
// lookup here needs the letter already in lowercase, as placeChar makes it.
constexpr std::array<GlyphRows, 256> kFontRows = [] {
  std::array<GlyphRows, 256> table{};
  for (const Glyph& glyph : kGlyphs) table[glyph.code] = glyph.rows;
  return table;
}();

// GLYPH_LANES reads kFontRows rather than this copy, because a constant expression can't read a
// const array that is not constexpr.
constinit const std::array<GlyphRows, 256> FONT_ROWS = kFontRows;

// Unlike FONT_ROWS, this table has the capitals folded in, so drawTextRun can index it with the
// raw byte. Entries for spaces and line breaks must stay zero, since that loop ORs them in without
// testing the kind of byte.
constinit const std::array<std::uint64_t, 256> GLYPH_LANES = [] {
  std::array<std::uint64_t, 256> table{};
  for (int code = 0; code < 256; ++code) {
    // Bytes from 0x80 turn negative here, as in placeChar; the mask with 0xFF below brings them
    // back to a valid index.
    int character = static_cast<signed char>(code);
    if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
    for (int k = 0; k < 5; ++k) {
      const std::uint64_t pattern =
          static_cast<std::uint64_t>(kFontRows[character & 0xFF][k]) & 0xF;
      // The pattern takes the top four bits of its 12-bit lane, leaving eight below for a shift of
      // up to 7 columns. Row 1 of 'a', 0b010, becomes 0x200 in its lane; at column 6 it is shifted
      // to 0x008, which is column 8.
      table[code] |= pattern << (kLaneBits * k + kLaneBits - 4);
    }
  }
  return table;
}();

// The pattern starts in the top four bits of a 16-bit span, whose high byte goes to the first
// canvas byte and low byte to the next. Pattern 5 at shift 6 gives 0x0140, so 0x01 and 0x40.
// Shifts above 12 can push bits off the end, but placeChar uses 0 to 7.
constinit const std::array<std::array<std::uint16_t, 16>, 16> ROW_SHIFT_TABLE = [] {
  std::array<std::array<std::uint16_t, 16>, 16> table{};
  for (unsigned p = 0; p < 16; ++p) {
    for (unsigned s = 0; s < 16; ++s) table[p][s] = static_cast<std::uint16_t>((p << 12) >> s);
  }
  return table;
}();

}  // namespace borvale
