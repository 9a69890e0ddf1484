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
#include "output/calculator_model.h"
#include "output/colour_screen.h"
#include "output/png.h"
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

// A picture and its files, as a conversion writes them.
struct Page {
  MonoMap picture;
  std::vector<std::uint8_t> tiPic;
  std::vector<std::uint8_t> bmp;
  std::string tiPicName;
  std::string bmpName;
  std::string pngName;
  std::string variable;
  std::string message;  // the variable-name warning, or what is wrong with a picture file
};

// What the page reads after a call: the last conversion's or the last picture file's.
struct Result {
  Page page;                        // the one borvale_select_page chose
  std::vector<Page> pages;          // of the last conversion: more than one with --pages
  std::vector<std::uint8_t> group;  // their group file
  std::string groupName;
  std::vector<PictureFile> groupFile;  // the pictures of the last group file read
  std::vector<std::uint8_t> png;       // the last borvale_encode_screen's
  std::size_t fileModel = 0;           // of the last file read
};
Result result;
const CalculatorModel* model = &kDefaultModel;  // the calculator the conversions are for
std::uint8_t ink = kDefaultInk;                 // of the colour screens' pictures
bool paging = false;                            // --pages

// Page `picture` of the note under `names`, its files written.
Page pageOf(MonoMap picture, const PictureNames& names) {
  Page page{.picture = std::move(picture)};
  page.tiPic = encodeTiPic(page.picture, names.variable.c_str(), *model, ink);
  page.bmp = encodePreview(page.picture, *model, ink);
  page.tiPicName = names.tiPic;
  page.bmpName = names.bmp;
  page.pngName = names.png;
  page.variable = names.variable;
  page.message = names.warning;
  return page;
}

// The pages of `note` under `names` with their group file, as borvale --pages writes them; or
// the command line's error when it writes none.
std::string writePages(const NotePages& note, const OutputNames& names) {
  if (std::string problem = names.pagesProblem(note.pages.size(), note.overflowed);
      !problem.empty()) {
    return problem;
  }
  const int pages = static_cast<int>(note.pages.size());
  for (int k = 1; k <= pages; ++k)
    result.pages.push_back(pageOf(note.pages[k - 1], names.page(k, pages)));
  std::vector<const char*> variables;
  for (const Page& page : result.pages) variables.push_back(page.variable.c_str());
  result.group = encodeTiGroup(note.pages, variables, *model, ink);
  result.groupName = names.group();
  return "";
}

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

// Makes the conversions that follow lay a note out on pages (on = 1), as --pages does, or on one
// screen (on = 0, at the start).
BORVALE_EXPORT(borvale_set_pages) void borvaleSetPages(int on) { borvale::paging = on != 0; }

// The size of the last picture, in pixels; its rows in borvale_pixels are (width + 7) / 8 bytes.
BORVALE_EXPORT(borvale_width) int borvaleWidth() { return result.page.picture.width(); }
BORVALE_EXPORT(borvale_height) int borvaleHeight() { return result.page.picture.height(); }

// Converts the `size` bytes at `text` as the command line converts a text file of those bytes
// for the picture name `name` and the model and layout set last. `text` is a borvale_alloc of
// size + 1 bytes, which the conversion takes over and frees: a long note is held once. Returns 0,
// with the first page chosen; 1 for a name the command line refuses (the usage error: empty, its
// last component empty, or too long); or 2 when the command line would write no files for the
// pages, with its error in borvale_message.
BORVALE_EXPORT(borvale_convert)
int borvaleConvert(char* text, std::size_t size, const char* name) {
  using namespace borvale;
  std::unique_ptr<char[]> note(text);
  result.page = Page{.picture = MonoMap(model->canvas)};
  result.pages.clear();
  result.group.clear();
  result.groupName.clear();
  const std::optional<OutputNames> names = OutputNames::of(name, *model);
  if (!names) return 1;
  const SourceText source = SourceText::adopt(std::move(note), size);
  NotePages pages = interpretNote(
      source.getText(), {.paging = paging, .mostPages = kMostPageNames, .canvas = model->canvas});
  if (pages.pages.size() == 1) {
    result.pages.push_back(pageOf(std::move(pages.pages.front()), names->single()));
  } else if (std::string problem = writePages(pages, *names); !problem.empty()) {
    result.page.message = std::move(problem);
    return 2;
  }
  result.page = result.pages.front();
  return 0;
}

// The pages of the last conversion (1 for a note of one screen), and the choice of page i
// (from 0) as the one that borvale_pixels, borvale_pic and the names give. Returns 0, or 1 for
// no such page.
BORVALE_EXPORT(borvale_page_count) std::size_t borvalePageCount() { return result.pages.size(); }
BORVALE_EXPORT(borvale_select_page) int borvaleSelectPage(std::size_t i) {
  if (i >= result.pages.size()) return 1;
  result.page = result.pages[i];
  return 0;
}

// The group file of the last conversion's pages, and its name; empty for a note of one screen.
BORVALE_EXPORT(borvale_group) const std::uint8_t* borvaleGroup() { return result.group.data(); }
BORVALE_EXPORT(borvale_group_size) std::size_t borvaleGroupSize() { return result.group.size(); }
BORVALE_EXPORT(borvale_group_name) const char* borvaleGroupName() {
  return result.groupName.c_str();
}

namespace borvale {
namespace {
// The model of the picture file `file` of `canvas`: the first of its signature and canvas (the
// TI-83 Plus and the colour screens share a signature).
std::size_t modelOfFile(std::span<const std::uint8_t> file, CanvasSize canvas) {
  const CalculatorModel* bySignature = modelOfSignature(file);
  for (const CalculatorModel& row : kModels) {
    if (row.signature == bySignature->signature && row.canvas == canvas) return &row - kModels;
  }
  return bySignature - kModels;
}
}  // namespace
}  // namespace borvale

// The model (its index in the table) of the last picture or group file read.
BORVALE_EXPORT(borvale_file_model) std::size_t borvaleFileModel() { return result.fileModel; }

// Reads the `size` bytes at `file` as --show FILE reads a picture file. Returns 0 when it is
// one (its picture then in borvale_pixels), 1 when it is not (what is wrong in borvale_message).
BORVALE_EXPORT(borvale_read_picture)
int borvaleReadPicture(const std::uint8_t* file, std::size_t size) {
  result.page.message.clear();
  borvale::PictureFile picture;
  if (const char* problem = borvale::readPictureFile(file, size, picture)) {
    result.page.message = problem;
    return 1;
  }
  result.page.picture = picture.picture;
  result.page.message = picture.variable;
  result.fileModel = borvale::modelOfFile({file, size}, picture.picture.size());
  return 0;
}

// Reads the `size` bytes at `file` as --show FILE reads a group file. Returns its number of
// pictures, each then borvale_group_picture's; or 0 when it is not one, what is wrong in
// borvale_message ("entry K: " first when an entry failed).
BORVALE_EXPORT(borvale_read_group)
std::size_t borvaleReadGroup(const std::uint8_t* file, std::size_t size) {
  result.page.message.clear();
  std::size_t failedEntry = 0;
  if (const char* problem = borvale::readPictureGroup(file, size, result.groupFile, failedEntry)) {
    result.page.message = problem;
    if (failedEntry != 0) {
      result.page.message = "entry " + borvale::decimalOf(failedEntry) + ": " + result.page.message;
    }
    return 0;
  }
  if (result.groupFile.empty()) return 0;
  result.fileModel = borvale::modelOfFile({file, size}, result.groupFile.front().picture.size());
  return result.groupFile.size();
}

// Makes picture i of the last group read the result: its pixels, its variable in borvale_message.
BORVALE_EXPORT(borvale_group_picture) int borvaleGroupPicture(std::size_t i) {
  if (i >= result.groupFile.size()) return 1;
  result.page.picture = result.groupFile[i].picture;
  result.page.message = result.groupFile[i].variable;
  return 0;
}

// The preview and the screen (--png) of the picture whose pixels are at `pixels` (the model's
// canvas, as borvale_pixels gives them), for the model and ink set last: borvale_bmp and
// borvale_png then give them.
BORVALE_EXPORT(borvale_encode_screen) void borvaleEncodeScreen(const std::uint8_t* pixels) {
  borvale::MonoMap picture(model->canvas);
  std::copy_n(pixels, picture.pixels.size(), picture.pixels.begin());
  result.page.bmp = borvale::encodePreview(picture, *model, ink);
  result.png = borvale::encodeScreenPng(picture, *model, ink);
}
BORVALE_EXPORT(borvale_png) const std::uint8_t* borvalePng() { return result.png.data(); }
BORVALE_EXPORT(borvale_png_size) std::size_t borvalePngSize() { return result.png.size(); }

BORVALE_EXPORT(borvale_pixels) const std::uint8_t* borvalePixels() {
  return result.page.picture.pixels.data();
}
BORVALE_EXPORT(borvale_pic) const std::uint8_t* borvalePic() { return result.page.tiPic.data(); }
BORVALE_EXPORT(borvale_pic_size) std::size_t borvalePicSize() { return result.page.tiPic.size(); }
BORVALE_EXPORT(borvale_bmp) const std::uint8_t* borvaleBmp() { return result.page.bmp.data(); }
BORVALE_EXPORT(borvale_bmp_size) std::size_t borvaleBmpSize() { return result.page.bmp.size(); }
BORVALE_EXPORT(borvale_pic_name) const char* borvalePicName() {
  return result.page.tiPicName.c_str();
}
BORVALE_EXPORT(borvale_bmp_name) const char* borvaleBmpName() {
  return result.page.bmpName.c_str();
}
BORVALE_EXPORT(borvale_png_name) const char* borvalePngName() {
  return result.page.pngName.c_str();
}
BORVALE_EXPORT(borvale_message) const char* borvaleMessage() { return result.page.message.c_str(); }
