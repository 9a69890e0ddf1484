/*
 * Turns one picture name and a calculator model into the file names and variable names of a run,
 * with the warnings and errors about them. OutputNames::of checks the name before the private
 * constructor derives the one-page names and the group name, which are then only read. For a note
 * of several pages, pagesProblem comes first and page only after it has returned an empty string,
 * because page checks no limits itself. Both paths split on the model's naming: either a PicN
 * counted on from a first number, or a variable cut from the picture name's last component.
 */
#include "names/output_names.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "output/ti_pic.h"
#include "platform/paths.h"

namespace borvale {
namespace {

constexpr std::size_t kExtensionLength = 4;                                      // ".bmp", ".86i"
// The terminator and the extension come off the buffer size: 512 - 1 - 4. The five zeros need no
// allowance, since only names under five characters get them.
constexpr std::size_t kLongestPicName = kNameBufferSize - 1 - kExtensionLength;  // 507

// Where the last component of `path` starts.
const char* lastComponent(const char* path) {
  const char* start = path;
  for (const char* c = path; *c != '\0'; ++c) {
    // strchr would also match the separator string's own terminator, but the loop stops before *c
    // can be '\0'. A trailing separator leaves start at the end of the path, so the component is
    // empty.
    if (std::strchr(kPathSeparators, *c) != nullptr) start = c + 1;
  }
  return start;
}

// The first `kept` characters of `last`, padded with '0' to `kept` where the model pads names
// and folded to lower case where it folds them.
std::string variableOf(const char* last, std::size_t kept, const CalculatorModel& model) {
  std::string variable(last, strnlen(last, kept));
  // The string has at most kept characters here, so resize only ever lengthens it: "ab" with kept
  // 5 becomes "ab000".
  if (model.padsNames) variable.resize(kept, '0');
  if (model.lowerCaseNames) {
    for (char& c : variable) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return variable;
}

constexpr char kFirstPic[] = "Pic1";

// The digits of each page number of a note of `pages` pages (at most kMostPageNames).
std::size_t digitsOf(int pages) { return pages < 10 ? 1 : 2; }

}  // namespace

// Keeps the address of the model, not a copy, so the model must outlive this object.
OutputNames::OutputNames(const char* picture, const CalculatorModel& model)
    : picName_(picture), model_(&model) {
  // A picture name shorter than five characters gets five zeros (all five, whatever its length)
  // before the extension, as the files people already keep have them; not for the TI-86, whose
  // own names stand as they are, up to eight characters.
  const bool zeros = model.padsNames && picName_.size() < 5;
  // The length tested is that of the whole picture name, directory included: "a/bcd" has five
  // characters and gets no zeros here.
  single_.tiPic = picName_ + (zeros ? "00000" : "") + model.pictureExtension;
  single_.bmp = picName_ + ".bmp";
  single_.png = picName_ + ".png";
  const char* last = lastComponent(picture);
  if (model.naming == Naming::kPicVar) {
    const bool pic = isPicName(last);
    single_.variable = pic ? std::string("Pic") + last[3] : kFirstPic;
    // Pic0 counts as 10 because it follows Pic9; pagesProblem and page do their arithmetic on this
    // number.
    firstPic_ = pic ? (last[3] == '0' ? 10 : last[3] - '0') : 1;
    if (!pic) {
      single_.warning = std::string("Warning: the picture name \"") + printableName(last) +
                        "\" is not one of Pic1 to Pic9 and Pic0: the variable is " + kFirstPic +
                        "\n";
    }
  } else {
    single_.variable = variableOf(last, model.variableLength, model);
    single_.warning = variableNameWarning(single_.variable.c_str(), model);
  }
  group_ = picName_ + model.groupExtension;
}

std::optional<OutputNames> OutputNames::of(const char* picture, const CalculatorModel& model) {
  if (std::strlen(picture) > kLongestPicName || *lastComponent(picture) == '\0') {
    return std::nullopt;
  }
  return OutputNames(picture, model);
}

std::string decimalOf(std::size_t n) {
  std::string digits;
  // The body runs before the test, so that 0 gives "0" and not an empty string. Digits come lowest
  // first, hence the insertion at the front: 42 gives "2", then "42".
  do digits.insert(digits.begin(), static_cast<char>('0' + n % 10));
  while ((n /= 10) != 0);
  return digits;
}

std::size_t OutputNames::longestPagedName(int pages) {
  // This is 506 characters for up to nine pages and 505 from ten on.
  return kNameBufferSize - 1 - kExtensionLength - 1 - digitsOf(pages);  // "-" and the number
}

bool OutputNames::pageNamesFit(int pages) const {
  return picName_.size() <= longestPagedName(pages);
}

std::string OutputNames::pagesProblem(std::size_t pages, bool overflowed) const {
  const std::size_t most = mostPagesOf(*model_);
  std::string problem = "Error: the note needs ";
  // Tested first: when overflowed is set, pages is not the true count and must not be printed.
  // Past this test pages is at most 99, so the casts to int below lose nothing.
  if (overflowed || pages > most) {
    problem += overflowed ? "more pages" : decimalOf(pages) + " pages, more";
    return problem + " than a group file holds (" + decimalOf(most) + ")";
  }
  // From the picture name's PicN the pages take the variables after it, to Pic0 at most.
  const auto reach = static_cast<std::size_t>(10 - firstPic_ + 1);
  // From Pic8 the reach is 10 - 8 + 1 = 3 (Pic8, Pic9, Pic0), so a fourth page is refused.
  if (model_->naming == Naming::kPicVar && pages > reach) {
    return problem + decimalOf(pages) + " pages, and from " + single_.variable +
           " the variables go on to Pic0 alone (" + decimalOf(reach) +
           (reach == 1 ? " page)" : " pages)");
  }
  if (pageNamesFit(static_cast<int>(pages))) return "";
  return problem + decimalOf(pages) + " pages, and their file names leave room for a picture " +
         "name of " + decimalOf(longestPagedName(static_cast<int>(pages))) + " characters at most";
}

PictureNames OutputNames::page(int page, int pages) const {
  const std::string stem = picName_ + "-" + decimalOf(page);
  PictureNames names;
  names.tiPic = stem + model_->pictureExtension;
  names.bmp = stem + ".bmp";
  names.png = stem + ".png";
  if (model_->naming == Naming::kPicVar) {
    // The remainder turns 10 into Pic0: from Pic8, page 3 gives (8 + 3 - 1) % 10 = 0. A page
    // beyond that would wrap round to Pic1, which the reach test in pagesProblem rules out.
    names.variable = "Pic" + decimalOf(static_cast<std::size_t>((firstPic_ + page - 1) % 10));
    // With this naming the one-page warning is set only when the name is no PicN, so it serves as
    // the flag here. Page 1 speaks for the whole note.
    if (page == 1 && !single_.warning.empty()) {
      names.warning = "Warning: the picture name \"" +
                      printableName(lastComponent(picName_.c_str())) +
                      "\" is not one of Pic1 to Pic9 and Pic0: the variables are Pic1 to " + "Pic" +
                      decimalOf(static_cast<std::size_t>(pages % 10)) + "\n";
    }
    return names;
  }
  const std::size_t digits = digitsOf(pages);
  const std::string number = decimalOf(page);
  // The name gives up as many characters as the page number needs. With a variableLength of 5,
  // page 3 of 12 of "notes" becomes "not" and "03". The page must not exceed pages, or digits -
  // number.size() could wrap round, being unsigned.
  names.variable =
      variableOf(lastComponent(picName_.c_str()), model_->variableLength - digits, *model_) +
      std::string(digits - number.size(), '0') + number;
  names.warning = variableNameWarning(names.variable.c_str(), *model_);
  return names;
}

std::size_t mostPagesOf(const CalculatorModel& model) {
  constexpr std::size_t kPicVariables = 10;  // Pic1 to Pic9, Pic0
  const std::size_t names =
      model.naming == Naming::kPicVar ? kPicVariables : static_cast<std::size_t>(kMostPageNames);
  // Both limits bind: each page needs a distinct variable and a place in the group file.
  return std::min(names, mostGroupPicturesOf(model));
}

bool textFileNameFits(const char* argument) { return std::strlen(argument) < kNameBufferSize; }

const char* variableNameProblem(const char* variable, const CalculatorModel& model) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const bool underscores = model.underscoresInNames;
  // An empty name is refused here too, its first character being the terminator, so the loop can
  // start at index 1.
  if (!isLetter(variable[0])) return "it does not start with a letter";
  for (std::size_t i = 1; variable[i] != '\0'; ++i) {
    const char c = variable[i];
    if (isLetter(c) || isDigit(c) || (underscores && c == '_')) continue;
    return underscores ? "it holds a character that is not a letter, a digit or _"
                       : "it holds a character that is neither a letter nor a digit";
  }
  return nullptr;
}

std::string variableNameWarning(const char* variable, const CalculatorModel& model) {
  const char* problem = variableNameProblem(variable, model);
  if (problem == nullptr) return "";
  return "Warning: the calculator will refuse the variable name \"" + printableName(variable) +
         "\": " + problem + "\n";
}

std::string printableName(const char* name) {
  std::string shown;
  // The bytes are taken as unsigned so that those from 0x80 up give table indexes of 0 to 15. A
  // newline shows as \x0a; a backslash shows as \x5c, so a name that literally contains "\x0a"
  // cannot be mistaken for one with a newline.
  for (const unsigned char c : std::string_view(name)) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
    }
  }
  return shown;
}

}  // namespace borvale
