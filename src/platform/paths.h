#pragma once

namespace borvale {

// The characters that end a directory part in the platform's paths. A picture name from the web
// page is split the same way as one on a POSIX command line.
#ifdef _WIN32
inline constexpr char kPathSeparators[] = "/\\:";
#else
inline constexpr char kPathSeparators[] = "/";
#endif

}  // namespace borvale
