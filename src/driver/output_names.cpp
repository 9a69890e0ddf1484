#include "driver/output_names.h"

#include <cstring>

namespace borvale {

char textFileName[kNameBufferSize];
char picName[kNameBufferSize];
char bmpFileName[kNameBufferSize];
char tiPicFileName[kNameBufferSize];
char pngFileName[kNameBufferSize];

namespace {

constexpr std::size_t kExtensionLength = 4;  // ".bmp", ".86i"
constexpr std::size_t kVariableNameLength = 5;

}  // namespace

bool setTextFileName(const char* argument) {
  const std::size_t length = std::strlen(argument);
  textFileName[0] = '\0';
  if (length >= kNameBufferSize) return false;
  std::memcpy(textFileName, argument, length + 1);
  return true;
}

bool setPictureNames(const char* argument) {
  const std::size_t length = std::strlen(argument);
  picName[0] = bmpFileName[0] = tiPicFileName[0] = pngFileName[0] = '\0';
  if (length + kExtensionLength >= kNameBufferSize) return false;

  std::memcpy(picName, argument, length + 1);
  std::strcpy(bmpFileName, picName);
  std::strcat(bmpFileName, ".bmp");
  std::strcpy(pngFileName, picName);
  std::strcat(pngFileName, ".png");
  // The calculator variable takes the first five characters of this name: a short picture name
  // gets five zeros (all five, whatever its length) so that there are five before the extension.
  std::strcpy(tiPicFileName, picName);
  if (length < kVariableNameLength) std::strcat(tiPicFileName, "00000");
  std::strcat(tiPicFileName, ".86i");
  return true;
}

const char* variableNameProblem(const char* tiPicFile) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (!isLetter(tiPicFile[0])) return "it does not start with a letter";
  for (std::size_t i = 1; i < kVariableNameLength && tiPicFile[i] != '\0'; ++i) {
    if (!isLetter(tiPicFile[i]) && !isDigit(tiPicFile[i])) {
      return "it holds a character that is neither a letter nor a digit";
    }
  }
  return nullptr;
}

}  // namespace borvale
