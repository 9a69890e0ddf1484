/*
 * Loads a settings file into memory once, in the constructor, and answers each lookup by scanning
 * that text from the top. A file that cannot be opened or is not a regular file leaves the text
 * empty without a message, so lookups then give their fallbacks. Both getters go through find,
 * which alone knows the line syntax and returns a copy, so no view into the stored text gets out.
 */
#include "driver/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "text/decimal.h"

namespace borvale {
namespace {

// A carriage return counts as blank, so lines ending in CR LF read like those ending in LF.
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

// Strips one pair of matching quotes. The size test keeps a lone quote, which is both front and
// back, from passing as a pair.
std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

#ifdef _WIN32
// Binary mode keeps the Windows runtime from translating line ends or stopping at a Ctrl-Z.
int openForReading(const char* name) { return _open(name, _O_RDONLY | _O_BINARY); }
int readSome(int fd, char* data, std::size_t size) {
  return _read(fd, data, static_cast<unsigned>(size));
}
void closeFile(int fd) { _close(fd); }
#else
// Without blocking: a FIFO at the name must not hold the run up.
int openForReading(const char* name) {
  return open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
int readSome(int fd, char* data, std::size_t size) {
  return static_cast<int>(read(fd, data, size));
}
void closeFile(int fd) { close(fd); }
#endif

}  // namespace

IniFile::IniFile(const char* fileName) {
  const int fd = openForReading(fileName);
  if (fd < 0) return;
  struct stat info {};
  // Asking the open descriptor, not the name, makes sure the file checked is the file read.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    contents_.resize(kMaxSettingsBytes);
    std::size_t size = 0;
    while (size < contents_.size()) {
      const int got = readSome(fd, contents_.data() + size, contents_.size() - size);
      // End of file and a read error both stop here, keeping what has arrived; bytes past
      // kMaxSettingsBytes are not read.
      if (got <= 0) break;
      size += static_cast<std::size_t>(got);
    }
    contents_.resize(size);
  }
  closeFile(fd);
}

// The first match wins. Keys above the first section header never match.
std::optional<std::string> IniFile::find(const char* section, const char* key) const {
  bool inSection = false;
  std::string_view rest(contents_);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = trim(rest.substr(0, end));
    // Without a newline, end + 1 would wrap to 0 and the last line would repeat forever.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      inSection =
          close != std::string_view::npos && sameName(trim(line.substr(1, close - 1)), section);
      continue;
    }
    const std::size_t equals = line.find('=');
    // Only the first '=' splits, so "a=b=c" gives "b=c".
    if (inSection && equals != std::string_view::npos &&
        sameName(trim(line.substr(0, equals)), key)) {
      return std::string(unquote(trim(line.substr(equals + 1))));
    }
  }
  return std::nullopt;
}

std::string IniFile::getString(const char* section, const char* key, const char* fallback,
                               std::size_t maxLength) const {
  std::string value = find(section, key).value_or(fallback);
  // The limit cuts the fallback too.
  if (value.size() > maxLength) value.resize(maxLength);
  return value;
}

std::int32_t IniFile::getInt(const char* section, const char* key, std::int32_t fallback) const {
  const std::optional<std::string> value = find(section, key);
  return value ? decimalValue(*value) : fallback;
}

}  // namespace borvale
