#pragma once

namespace borvale {

// The link-file layout of a calculator picture file (output/ti_pic.h): the TI-85's, which the
// default .86i file and a .85i file have, or the TI-86's.
enum class PicModel { kTi85, kTi86 };

}  // namespace borvale
