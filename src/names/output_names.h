#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "output/calculator_model.h"

namespace borvale {

// The names a run writes under, all made from the picture name argument and the calculator
// model. A name has at most 511 characters, the most that the name buffers of the first
// borvale held, so that every name a run made then it still makes and no other.
inline constexpr std::size_t kNameBufferSize = 512;

// The files of one picture and its calculator variable.
struct PictureNames {
  std::string tiPic;     // the calculator file
  std::string bmp;       // the preview
  std::string png;       // the screen, for --png
  std::string variable;  // the variable's name inside the calculator file
  std::string warning;   // a line on what the calculator will make of the variable, or ""
};

// The most pages whose variables the names can tell apart: two digits.
inline constexpr int kMostPageNames = 99;

// The most pages a note may have for `model`: as many as a group file of the model holds and the
// names tell apart (ten on the calculators whose pictures are Pic1 to Pic0).
std::size_t mostPagesOf(const CalculatorModel& model);

// The names of a run, as one value.
//
// For a note of one page: the calculator file is the picture name, with "00000" when it is
// shorter than five characters and the model pads names, then the model's picture extension;
// the preview and the screen are the picture name with ".bmp" and ".png". The variable is the
// first variableLength characters of the picture name's last component, padded with '0' to that
// length where the model pads names, and in lower case where the model folds names. Where the
// model's pictures are Pic1 to Pic9 and Pic0, a last component "PicN" (in any case) names PicN,
// and any other names Pic1.
//
// For page K of N (N from 2): the three files are the picture name with "-K", then their
// extensions (no zeros); the variable is the first variableLength - d characters of the last
// component (padded with '0' where the model pads names), then K in d digits, d the number of
// digits of N; or, on the calculators of Pic1 to Pic9 and Pic0, the PicN of the picture name for
// page 1 (Pic1 for any other name, with the warning on page 1) and the ones after it in that
// order for the pages after it, to Pic0 at most. The group file is the picture name and the
// model's group extension.
class OutputNames {
 public:
  // The names of `picture` for `model`; nothing when the picture name is longer than 507
  // characters, the most that leaves room for an extension, or when its last component is empty
  // ("", "out/"), which would name hidden files such as ".bmp".
  static std::optional<OutputNames> of(const char* picture, const CalculatorModel& model);

  const std::string& picName() const { return picName_; }  // the picture name, as typed
  const PictureNames& single() const { return single_; }   // the names of a one-page note
  const std::string& group() const { return group_; }      // the group file, for --pages

  // True when the names of every page of a note of `pages` pages fit.
  bool pageNamesFit(int pages) const;
  // Why a note of `pages` pages (more than pages, when `overflowed`: its pages were counted no
  // further) gets no files: more pages than the model's group file holds, or page names that do
  // not fit. The error as the command line prints it, without the line end; "" when it gets
  // them.
  std::string pagesProblem(std::size_t pages, bool overflowed) const;
  // The longest picture name whose page names fit, for a note of `pages` pages.
  static std::size_t longestPagedName(int pages);
  // The names of page `page` of `pages` (2 to kMostPageNames); pageNamesFit(pages) must hold.
  PictureNames page(int page, int pages) const;

 private:
  OutputNames(const char* picture, const CalculatorModel& model);

  std::string picName_;
  const CalculatorModel* model_;
  int firstPic_ = 1;  // the PicN of the first page, 1 to 10 (Pic0), on the calculators of PicN
  PictureNames single_;
  std::string group_;
};

// `n` in decimal digits.
std::string decimalOf(std::size_t n);

// True when the text file argument fits a name buffer (511 characters at most); a longer one is
// the load error.
bool textFileNameFits(const char* argument);

// The TI-85/86 take a variable name of one to eight characters that starts with a letter and
// holds only letters and digits (ASCII), the TI-89/92 one that may also hold '_': this says why
// the calculator of `model` will refuse `variable`, or is null when it takes it.
const char* variableNameProblem(const char* variable, const CalculatorModel& model);

// The warning a run gives for a variable the calculator refuses, a line with its newline, or
// "" when it takes it.
std::string variableNameWarning(const char* variable, const CalculatorModel& model);

// `name` as messages show it: every byte that is not printable ASCII, and the backslash, as
// \xNN, so that a message cannot carry control codes to the terminal.
std::string printableName(const char* name);

}  // namespace borvale
