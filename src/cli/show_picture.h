#pragma once

#include <optional>

namespace borvale {

class Progress;

// --show FILE: the picture in the TI-85 or TI-86 picture file `path`, checked field by field,
// printed to `progress`; for a group file (.85g, .86g) every picture in it, each after a line
// naming it. Only a regular file is read, so that a FIFO or a device cannot hold the run up.
// Returns the exit status; a file that cannot be read or is no picture file gets
// "Error in reading picture file NAME" (with what is wrong with it, where it was read).
// `scale`, when --scale gave one, is how a colour screen's picture is read (1: a nibble a
// pixel); a file of another calculator is then refused.
int showPictureFile(const char* path, Progress& progress, std::optional<int> scale);

}  // namespace borvale
