// The web page's module: the conversion of a note held in memory, with a small C interface
// that the page's worker calls. It has no files, no console and no exceptions: an allocation
// that fails traps, and the page starts the module again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "names/output_names.h"
#include "output/colour_screen.h"
#include "output/ti_pic.h"
#include "text/note.h"
#include "text/source_text.h"
#include "web/heap.h"

#define BORVALE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// The memory past the module's data and stack: first what it starts with, then more pages, a
// megabyte at least, as the heap needs them.
extern "C" unsigned char __heap_base;
namespace {
void* growMemory(std::size_t bytes, std::size_t& got) {
  constexpr std::size_t kPage = 65536;
  static bool started = false;
  if (!started) {
    started = true;
    const std::size_t start = reinterpret_cast<std::size_t>(&__heap_base);
    const std::size_t end = __builtin_wasm_memory_size(0) * kPage;
    static_assert(borvale::Heap::kAlignment == 16);
    if (start % 16 == 0 && end > start) {
      got = end - start;
      return &__heap_base;
    }
  }
  const std::size_t pages = std::max<std::size_t>((bytes + kPage - 1) / kPage, 16);
  const std::size_t first = __builtin_wasm_memory_grow(0, pages);
  if (first == SIZE_MAX) return nullptr;
  got = pages * kPage;
  return reinterpret_cast<void*>(first * kPage);
}
borvale::Heap heap(growMemory);
}  // namespace
extern "C" void* malloc(std::size_t size) { return heap.allocate(size); }
extern "C" void free(void* memory) { heap.release(memory); }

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
namespace {

// What the page reads after a call: the last conversion's or the last picture file's.
struct Result {
  MonoMap picture;
  std::vector<std::uint8_t> tiPic;
  std::vector<std::uint8_t> bmp;
  std::string tiPicName;
  std::string bmpName;
  std::string message;  // the variable-name warning, or what is wrong with a picture file
  std::vector<PictureFile> group;  // the pictures of the last group file read
};
Result result;
const CalculatorModel* model = &kDefaultModel;  // the calculator the conversions are for
std::uint8_t ink = kDefaultInk;                 // of the colour screens' pictures

}  // namespace
}  // namespace borvale

using borvale::ink;
using borvale::model;
using borvale::result;

// `size` bytes for the page to fill, and their freeing.
BORVALE_EXPORT(borvale_alloc) char* borvaleAlloc(std::size_t size) { return new char[size]; }
BORVALE_EXPORT(borvale_free) void borvaleFree(char* memory) { delete[] memory; }

// The models, as --model names them: borvale_model_option(i) for i from 0 while it is not
// null, "" standing for the default; borvale_model_calculator(i) the calculator's name.
BORVALE_EXPORT(borvale_model_option) const char* borvaleModelOption(std::size_t i) {
  if (i >= std::size(borvale::kModels)) return nullptr;
  const char* option = borvale::kModels[i].option;
  return option != nullptr ? option : "";
}
BORVALE_EXPORT(borvale_model_calculator) const char* borvaleModelCalculator(std::size_t i) {
  return i < std::size(borvale::kModels) ? borvale::kModels[i].calculator : nullptr;
}

// Makes the conversions that follow write the files of model i (0, the default, at the start).
// Returns 0, or 1 for no such model.
BORVALE_EXPORT(borvale_set_model) int borvaleSetModel(std::size_t i) {
  if (i >= std::size(borvale::kModels)) return 1;
  model = &borvale::kModels[i];
  return 0;
}

// Makes the conversions that follow draw a colour screen's pictures in kInkColours[i] (black at
// the start). Returns 0, or 1 for no such colour. The colours' names: borvale_ink_name(i), for
// i from 0 while it is not null.
BORVALE_EXPORT(borvale_set_ink) int borvaleSetInk(std::size_t i) {
  if (i >= std::size(borvale::kInkColours)) return 1;
  ink = borvale::kInkColours[i].index;
  return 0;
}
BORVALE_EXPORT(borvale_ink_name) const char* borvaleInkName(std::size_t i) {
  return i < std::size(borvale::kInkColours) ? borvale::kInkColours[i].name : nullptr;
}
// The colour the screen shows ink i in, 0xRRGGBB.
BORVALE_EXPORT(borvale_ink_rgb) std::uint32_t borvaleInkRgb(std::size_t i) {
  return i < std::size(borvale::kInkColours) ? borvale::kInkColours[i].rgb : 0;
}
// 1 when model i's pictures are a colour screen's, else 0.
BORVALE_EXPORT(borvale_model_is_colour) int borvaleModelIsColour(std::size_t i) {
  return i < std::size(borvale::kModels) &&
         borvale::kModels[i].pictureFormat == borvale::PictureFormat::kColour2x2;
}

// The size of the last picture, in pixels; its rows in borvale_pixels are (width + 7) / 8 bytes.
BORVALE_EXPORT(borvale_width) int borvaleWidth() { return result.picture.width(); }
BORVALE_EXPORT(borvale_height) int borvaleHeight() { return result.picture.height(); }

// Converts the `size` bytes at `text` as the command line converts a text file of those bytes
// for the picture name `name` and the model set last. `text` is a borvale_alloc of size + 1
// bytes, which the conversion takes over and frees: a long note is held once. Returns 0, or 1
// for a name the command line refuses (the usage error: empty, its last component empty, or too
// long).
BORVALE_EXPORT(borvale_convert)
int borvaleConvert(char* text, std::size_t size, const char* name) {
  std::unique_ptr<char[]> note(text);
  using namespace borvale;
  result.tiPic.clear();
  result.bmp.clear();
  result.message.clear();
  result.tiPicName.clear();
  result.bmpName.clear();
  const std::optional<OutputNames> names = OutputNames::of(name, *model);
  if (!names) return 1;
  const SourceText source = SourceText::adopt(std::move(note), size);
  result.picture = interpretNote(source.getText(), {.canvas = model->canvas}).pages.front();
  const PictureNames& files = names->single();
  result.tiPic = encodeTiPic(result.picture, files.variable.c_str(), *model, ink);
  result.bmp = encodePreview(result.picture, *model, ink);
  result.tiPicName = files.tiPic;
  result.bmpName = files.bmp;
  result.message = files.warning;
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
  result.picture = picture.picture;
  result.message = picture.variable;
  return 0;
}

// Reads the `size` bytes at `file` as --show FILE reads a group file. Returns its number of
// pictures, each then borvale_group_picture's; or 0 when it is not one, what is wrong in
// borvale_message ("entry K: " first when an entry failed).
BORVALE_EXPORT(borvale_read_group)
std::size_t borvaleReadGroup(const std::uint8_t* file, std::size_t size) {
  result.message.clear();
  std::size_t failedEntry = 0;
  if (const char* problem = borvale::readPictureGroup(file, size, result.group, failedEntry)) {
    result.message = problem;
    if (failedEntry != 0) {  // "entry K: " first, K in decimal
      std::string number;
      for (std::size_t k = failedEntry; k != 0; k /= 10)
        number.insert(number.begin(), char('0' + k % 10));
      result.message = "entry " + number + ": " + result.message;
    }
    return 0;
  }
  return result.group.size();
}

// Makes picture i of the last group read the result: its pixels, its variable in borvale_message.
BORVALE_EXPORT(borvale_group_picture) int borvaleGroupPicture(std::size_t i) {
  if (i >= result.group.size()) return 1;
  result.picture = result.group[i].picture;
  result.message = result.group[i].variable;
  return 0;
}

BORVALE_EXPORT(borvale_pixels) const std::uint8_t* borvalePixels() {
  return result.picture.pixels.data();
}
BORVALE_EXPORT(borvale_pic) const std::uint8_t* borvalePic() { return result.tiPic.data(); }
BORVALE_EXPORT(borvale_pic_size) std::size_t borvalePicSize() { return result.tiPic.size(); }
BORVALE_EXPORT(borvale_bmp) const std::uint8_t* borvaleBmp() { return result.bmp.data(); }
BORVALE_EXPORT(borvale_bmp_size) std::size_t borvaleBmpSize() { return result.bmp.size(); }
BORVALE_EXPORT(borvale_pic_name) const char* borvalePicName() { return result.tiPicName.c_str(); }
BORVALE_EXPORT(borvale_bmp_name) const char* borvaleBmpName() { return result.bmpName.c_str(); }
BORVALE_EXPORT(borvale_message) const char* borvaleMessage() { return result.message.c_str(); }
