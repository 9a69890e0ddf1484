// The web page's module: the conversion of a note held in memory, with a small C interface
// that the page's worker calls. It has no files, no console and no exceptions: an allocation
// that fails traps, and the page starts the module again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "driver/output_names.h"
#include "output/bmp.h"
#include "output/file_write.h"
#include "output/ti_pic.h"
#include "text/scanner.h"

#define BORVALE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// A failed allocation ends the module's run at once: nothing may go on with a null pointer.
void* operator new(std::size_t size) {
  void* memory = std::malloc(size != 0 ? size : 1);
  if (memory == nullptr) __builtin_trap();
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace borvale {

// A picture name from the page is a name, not a path; "/" still ends a directory part, as on
// the command line.
const char kPathSeparators[] = "/";

namespace {

struct Result {
  std::uint8_t pixels[kPixelBytes] = {};
  std::vector<std::uint8_t> tiPic;
  std::vector<std::uint8_t> bmp;
  std::string message;  // the variable-name warning, or what is wrong with a picture file
};
Result result;

}  // namespace
}  // namespace borvale

using borvale::result;

BORVALE_EXPORT(borvale_alloc) void* borvaleAlloc(std::size_t size) { return operator new(size); }
BORVALE_EXPORT(borvale_free) void borvaleFree(void* memory) { operator delete(memory); }

// Converts the `size` bytes at `text` as the command line converts a text file of those bytes
// for the picture name `name`. Returns 0, or 1 for a name the command line refuses (the usage
// error: empty, its last component empty, or too long).
BORVALE_EXPORT(borvale_convert)
int borvaleConvert(const char* text, std::size_t size, const char* name) {
  result.tiPic.clear();
  result.bmp.clear();
  result.message.clear();
  if (!borvale::setPictureNames(name)) return 1;
  borvale::resetScanner();  // each conversion is a run of its own
  borvale::MonoMap map;
  map.setText(text, size);
  map.interpret();
  std::memcpy(result.pixels, map.pixels.get(), borvale::kPixelBytes);
  result.tiPic = borvale::encodeTiPic(map.pixels.get(), borvale::variableName);
  result.bmp = borvale::encodeBmp(map, borvale::kWidth, borvale::kHeight, 4);
  result.message = borvale::variableNameWarning(borvale::variableName);
  return 0;
}

// Reads the `size` bytes at `file` as --show FILE reads a picture file. Returns 0 when it is
// one (its picture then in borvale_pixels), 1 when it is not (what is wrong in borvale_message).
BORVALE_EXPORT(borvale_read_picture)
int borvaleReadPicture(const std::uint8_t* file, std::size_t size) {
  result.message.clear();
  borvale::PictureFile picture;
  if (const char* problem = borvale::readPictureFile(file, size, picture)) {
    result.message = problem;
    return 1;
  }
  std::memcpy(result.pixels, picture.pixels, borvale::kPixelBytes);
  result.message = picture.variable;
  return 0;
}

BORVALE_EXPORT(borvale_pixels) const std::uint8_t* borvalePixels() { return result.pixels; }
BORVALE_EXPORT(borvale_pic) const std::uint8_t* borvalePic() { return result.tiPic.data(); }
BORVALE_EXPORT(borvale_pic_size) std::size_t borvalePicSize() { return result.tiPic.size(); }
BORVALE_EXPORT(borvale_bmp) const std::uint8_t* borvaleBmp() { return result.bmp.data(); }
BORVALE_EXPORT(borvale_bmp_size) std::size_t borvaleBmpSize() { return result.bmp.size(); }
BORVALE_EXPORT(borvale_pic_name) const char* borvalePicName() { return borvale::tiPicFileName; }
BORVALE_EXPORT(borvale_bmp_name) const char* borvaleBmpName() { return borvale::bmpFileName; }
BORVALE_EXPORT(borvale_message) const char* borvaleMessage() { return result.message.c_str(); }
