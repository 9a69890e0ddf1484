#pragma once

#include <cstddef>
#include <span>

namespace borvale {

// What sets one calculator's files apart from another's: the one place that says how the
// models differ. Everything else (the writers, the reader, the names) reads a row of kModels.
struct CalculatorModel {
  const char* option;            // the value of --model that picks the row; null for the default
  const char* calculator;        // the calculator's name, for messages and the documentation
  const char* pictureExtension;  // of a picture file
  const char* groupExtension;    // of a group file of several pictures
  const char* signature;         // the file's first 11 bytes, the last of them its 00
  // The entry layout: the TI-85's states the name field's length and holds the name as it is;
  // the TI-86's has a field of 8 bytes padded with spaces and states the name's own length.
  std::size_t nameField;  // bytes of the name field, the longest name the layout holds
  bool fixedNameField;    // true for the TI-86 layout
  char namePadding;       // what fills the name field after a shorter name
  // How a picture name becomes the variable's name: the first variableLength characters of its
  // last component, with padsNames padded with '0' to that length (the file name then also gets
  // "00000" before its extension when the picture name is shorter than five characters).
  std::size_t variableLength;
  bool padsNames;
};

inline constexpr char kTi85Signature[] = "**TI85**\x1A\x0C";
inline constexpr char kTi86Signature[] = "**TI86**\x1A\x0A";
inline constexpr std::size_t kSignatureSize = sizeof kTi85Signature;  // 11, with its 00
static_assert(sizeof kTi86Signature == kSignatureSize && kSignatureSize == 11);

// The default file is the TI-85 layout under the TI-86's extension, as the files people already
// keep have it; --model 85 and --model 86 give each calculator's own.
inline constexpr CalculatorModel kModels[] = {
    {nullptr, "TI-85/TI-86", ".86i", ".86g", kTi85Signature, 5, false, '\0', 5, true},
    {"85", "TI-85", ".85i", ".85g", kTi85Signature, 5, false, '\0', 5, true},
    {"86", "TI-86", ".86i", ".86g", kTi86Signature, 8, true, ' ', 8, false},
};
inline constexpr const CalculatorModel& kDefaultModel = kModels[0];

// The row of `--model option`, or null for a value that names no model.
const CalculatorModel* findModel(const char* option);

// The layout a file of `signature` (its first 11 bytes) has: the first row with that signature,
// or null.
const CalculatorModel* modelOfSignature(std::span<const unsigned char> signature);

// True when `path` ends in a group file's extension of any model, in either case.
bool namesAGroupFile(const char* path);

}  // namespace borvale
