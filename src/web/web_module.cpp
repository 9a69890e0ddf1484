// The web page's module: the conversion of a note held in memory, with a small C interface
// that the page's worker calls. It has no files, no console and no exceptions: an allocation
// that fails traps, and the page starts the module again.
#include <algorithm>
#include <array>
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
#include "convert/conversion.h"
#include "names/output_names.h"
#include "output/calculator_model.h"
#include "output/colour_screen.h"
#include "output/deflate.h"
#include "output/png.h"
#include "output/ti_pic.h"
#include "text/scanner.h"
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

// What the page reads after a call, each part the last call's of its kind: a conversion, the
// pictures of a picture or group file, the files of a screen.
struct Session {
  EditedNote note;  // the page's note, kept for its next change
  Conversion conversion;
  std::string warnings;                 // its text's warnings, one after the other
  std::vector<PictureFile> opened;      // the pictures of the last picture or group file read
  std::string openedProblem;            // what is wrong with the last file that was none
  std::size_t openedModel = 0;          // the model of the last file read
  std::size_t openedInk = 0;            // its ink, of kInkColours, on a colour screen
  std::vector<std::uint8_t> screenBmp;  // the last borvale_encode_screen's
  std::vector<std::uint8_t> screenPng;
};

// The one session of the module; the page's calls are its only users.
Session& session() {
  static Session value;
  return value;
}

// The ink a colour screen's file is drawn in: the most frequent colour of its nibbles past its
// signature and header (its pictures hold far more of them than the rest), black for none.
std::size_t inkOfFile(const std::uint8_t* file, std::size_t size) {
  std::array<std::size_t, 16> counts{};
  for (std::size_t at = 74; at + 2 < size; ++at) {
    ++counts[file[at] >> 4];
    ++counts[file[at] & 0xF];
  }
  std::size_t most = kDefaultInk;
  for (std::size_t nibble = 1; nibble < counts.size(); ++nibble) {
    if (counts[nibble] > counts[most]) most = nibble;
  }
  if (counts[most] == 0) most = kDefaultInk;
  for (std::size_t i = 0; i < std::size(kInkColours); ++i) {
    if (kInkColours[i].index == most) return i;
  }
  return 0;
}

const ConvertedPage* pageAt(std::size_t i) {
  const std::vector<ConvertedPage>& pages = session().conversion.pages;
  return i < pages.size() ? &pages[i] : nullptr;
}

// File `which` of page i: 0 the calculator file, 1 the preview; page count() is the group file.
const ConvertedFile* fileAt(std::size_t i, int which) {
  const Conversion& conversion = session().conversion;
  if (i == conversion.pages.size() && conversion.group) return &*conversion.group;
  const ConvertedPage* page = pageAt(i);
  if (page == nullptr) return nullptr;
  return which == 0 ? &page->tiPic : which == 1 ? &page->bmp : nullptr;
}

const PictureFile* openedAt(std::size_t i) {
  const std::vector<PictureFile>& opened = session().opened;
  return i < opened.size() ? &opened[i] : nullptr;
}

// The model (its index in the table) of the picture file `file` of `canvas`: the first of its
// signature and canvas (the TI-83 Plus and the colour screens share a signature).
std::size_t modelOfFile(std::span<const std::uint8_t> file, CanvasSize canvas) {
  const CalculatorModel* bySignature = modelOfSignature(file);
  for (const CalculatorModel& row : kModels) {
    if (row.signature == bySignature->signature && row.canvas == canvas) return &row - kModels;
  }
  return bySignature - kModels;
}

}  // namespace
}  // namespace borvale

using borvale::session;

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
// Model i's picture and group file extensions (".86i", ".86g"), null past the table.
BORVALE_EXPORT(borvale_model_picture_extension)
const char* borvaleModelPictureExtension(std::size_t i) {
  return i < std::size(borvale::kModels) ? borvale::kModels[i].pictureExtension : nullptr;
}
BORVALE_EXPORT(borvale_model_group_extension)
const char* borvaleModelGroupExtension(std::size_t i) {
  return i < std::size(borvale::kModels) ? borvale::kModels[i].groupExtension : nullptr;
}
// 1 when model i's pictures are a colour screen's, else 0.
BORVALE_EXPORT(borvale_model_is_colour) int borvaleModelIsColour(std::size_t i) {
  return i < std::size(borvale::kModels) &&
         borvale::kModels[i].pictureFormat == borvale::PictureFormat::kColour;
}

// The letters of the note's drawing commands, in lower case ("abchltv").
BORVALE_EXPORT(borvale_command_letters) const char* borvaleCommandLetters() {
  return borvale::drawingCommandLetters();
}

// The colours' names as --color gives them: borvale_ink_name(i), for i from 0 while it is not
// null; the colour the screen shows ink i in, 0xRRGGBB.
BORVALE_EXPORT(borvale_ink_name) const char* borvaleInkName(std::size_t i) {
  return i < std::size(borvale::kInkColours) ? borvale::kInkColours[i].name : nullptr;
}
BORVALE_EXPORT(borvale_ink_rgb) std::uint32_t borvaleInkRgb(std::size_t i) {
  return i < std::size(borvale::kInkColours) ? borvale::kInkColours[i].rgb : 0;
}

// Converts the `size` bytes at `text` as the command line converts a text file of those bytes
// for the picture name `name`, with --model for model i of the table, --color for ink `ink` of
// the colours (on a colour screen) and --pages when `pages` is 1. `text` is a borvale_alloc of
// size + 1 bytes, which the conversion takes over and frees: a long note is held once. Returns 0;
// 1 for a name the command line refuses (the usage error: empty, its last component empty, or
// too long); 2 when the command line would write no files for the pages, with its error in
// borvale_refusal; or 3 for no such model, ink, font or scale. The font is kFonts[font], as
// --font names it; the text's warnings are then in borvale_warnings. The scale is --scale's (1 or
// 2), which a colour screen's canvas follows. The note is kept, and the next one interpreted
// from the last state kept before its first change; with a `budget` other than 0 the conversion
// reads at most about that many bytes of it, and returns 4 when that was not enough: the same
// call again goes on from there.
BORVALE_EXPORT(borvale_convert)
int borvaleConvert(char* text, std::size_t size, const char* name, std::size_t model,
                   std::size_t ink, int pages, std::size_t font, int scale, std::size_t budget) {
  using namespace borvale;
  std::unique_ptr<char[]> note(text);
  Conversion& conversion = session().conversion;
  conversion = Conversion{};
  session().warnings.clear();
  if (model >= std::size(kModels) || ink >= std::size(kInkColours) || font >= std::size(kFonts) ||
      !isScale(scale)) {
    return 3;
  }
  // The page always names a font, as --font does: the text's warnings come with it.
  std::optional<Conversion> converted =
      convertEdited(session().note, SourceText::adopt(std::move(note), size), name,
                    {.model = &kModels[model],
                     .ink = kInkColours[ink].index,
                     .pages = pages == 1,
                     .font = kFonts[font].font,
                     .textWarnings = true,
                     .scale = scale},
                    budget == 0 ? SIZE_MAX : budget);
  if (!converted) return 4;
  conversion = std::move(*converted);
  session().warnings.clear();
  for (const std::string& warning : conversion.warnings) session().warnings += warning;
  if (!conversion.refusal) return 0;
  return conversion.refusal->kind == Refusal::Kind::kPictureName ? 1 : 2;
}
// The warnings of the last conversion's text, a line each, as the command line prints them.
BORVALE_EXPORT(borvale_warnings) const char* borvaleWarnings() {
  return session().warnings.c_str();
}

// The fonts, as --font names them: borvale_font_name(i) for i from 0 while it is not null.
BORVALE_EXPORT(borvale_font_name) const char* borvaleFontName(std::size_t i) {
  return i < std::size(borvale::kFonts) ? borvale::kFonts[i].name : nullptr;
}

BORVALE_EXPORT(borvale_refusal) const char* borvaleRefusal() {
  const borvale::Conversion& conversion = session().conversion;
  return conversion.refusal ? conversion.refusal->message.c_str() : "";
}

// The pages of the last conversion (1 for a note of one screen, 0 for one refused): each one's
// picture, its size in pixels (its rows (width + 7) / 8 bytes), its variable-name warning.
BORVALE_EXPORT(borvale_page_count) std::size_t borvalePageCount() {
  return session().conversion.pages.size();
}
BORVALE_EXPORT(borvale_page_pixels) const std::uint8_t* borvalePagePixels(std::size_t i) {
  const borvale::ConvertedPage* page = borvale::pageAt(i);
  return page != nullptr ? page->picture.pixels.data() : nullptr;
}
BORVALE_EXPORT(borvale_page_width) int borvalePageWidth(std::size_t i) {
  const borvale::ConvertedPage* page = borvale::pageAt(i);
  return page != nullptr ? page->picture.width() : 0;
}
BORVALE_EXPORT(borvale_page_height) int borvalePageHeight(std::size_t i) {
  const borvale::ConvertedPage* page = borvale::pageAt(i);
  return page != nullptr ? page->picture.height() : 0;
}
BORVALE_EXPORT(borvale_page_warning) const char* borvalePageWarning(std::size_t i) {
  const borvale::ConvertedPage* page = borvale::pageAt(i);
  return page != nullptr ? page->warning.c_str() : "";
}
BORVALE_EXPORT(borvale_page_png_name) const char* borvalePagePngName(std::size_t i) {
  const borvale::ConvertedPage* page = borvale::pageAt(i);
  return page != nullptr ? page->png.name.c_str() : "";
}

// The files of the last conversion: file `which` (0 the calculator file, 1 the preview) of page
// i, and for i = borvale_page_count() the group file of a note of several pages. Its bytes, their
// size, its name; null, 0 and "" for none.
BORVALE_EXPORT(borvale_file) const std::uint8_t* borvaleFile(std::size_t i, int which) {
  const borvale::ConvertedFile* file = borvale::fileAt(i, which);
  return file != nullptr ? file->bytes.data() : nullptr;
}
BORVALE_EXPORT(borvale_file_size) std::size_t borvaleFileSize(std::size_t i, int which) {
  const borvale::ConvertedFile* file = borvale::fileAt(i, which);
  return file != nullptr ? file->bytes.size() : 0;
}
BORVALE_EXPORT(borvale_file_name) const char* borvaleFileName(std::size_t i, int which) {
  const borvale::ConvertedFile* file = borvale::fileAt(i, which);
  return file != nullptr ? file->name.c_str() : "";
}

// Reads the `size` bytes at `file` as --show FILE reads a picture file. Returns 0 when it is
// one (its picture then opened picture 0), 1 when it is not (what is wrong in
// borvale_opened_problem).
BORVALE_EXPORT(borvale_read_picture)
int borvaleReadPicture(const std::uint8_t* file, std::size_t size) {
  borvale::Session& now = session();
  now.opened.clear();
  now.openedProblem.clear();
  borvale::PictureFile picture;
  if (const char* problem = borvale::readPictureFile(file, size, picture)) {
    now.openedProblem = problem;
    return 1;
  }
  now.openedModel = borvale::modelOfFile({file, size}, picture.picture.size());
  now.openedInk = borvale::inkOfFile(file, size);
  now.opened.push_back(std::move(picture));
  return 0;
}

// Reads the `size` bytes at `file` as --show FILE reads a group file. Returns its number of
// pictures, each then an opened picture; or 0 when it is not one, what is wrong in
// borvale_opened_problem ("entry K: " first when an entry failed).
BORVALE_EXPORT(borvale_read_group)
std::size_t borvaleReadGroup(const std::uint8_t* file, std::size_t size) {
  borvale::Session& now = session();
  now.opened.clear();
  now.openedProblem.clear();
  std::size_t failedEntry = 0;
  if (const char* problem = borvale::readPictureGroup(file, size, now.opened, failedEntry)) {
    now.opened.clear();
    now.openedProblem = problem;
    if (failedEntry != 0) {
      now.openedProblem = "entry " + borvale::decimalOf(failedEntry) + ": " + now.openedProblem;
    }
    return 0;
  }
  if (now.opened.empty()) return 0;
  now.openedModel = borvale::modelOfFile({file, size}, now.opened.front().picture.size());
  now.openedInk = borvale::inkOfFile(file, size);
  return now.opened.size();
}

// The pictures of the last file read: picture i's pixels, size and variable; the file's model
// (its index in the table); what was wrong with it.
BORVALE_EXPORT(borvale_opened_pixels) const std::uint8_t* borvaleOpenedPixels(std::size_t i) {
  const borvale::PictureFile* picture = borvale::openedAt(i);
  return picture != nullptr ? picture->picture.pixels.data() : nullptr;
}
BORVALE_EXPORT(borvale_opened_width) int borvaleOpenedWidth(std::size_t i) {
  const borvale::PictureFile* picture = borvale::openedAt(i);
  return picture != nullptr ? picture->picture.width() : 0;
}
BORVALE_EXPORT(borvale_opened_height) int borvaleOpenedHeight(std::size_t i) {
  const borvale::PictureFile* picture = borvale::openedAt(i);
  return picture != nullptr ? picture->picture.height() : 0;
}
BORVALE_EXPORT(borvale_opened_variable) const char* borvaleOpenedVariable(std::size_t i) {
  const borvale::PictureFile* picture = borvale::openedAt(i);
  return picture != nullptr ? picture->variable : "";
}
BORVALE_EXPORT(borvale_opened_model) std::size_t borvaleOpenedModel() {
  return session().openedModel;
}
// The CRC-32 of the `size` bytes at `bytes`, as a zip's entries take it (that of PNG chunks).
BORVALE_EXPORT(borvale_crc32)
std::uint32_t borvaleCrc32(const std::uint8_t* bytes, std::size_t size) {
  return borvale::crc32Of({bytes, size});
}
// The ink of the last colour screen's file read, its place in the inks (borvale_ink_name).
BORVALE_EXPORT(borvale_opened_ink) std::size_t borvaleOpenedInk() { return session().openedInk; }
BORVALE_EXPORT(borvale_opened_problem) const char* borvaleOpenedProblem() {
  return session().openedProblem.c_str();
}

// The preview and the screen (--png) of the picture whose pixels are at `pixels` (model i's
// canvas at `scale`, as borvale_page_pixels gives them), in ink `ink` on a colour screen:
// borvale_screen_bmp and borvale_screen_png then give them. Returns 0, or 1 for no such model,
// ink or scale.
BORVALE_EXPORT(borvale_encode_screen)
int borvaleEncodeScreen(const std::uint8_t* pixels, std::size_t model, std::size_t ink, int scale) {
  using namespace borvale;
  if (model >= std::size(kModels) || ink >= std::size(kInkColours) || !isScale(scale)) {
    return 1;
  }
  const CalculatorModel& row = *atScale(&kModels[model], scale);
  MonoMap picture(row.canvas);
  std::copy_n(pixels, picture.pixels.size(), picture.pixels.begin());
  session().screenBmp = encodePreview(picture, row, kInkColours[ink].index);
  session().screenPng = encodeScreenPng(picture, row, kInkColours[ink].index);
  return 0;
}
BORVALE_EXPORT(borvale_screen_bmp) const std::uint8_t* borvaleScreenBmp() {
  return session().screenBmp.data();
}
BORVALE_EXPORT(borvale_screen_bmp_size) std::size_t borvaleScreenBmpSize() {
  return session().screenBmp.size();
}
BORVALE_EXPORT(borvale_screen_png) const std::uint8_t* borvaleScreenPng() {
  return session().screenPng.data();
}
BORVALE_EXPORT(borvale_screen_png_size) std::size_t borvaleScreenPngSize() {
  return session().screenPng.size();
}
