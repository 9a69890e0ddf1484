#include "driver/output_names.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "output/file_write.h"

namespace borvale {

char textFileName[kNameBufferSize];
char picName[kNameBufferSize];
char bmpFileName[kNameBufferSize];
char tiPicFileName[kNameBufferSize];
char pngFileName[kNameBufferSize];
char variableName[kLongestVariableName + 1];
char groupFileName[kNameBufferSize];

namespace {

constexpr std::size_t kExtensionLength = 4;  // ".bmp", ".86i"

// Where the last component of `path` starts.
const char* lastComponent(const char* path) {
  const char* start = path;
  for (const char* c = path; *c != '\0'; ++c) {
    if (std::strchr(kPathSeparators, *c) != nullptr) start = c + 1;
  }
  return start;
}

// Names the variable with the first `kept` characters of `last`: padded with '0' to `kept`,
// except for the TI-86, whose names stand as they are. Returns the name's length.
std::size_t nameVariable(const char* last, std::size_t kept, Model model) {
  std::size_t named = strnlen(last, kept);
  std::memcpy(variableName, last, named);
  if (model != Model::kTi86) {
    std::memset(variableName + named, '0', kept - named);
    named = kept;
  }
  variableName[named] = '\0';
  return named;
}

}  // namespace

bool setTextFileName(const char* argument) {
  const std::size_t length = std::strlen(argument);
  textFileName[0] = '\0';
  if (length >= kNameBufferSize) return false;
  std::memcpy(textFileName, argument, length + 1);
  return true;
}

bool setPictureNames(const char* argument, Model model) {
  const std::size_t length = std::strlen(argument);
  picName[0] = bmpFileName[0] = tiPicFileName[0] = pngFileName[0] = variableName[0] = '\0';
  groupFileName[0] = '\0';
  if (length + kExtensionLength >= kNameBufferSize) return false;
  const char* const last = lastComponent(argument);
  if (*last == '\0') return false;

  std::memcpy(picName, argument, length + 1);
  std::strcpy(bmpFileName, picName);
  std::strcat(bmpFileName, ".bmp");
  std::strcpy(pngFileName, picName);
  std::strcat(pngFileName, ".png");
  std::strcpy(groupFileName, picName);
  std::strcat(groupFileName, model == Model::kTi85 ? ".85g" : ".86g");
  std::strcpy(tiPicFileName, picName);
  // A picture name shorter than five characters gets five zeros (all five, whatever its length)
  // before the extension, as the files people already keep have them; not for the TI-86, whose
  // own names stand as they are, up to eight characters.
  if (model != Model::kTi86 && length < kVariableNameLength) std::strcat(tiPicFileName, "00000");
  std::strcat(tiPicFileName, model == Model::kTi85 ? ".85i" : ".86i");
  // The variable is named after the last component alone, padded the same way.
  nameVariable(last, model == Model::kTi86 ? kLongestVariableName : kVariableNameLength, model);
  return true;
}

bool pageNamesFit() {
  return std::strlen(picName) + std::strlen("-99") + kExtensionLength < kNameBufferSize;
}

bool setPageNames(int page, int pages, Model model) {
  tiPicFileName[0] = bmpFileName[0] = pngFileName[0] = variableName[0] = '\0';
  char number[8];
  std::snprintf(number, sizeof number, "-%d", page);
  if (std::strlen(picName) + std::strlen(number) + kExtensionLength >= kNameBufferSize) {
    return false;
  }
  const char* extension = model == Model::kTi85 ? ".85i" : ".86i";
  for (auto [name, ending] : {std::pair{tiPicFileName, extension}, std::pair{bmpFileName, ".bmp"},
                              std::pair{pngFileName, ".png"}}) {
    std::strcpy(name, picName);
    std::strcat(name, number);
    std::strcat(name, ending);
  }
  const int digits = pages < 10 ? 1 : pages < 100 ? 2 : 3;
  const std::size_t kept = (model == Model::kTi86 ? kLongestVariableName : kVariableNameLength) -
                           static_cast<std::size_t>(digits);
  const std::size_t named = nameVariable(lastComponent(picName), kept, model);
  std::snprintf(variableName + named, kLongestVariableName + 1 - named, "%0*d", digits, page);
  return true;
}

const char* variableNameProblem(const char* variable) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (!isLetter(variable[0])) return "it does not start with a letter";
  for (std::size_t i = 1; variable[i] != '\0'; ++i) {
    if (!isLetter(variable[i]) && !isDigit(variable[i])) {
      return "it holds a character that is neither a letter nor a digit";
    }
  }
  return nullptr;
}

std::string variableNameWarning(const char* variable) {
  const char* problem = variableNameProblem(variable);
  if (problem == nullptr) return "";
  return "Warning: the calculator will refuse the variable name \"" + printableName(variable) +
         "\": " + problem + "\n";
}

std::string printableName(const char* name) {
  std::string shown;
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
