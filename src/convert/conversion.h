#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "output/calculator_model.h"
#include "text/note.h"
#include "text/source_text.h"
#include "text/text_layout.h"

namespace borvale {

// What a conversion is asked for, beside the note and the picture name: the command line's
// options, or the web page's controls.
struct ConvertOptions {
  const CalculatorModel* model = &kDefaultModel;  // whose files: a row of the model table
  std::uint8_t ink = kDefaultInk;                 // a colour screen's set pixels
  bool pages = false;                             // a picture a screen, and a group file
  bool png = false;                               // the screen as a PNG as well
  Font font = Font::kTiny;                        // of the note's text
  bool textWarnings = false;                      // say what the text holds that is not drawn
  int scale = kDefaultScale;  // a colour screen's pixels a canvas pixel, across and down: 1 or 2
};

// One file of a conversion, made in memory: what to call it and its bytes.
struct ConvertedFile {
  std::string name{};
  std::vector<std::uint8_t> bytes{};
  std::optional<std::uint16_t> checksum{};  // what a calculator file stores; none for the others
  // A TI-89/92 group's: each picture's own checksum, in their order (it has none of its own).
  std::vector<std::uint16_t> pictureChecksums{};
};

// One picture of a note and its files.
struct ConvertedPage {
  MonoMap picture{};
  std::string variable{};  // the variable's name inside the calculator file
  std::string warning{};   // a line on what the calculator will make of the variable, or ""
  ConvertedFile tiPic{};   // the calculator file
  ConvertedFile bmp{};     // the preview
  ConvertedFile png{};     // the screen, with options.png; its bytes empty otherwise
};

// Why a conversion writes no files.
struct Refusal {
  enum class Kind : std::uint8_t {
    kPictureName,  // the picture name is too long, or its last component empty: the usage error
    kPages,        // more pages than the model's group file holds, or than their names fit
  };
  Kind kind = Kind::kPictureName;
  std::string message{};  // for kPages, the error as the command line prints it, without line end
};

// A note turned into its files: every page's, and the group file of them all when there are
// several; or the refusal, and no files.
struct Conversion {
  std::optional<Refusal> refusal;
  // With options.textWarnings, what the note holds that is not drawn as written, a line each
  // with its line end: the colons that start no command, the characters without a glyph.
  std::vector<std::string> warnings;
  std::vector<ConvertedPage> pages;    // one for a note of one screen
  std::optional<ConvertedFile> group;  // with more than one page

  bool refused() const { return refusal.has_value(); }
};

// Converts `note` for `pictureName` as borvale writes it: the names, the pictures, then each
// file's bytes. The note is released once it has been interpreted.
Conversion convert(SourceText note, const char* pictureName, const ConvertOptions& options);

// The same for the notes of one editor, one change after another: `edited` interprets each from
// its last kept state before the change. With a `budget`, it stops once it has read that many
// bytes and gives nothing; the same call again goes on from there.
std::optional<Conversion> convertEdited(EditedNote& edited, SourceText note,
                                        const char* pictureName, const ConvertOptions& options,
                                        std::size_t budget = SIZE_MAX);

}  // namespace borvale
