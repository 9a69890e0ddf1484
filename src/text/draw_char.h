#pragma once

namespace borvale {

class MonoMap;

// Places one text byte (taken as signed) at the cursor, in cells 4 pixels wide and 5 rows high,
// and moves the cursor on.
void drawChar(MonoMap& map, int character);

// Places the characters of `run` up to its first colon or NUL, each as drawChar places it;
// returns where it stopped.
const char* drawTextRun(MonoMap& map, const char* run);

}  // namespace borvale
