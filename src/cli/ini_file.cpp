/*
 * Loads the start of a settings file into one malloc buffer and answers each lookup by scanning
 * that buffer again from the top, with no index kept. The constructor fills the buffer once; find
 * does the parsing, and getString and getInt add only the fallback and the conversion. What find
 * returns points into the buffer, so it must not outlive the IniFile.
 */
#include "cli/ini_file.h"

#include <cstdlib>
#include <string_view>

#include "platform/read_file.h"
#include "text/decimal.h"

namespace borvale {
namespace {

std::string_view trim(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view unquote(std::string_view value) {
  // The size test keeps a lone quote from serving as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniFile::IniFile(const char* fileName)
    : bytes_(static_cast<char*>(std::malloc(kMaxSettingsBytes))) {
  if (bytes_) readSmallFile(fileName, bytes_.get(), kMaxSettingsBytes, size_);
}

std::optional<std::string_view> IniFile::find(const char* section, const char* key) const {
  bool inSection = false;
  // Without the buffer size_ is still 0, so the view is empty and the loop never runs.
  std::string_view rest(bytes_.get(), size_);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = trim(rest.substr(0, end));
    // A last line without a newline has to end the scan here: npos + 1 wraps to 0 and would yield
    // the same text forever.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A header without ']' also ends the section before it, since inSection becomes false.
      inSection =
          close != std::string_view::npos && sameName(trim(line.substr(1, close - 1)), section);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (inSection && equals != std::string_view::npos &&
        sameName(trim(line.substr(0, equals)), key)) {
      return unquote(trim(line.substr(equals + 1)));
    }
  }
  return std::nullopt;
}

std::string_view IniFile::getString(const char* section, const char* key, const char* fallback,
                                    std::size_t maxLength) const {
  return find(section, key).value_or(fallback).substr(0, maxLength);
}

std::int32_t IniFile::getInt(const char* section, const char* key, std::int32_t fallback) const {
  const std::optional<std::string_view> value = find(section, key);
  return value ? decimalValue(*value) : fallback;
}

}  // namespace borvale
