#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "canvas/mono_map.h"
#include "output/png.h"

namespace borvale {

// The two kinds of link file. Both start with a signature and a comment, and keep their numbers
// little-endian; they differ in all the rest.
enum class LinkFormat : std::uint8_t {
  kZ80,  // TI-82 to TI-86: one data section of variable entries, one checksum over it
  k68k,  // TI-89, TI-92: a table of the variables, then each one with a checksum of its own
};

// How the variable holds the picture.
enum class PictureFormat : std::uint8_t {
  kBits,       // the canvas's bytes, a bit a pixel
  kColour2x2,  // a colour index a nibble, each canvas pixel 2 x 2 of them (the colour screens)
};

// How a picture name becomes the variable's name.
enum class Naming : std::uint8_t {
  kCut,     // its last component's first variableLength characters
  kPicVar,  // one of Pic1 to Pic9 and Pic0, which the calculator names by a token
};

// What sets one calculator's files apart from another's: the one place that says how the
// models differ. Everything else (the writers, the reader, the names, the pages) reads a row of
// kModels.
struct CalculatorModel {
  const char* option;            // the value of --model that picks the row; null for the default
  const char* calculator;        // the calculator's name, for messages and the documentation
  const char* pictureExtension;  // of a picture file
  const char* groupExtension;    // of a group file of several pictures
  std::string_view signature;  // the file's first bytes: 11 for kZ80 (the last its 00), 10 for k68k
  LinkFormat format;
  CanvasSize canvas;  // the picture, as much of it as the graph screen shows
  std::uint8_t pictureType;
  // The kZ80 entry layout: the TI-85's states the name field's length and holds the name as it
  // is; the TI-86's has a field of 8 bytes padded with spaces and states the name's own length;
  // the TI-82's and TI-83's state no length, and the TI-83 Plus's has a version and a flag byte
  // after the name. The k68k layout has an 8-byte field padded with zero bytes.
  std::size_t nameField;  // bytes of the name field, the longest name the layout holds
  bool statesNameLength;  // a byte before the name gives a length
  bool fixedNameField;    // that length is the name's own, not the field's (the TI-86)
  char namePadding;       // what fills the name field after a shorter name
  bool versionAndFlag;    // the TI-83 Plus's two bytes after the name
  // How a picture name becomes the variable's name. With kCut, the first variableLength
  // characters of its last component, with padsNames padded with '0' to that length (the file
  // name then also gets "00000" before its extension when the picture name is shorter than five
  // characters), and with lowerCaseNames folded to lower case as the calculator folds them.
  Naming naming;
  std::size_t variableLength;
  bool padsNames;
  bool lowerCaseNames;
  PngBlock screenBlock;  // image pixels of a canvas pixel in the PNG
  const char* comment;   // the file's comment, up to its terminating zero
  PictureFormat pictureFormat = PictureFormat::kBits;
  std::uint8_t entryVersion = 0;  // the TI-83 Plus layout's version and flag bytes
  std::uint8_t entryFlag = 0;
};

// The colours of the colour screens' pictures, by their index in a picture's nibbles; 0 is
// transparent, so that the graph screen shows through.
struct InkColour {
  const char* name;    // as --color names it
  std::uint8_t index;  // the nibble
  std::uint32_t rgb;   // as the screen shows it, 0xRRGGBB
};
inline constexpr InkColour kInkColours[] = {
    {"blue", 1, 0x0000FF},        {"red", 2, 0xFF0000},    {"black", 3, 0x000000},
    {"magenta", 4, 0xFF00FF},     {"green", 5, 0x00A000},  {"orange", 6, 0xFF8C20},
    {"brown", 7, 0xB52000},       {"navy", 8, 0x000080},   {"lightblue", 9, 0x0090FF},
    {"yellow", 10, 0xFFFF00},     {"white", 11, 0xFFFFFF}, {"lightgrey", 12, 0xE6E2E6},
    {"mediumgrey", 13, 0xBDBEBD}, {"grey", 14, 0x8C8A8C},  {"darkgrey", 15, 0x525552},
};
inline constexpr std::uint8_t kTransparent = 0;
inline constexpr std::uint32_t kTransparentShownAs = 0xFFFFFF;  // white, as the empty screen
inline constexpr std::uint8_t kDefaultInk = 3;                  // black

// The ink `name` names ("grey" and "gray" alike), or null.
const InkColour* findInk(const char* name);

// The colour screens' picture: 265 x 165 nibbles, of which a canvas of 132 x 82 pixels fills
// 264 x 164; the last column and row stay transparent.
inline constexpr CanvasSize kColourScreen{265, 165};
inline constexpr CanvasSize kColourCanvas{132, 82};
static_assert(2 * kColourCanvas.width + 1 == kColourScreen.width &&
              2 * kColourCanvas.height + 1 == kColourScreen.height);
inline constexpr std::int32_t kColourRowBytes = (kColourScreen.width + 1) / 2;  // 133
inline constexpr std::size_t kColourScreenBytes =
    static_cast<std::size_t>(kColourRowBytes) * kColourScreen.height;  // 21945

// Every file's signature, with its terminating zero as the signature's last byte.
inline constexpr char kTi85Signature[] = "**TI85**\x1A\x0C";
inline constexpr char kTi86Signature[] = "**TI86**\x1A\x0A";
inline constexpr char kTi82Signature[] = "**TI82**\x1A\x0A";
inline constexpr char kTi83Signature[] = "**TI83**\x1A\x0A";
inline constexpr char kTi83PlusSignature[] = "**TI83F*\x1A\x0A";
inline constexpr char kTi89Signature[] = "**TI89**\x01";
inline constexpr char kTi92Signature[] = "**TI92**\x01";
inline constexpr char kTi92PlusSignature[] = "**TI92P*\x01";
template <std::size_t kSize>
constexpr std::string_view signatureOf(const char (&bytes)[kSize]) {
  return {bytes, kSize};
}
inline constexpr std::size_t kSignatureSize = sizeof kTi85Signature;     // 11 for kZ80, with its 00
inline constexpr std::size_t k68kSignatureSize = sizeof kTi89Signature;  // 10, with its 00
static_assert(kSignatureSize == 11 && k68kSignatureSize == 10);

// The comments borvale writes: the TI-85/86 files keep the one their files have always had.
inline constexpr char kZ80OldComment[] = "Picture File written by ZERVIK 2.0";
inline constexpr char kComment[] = "Picture file written by borvale";

inline constexpr CanvasSize kTi83Canvas{95, 63};
inline constexpr CanvasSize kTi89Canvas{159, 77};
inline constexpr CanvasSize kTi92Canvas{239, 103};

// The default file is the TI-85 layout under the TI-86's extension, as the files people already
// keep have it; --model 85 and --model 86 give each calculator's own.
// clang-format off
inline constexpr CalculatorModel kModels[] = {
    // option, calculator, picture, group, signature, format, canvas, type,
    // name field, states length, fixed, padding, version and flag,
    // naming, variable length, pads, lower case, PNG block, comment
    {nullptr, "TI-85/TI-86", ".86i", ".86g", signatureOf(kTi85Signature), LinkFormat::kZ80,
     kDefaultCanvas, 0x11, 5, true, false, '\0', false, Naming::kCut, 5, true, false, {6, 7},
     kZ80OldComment},
    {"85", "TI-85", ".85i", ".85g", signatureOf(kTi85Signature), LinkFormat::kZ80,
     kDefaultCanvas, 0x11, 5, true, false, '\0', false, Naming::kCut, 5, true, false, {6, 7},
     kZ80OldComment},
    {"86", "TI-86", ".86i", ".86g", signatureOf(kTi86Signature), LinkFormat::kZ80,
     kDefaultCanvas, 0x11, 8, true, true, ' ', false, Naming::kCut, 8, false, false, {6, 7},
     kZ80OldComment},
    {"82", "TI-82", ".82i", ".82g", signatureOf(kTi82Signature), LinkFormat::kZ80,
     kTi83Canvas, 0x07, 8, false, false, '\0', false, Naming::kPicVar, 0, false, false, {6, 6},
     kComment},
    {"83", "TI-83", ".83i", ".83g", signatureOf(kTi83Signature), LinkFormat::kZ80,
     kTi83Canvas, 0x07, 8, false, false, '\0', false, Naming::kPicVar, 0, false, false, {6, 6},
     kComment},
    {"83p", "TI-83 Plus", ".8xi", ".8xg", signatureOf(kTi83PlusSignature), LinkFormat::kZ80,
     kTi83Canvas, 0x07, 8, false, false, '\0', true, Naming::kPicVar, 0, false, false, {6, 6},
     kComment},
    {"84p", "TI-84 Plus", ".8xi", ".8xg", signatureOf(kTi83PlusSignature), LinkFormat::kZ80,
     kTi83Canvas, 0x07, 8, false, false, '\0', true, Naming::kPicVar, 0, false, false, {6, 6},
     kComment},
    {"89", "TI-89", ".89i", ".89g", signatureOf(kTi89Signature), LinkFormat::k68k,
     kTi89Canvas, 0x10, 8, false, false, '\0', false, Naming::kCut, 8, false, true, {5, 5},
     kComment},
    {"92", "TI-92", ".92i", ".92g", signatureOf(kTi92Signature), LinkFormat::k68k,
     kTi92Canvas, 0x10, 8, false, false, '\0', false, Naming::kCut, 8, false, true, {4, 4},
     kComment},
    {"92p", "TI-92 Plus", ".9xi", ".9xg", signatureOf(kTi92PlusSignature), LinkFormat::k68k,
     kTi92Canvas, 0x10, 8, false, false, '\0', false, Naming::kCut, 8, false, true, {4, 4},
     kComment},
    {"v200", "Voyage 200", ".v2i", ".v2g", signatureOf(kTi92PlusSignature), LinkFormat::k68k,
     kTi92Canvas, 0x10, 8, false, false, '\0', false, Naming::kCut, 8, false, true, {4, 4},
     kComment},
    {"84pce", "TI-84 Plus CE", ".8ci", ".8cg", signatureOf(kTi83PlusSignature), LinkFormat::kZ80,
     kColourCanvas, 0x07, 8, false, false, '\0', true, Naming::kPicVar, 0, false, false, {1, 1},
     kComment, PictureFormat::kColour2x2, 0x0A, 0x80},
    {"84pcse", "TI-84 Plus CSE", ".8ci", ".8cg", signatureOf(kTi83PlusSignature),
     LinkFormat::kZ80, kColourCanvas, 0x07, 8, false, false, '\0', true, Naming::kPicVar, 0,
     false, false, {1, 1}, kComment, PictureFormat::kColour2x2, 0x0A, 0x80},
};
// clang-format on
inline constexpr const CalculatorModel& kDefaultModel = kModels[0];

static_assert([] {
  for (const CalculatorModel& model : kModels) {
    if (!isCanvasSize(model.canvas)) return false;
    const std::size_t signature =
        model.format == LinkFormat::kZ80 ? kSignatureSize : k68kSignatureSize;
    if (model.signature.size() != signature) return false;
  }
  return true;
}());

// The row of `--model option`, or null for a value that names no model.
const CalculatorModel* findModel(const char* option);

// The layout a file that starts with `bytes` has: the first row whose signature they start
// with, or null.
const CalculatorModel* modelOfSignature(std::span<const unsigned char> bytes);

// True when `path` ends in a group file's extension of any model, in either case.
bool namesAGroupFile(const char* path);

}  // namespace borvale
