#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "canvas/mono_map.h"

namespace borvale {

// The two kinds of link file. Both start with a signature and a comment, and keep their numbers
// little-endian; they differ in all the rest.
enum class LinkFormat : std::uint8_t {
  kZ80,  // TI-82 to TI-86: one data section of variable entries, one checksum over it
  k68k,  // TI-89, TI-92: a table of the variables, then each one with a checksum of its own
};

// How the variable holds the picture.
enum class PictureFormat : std::uint8_t {
  kBits,    // the canvas's bytes, a bit a pixel
  kColour,  // the colour screen's nibbles, a colour index each: a canvas pixel 2 x 2 of them, or
            // one on a canvas of the whole screen (--scale 1)
};

// How a picture name becomes the variable's name.
enum class Naming : std::uint8_t {
  kCut,     // its last component's first variableLength characters
  kPicVar,  // one of Pic1 to Pic9 and Pic0, which the calculator names by a token
};

// The comments borvale writes: the TI-85/86 files keep the one their files have always had.
inline constexpr char kZ80OldComment[] = "Picture File written by ZERVIK 2.0";
inline constexpr char kComment[] = "Picture file written by borvale";

// A canvas pixel in the PNG of the screen: so many image pixels across and down, the grid line
// included.
struct PngBlock {
  int width;
  int height;
};

// What a reader says of a picture whose size is not its model's, made from the row.
struct PictureSizeProblem {
  char text[48] = {};
};

// What sets one calculator's files apart from another's: the one place that says how the
// models differ. Everything else (the writers, the reader and its messages, the names, the
// pages, the web page's tables) reads or derives from a row of kModels. Rows name their fields;
// a field a row leaves out has the value most rows share.
struct CalculatorModel {
  const char* option = nullptr;  // the value of --model that picks the row; null for the default
  const char* calculator = nullptr;  // the calculator's name, for messages and the documentation
  const char* pictureExtension = nullptr;  // of a picture file
  const char* groupExtension = nullptr;    // of a group file of several pictures
  std::string_view
      signature{};  // the file's first bytes: 11 for kZ80 (the last its 00), 10 for k68k
  LinkFormat format = LinkFormat::kZ80;
  CanvasSize canvas = kDefaultCanvas;  // the picture, as much of it as the graph screen shows
  std::uint8_t pictureType = 0x07;
  // The kZ80 entry layout: the TI-85's states the name field's length and holds the name as it
  // is; the TI-86's has a field of 8 bytes padded with spaces and states the name's own length;
  // the TI-82's and TI-83's state no length, and the TI-83 Plus's has a version and a flag byte
  // after the name. The k68k layout has an 8-byte field padded with zero bytes.
  std::size_t nameField = 8;      // bytes of the name field, the longest name the layout holds
  bool statesNameLength = false;  // a byte before the name gives a length
  bool fixedNameField = false;    // that length is the name's own, not the field's (the TI-86)
  char namePadding = '\0';        // what fills the name field after a shorter name
  bool versionAndFlag = false;    // the TI-83 Plus's two bytes after the name
  std::uint8_t entryVersion = 0;  // those two bytes
  std::uint8_t entryFlag = 0;
  // How a picture name becomes the variable's name. With kCut, the first variableLength
  // characters of its last component, with padsNames padded with '0' to that length (the file
  // name then also gets "00000" before its extension when the picture name is shorter than five
  // characters), and with lowerCaseNames folded to lower case as the calculator folds them.
  Naming naming = Naming::kCut;
  std::size_t variableLength = 8;
  bool padsNames = false;
  bool lowerCaseNames = false;
  bool underscoresInNames = false;  // the calculator takes '_' in a variable's name
  PngBlock screenBlock{6, 6};       // image pixels of a canvas pixel in the PNG
  const char* comment = kComment;   // the file's comment, up to its terminating zero
  PictureFormat pictureFormat = PictureFormat::kBits;
  // Made from the rest of the row by `described`.
  PictureSizeProblem pictureSizeProblem{};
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
// 264 x 164, the last column and row transparent; or a canvas of the whole screen, a nibble a
// pixel.
inline constexpr CanvasSize kColourScreen{265, 165};
inline constexpr CanvasSize kColourCanvas{132, 82};
static_assert(isCanvasSize(kColourScreen));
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

// The bytes of a row's picture in its variable: the canvas's, or the colour screen's nibbles.
constexpr std::size_t pictureBytesOf(const CalculatorModel& model) {
  return model.pictureFormat == PictureFormat::kBits
             ? static_cast<std::size_t>(model.canvas.pixelBytes())
             : kColourScreenBytes;
}

// `row` with what is made from it: what the reader says of a picture of another size ("its
// picture is not 756 bytes", "... not 159 x 77 pixels").
constexpr CalculatorModel described(CalculatorModel row) {
  char* out = row.pictureSizeProblem.text;
  const auto put = [&out](const char* text) {
    while (*text != '\0') *out++ = *text++;
  };
  const auto putNumber = [&out](std::size_t n) {
    char digits[20] = {};
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    while (count > 0) *out++ = digits[--count];
  };
  put("its picture is not ");
  if (row.format == LinkFormat::kZ80) {
    putNumber(pictureBytesOf(row));
    put(" bytes");
  } else {
    putNumber(static_cast<std::size_t>(row.canvas.width));
    put(" x ");
    putNumber(static_cast<std::size_t>(row.canvas.height));
    put(" pixels");
  }
  return row;
}

// The default file is the TI-85 layout under the TI-86's extension, as the files people already
// keep have it; --model 85 and --model 86 give each calculator's own. The colour screens'
// pictures are 265 x 165 nibbles, each canvas pixel 2 x 2 of them.
inline constexpr CalculatorModel kModels[] = {
    described({
        .calculator = "TI-85/TI-86",
        .pictureExtension = ".86i",
        .groupExtension = ".86g",
        .signature = signatureOf(kTi85Signature),
        .pictureType = 0x11,
        .nameField = 5,
        .statesNameLength = true,
        .variableLength = 5,
        .padsNames = true,
        .screenBlock = {6, 7},
        .comment = kZ80OldComment,
    }),
    described({
        .option = "85",
        .calculator = "TI-85",
        .pictureExtension = ".85i",
        .groupExtension = ".85g",
        .signature = signatureOf(kTi85Signature),
        .pictureType = 0x11,
        .nameField = 5,
        .statesNameLength = true,
        .variableLength = 5,
        .padsNames = true,
        .screenBlock = {6, 7},
        .comment = kZ80OldComment,
    }),
    described({
        .option = "86",
        .calculator = "TI-86",
        .pictureExtension = ".86i",
        .groupExtension = ".86g",
        .signature = signatureOf(kTi86Signature),
        .pictureType = 0x11,
        .statesNameLength = true,
        .fixedNameField = true,
        .namePadding = ' ',
        .screenBlock = {6, 7},
        .comment = kZ80OldComment,
    }),
    described({
        .option = "82",
        .calculator = "TI-82",
        .pictureExtension = ".82i",
        .groupExtension = ".82g",
        .signature = signatureOf(kTi82Signature),
        .canvas = {95, 63},
        .naming = Naming::kPicVar,
        .variableLength = 0,
    }),
    described({
        .option = "83",
        .calculator = "TI-83",
        .pictureExtension = ".83i",
        .groupExtension = ".83g",
        .signature = signatureOf(kTi83Signature),
        .canvas = {95, 63},
        .naming = Naming::kPicVar,
        .variableLength = 0,
    }),
    described({
        .option = "83p",
        .calculator = "TI-83 Plus",
        .pictureExtension = ".8xi",
        .groupExtension = ".8xg",
        .signature = signatureOf(kTi83PlusSignature),
        .canvas = {95, 63},
        .versionAndFlag = true,
        .naming = Naming::kPicVar,
        .variableLength = 0,
    }),
    described({
        .option = "84p",
        .calculator = "TI-84 Plus",
        .pictureExtension = ".8xi",
        .groupExtension = ".8xg",
        .signature = signatureOf(kTi83PlusSignature),
        .canvas = {95, 63},
        .versionAndFlag = true,
        .naming = Naming::kPicVar,
        .variableLength = 0,
    }),
    described({
        .option = "89",
        .calculator = "TI-89",
        .pictureExtension = ".89i",
        .groupExtension = ".89g",
        .signature = signatureOf(kTi89Signature),
        .format = LinkFormat::k68k,
        .canvas = {159, 77},
        .pictureType = 0x10,
        .lowerCaseNames = true,
        .underscoresInNames = true,
        .screenBlock = {5, 5},
    }),
    described({
        .option = "92",
        .calculator = "TI-92",
        .pictureExtension = ".92i",
        .groupExtension = ".92g",
        .signature = signatureOf(kTi92Signature),
        .format = LinkFormat::k68k,
        .canvas = {239, 103},
        .pictureType = 0x10,
        .lowerCaseNames = true,
        .underscoresInNames = true,
        .screenBlock = {4, 4},
    }),
    described({
        .option = "92p",
        .calculator = "TI-92 Plus",
        .pictureExtension = ".9xi",
        .groupExtension = ".9xg",
        .signature = signatureOf(kTi92PlusSignature),
        .format = LinkFormat::k68k,
        .canvas = {239, 103},
        .pictureType = 0x10,
        .lowerCaseNames = true,
        .underscoresInNames = true,
        .screenBlock = {4, 4},
    }),
    described({
        .option = "v200",
        .calculator = "Voyage 200",
        .pictureExtension = ".v2i",
        .groupExtension = ".v2g",
        .signature = signatureOf(kTi92PlusSignature),
        .format = LinkFormat::k68k,
        .canvas = {239, 103},
        .pictureType = 0x10,
        .lowerCaseNames = true,
        .underscoresInNames = true,
        .screenBlock = {4, 4},
    }),
    described({
        .option = "84pce",
        .calculator = "TI-84 Plus CE",
        .pictureExtension = ".8ci",
        .groupExtension = ".8cg",
        .signature = signatureOf(kTi83PlusSignature),
        .canvas = kColourCanvas,
        .versionAndFlag = true,
        .entryVersion = 0x0A,
        .entryFlag = 0x80,
        .naming = Naming::kPicVar,
        .variableLength = 0,
        .screenBlock = {1, 1},
        .pictureFormat = PictureFormat::kColour,
    }),
    described({
        .option = "84pcse",
        .calculator = "TI-84 Plus CSE",
        .pictureExtension = ".8ci",
        .groupExtension = ".8cg",
        .signature = signatureOf(kTi83PlusSignature),
        .canvas = kColourCanvas,
        .versionAndFlag = true,
        .entryVersion = 0x0A,
        .entryFlag = 0x80,
        .naming = Naming::kPicVar,
        .variableLength = 0,
        .screenBlock = {1, 1},
        .pictureFormat = PictureFormat::kColour,
    }),
};
inline constexpr const CalculatorModel& kDefaultModel = kModels[0];

// A row is whole: a canvas the canvas takes, a signature of its layout's length, and its
// reader's message made.
constexpr bool isWholeRow(const CalculatorModel& model) {
  const std::size_t signature =
      model.format == LinkFormat::kZ80 ? kSignatureSize : k68kSignatureSize;
  return isCanvasSize(model.canvas) && model.signature.size() == signature &&
         model.pictureSizeProblem.text[0] != '\0';
}
static_assert([] {
  for (const CalculatorModel& model : kModels) {
    if (!isWholeRow(model)) return false;
  }
  return true;
}());

// The rows at --scale 1: a colour screen's canvas is the whole screen, a nibble a pixel; every
// other row as it is. Made when first asked for.
std::span<const CalculatorModel> wholeScreenModels();
// The table a picture file is read by at `scale`: kModels, or wholeScreenModels() at scale 1.
std::span<const CalculatorModel> modelsAtScale(int scale);

// The scales of --scale: canvas pixels of the colour screen's, across and down.
inline constexpr int kDefaultScale = 2;
inline constexpr int kScales[] = {1, 2};
constexpr bool isScale(int scale) {
  for (const int known : kScales) {
    if (scale == known) return true;
  }
  return false;
}

// The row of `model` (of kModels or wholeScreenModels()) at `scale`: a colour screen's at
// scale 1 from wholeScreenModels(), at 2 from kModels; any other model's is its row of kModels.
const CalculatorModel* atScale(const CalculatorModel* model, int scale);

// The row of `--model option`, or null for a value that names no model.
const CalculatorModel* findModel(const char* option);

// The layout a file that starts with `bytes` has: the first row of `models` whose signature they
// start with, or null.
const CalculatorModel* modelOfSignature(std::span<const unsigned char> bytes,
                                        std::span<const CalculatorModel> models = kModels);

// True when `path` ends in a group file's extension of any model, in either case.
bool namesAGroupFile(const char* path);

}  // namespace borvale
