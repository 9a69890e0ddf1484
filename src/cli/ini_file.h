#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace borvale {

// A read-only settings file of "[section]" lines and "key = value" lines.
//
// Section and key names match regardless of case; spaces around names and values are trimmed;
// a value wrapped in matching double or single quotes loses them; lines that start with ';' or
// '#' are comments, and other lines without '=' are ignored. The first matching key counts.
// Only a regular file is read, and only its first kMaxSettingsBytes bytes (a settings file is a
// few lines); anything else at the name (a FIFO, a device, a directory) or a file that cannot be
// read has no keys.
inline constexpr std::size_t kMaxSettingsBytes = std::size_t{64} << 10;

class IniFile {
 public:
  // Reads the file; allocates nothing more afterwards, and throws nothing: without the memory
  // for its bytes it has no keys.
  explicit IniFile(const char* fileName);

  // The value of `key` in `section`, or nothing when either is missing. The value lies in this
  // object's copy of the file.
  std::optional<std::string_view> find(const char* section, const char* key) const;

  // The value of a string key, cut to `maxLength` characters, or `fallback` when it is missing.
  std::string_view getString(const char* section, const char* key, const char* fallback,
                             std::size_t maxLength) const;

  // The value of an integer key read as a decimal (sign, digits up to the first non-digit,
  // none gives 0), or `fallback` when it is missing.
  std::int32_t getInt(const char* section, const char* key, std::int32_t fallback) const;

 private:
  struct Free {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<char, Free> bytes_;  // from malloc: even a nothrow new throws inside
  std::size_t size_ = 0;
};

}  // namespace borvale
