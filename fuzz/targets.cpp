#include "targets.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "canvas/mono_map.h"
#include "draw/drawing.h"
#include "draw/line_engine.h"
#include "names/output_names.h"
#include "output/bmp.h"
#include "output/deflate.h"
#include "output/half_blocks.h"
#include "output/ti_pic.h"
#include "pixels.h"
#include "text/clear_text.h"
#include "text/draw_char.h"
#include "text/note.h"
#include "text/scanner.h"
#include "text/source_text.h"

namespace borvale::fuzz {
namespace {

// Reads the input front to back; past its end every byte is 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return size_ == 0; }
  std::uint8_t byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  std::int32_t int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | byte();
    return static_cast<std::int32_t>(value);
  }
  // A coordinate: small, middling, anything, or near one end of 32 bits.
  std::int64_t coordinate() {
    switch (byte() % 4) {
      case 0:
        return static_cast<std::int8_t>(byte());
      case 1:
        return static_cast<std::int16_t>(byte() << 8 | byte());
      case 2:
        return int32();
      default: {
        const std::int64_t offset = byte() << 8 | byte();
        return byte() % 2 == 0 ? INT32_MAX - offset : INT32_MIN + offset;
      }
    }
  }
  // A length of a line: up to 2^17 steps, enough for several stretches drawn whole (2^14 steps
  // or more), few enough for the plain loop to keep up.
  std::int64_t length() { return (byte() << 16 | byte() << 8 | byte()) % (kLongest + 1); }
  static constexpr std::int64_t kLongest = std::int64_t{1} << 17;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

std::int32_t clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

bool same(const MonoMap& a, const MonoMap& b) { return a == b; }

// The length of `data` up to and with its `colons`th colon; all of it when it has fewer.
std::size_t throughColon(const std::uint8_t* data, std::size_t size, int colons) {
  const std::uint8_t* after = data;
  for (int i = 0; i < colons; ++i) {
    const void* colon = std::memchr(after, ':', static_cast<std::size_t>(data + size - after));
    if (colon == nullptr) return size;
    after = static_cast<const std::uint8_t*>(colon) + 1;
  }
  return static_cast<std::size_t>(after - data);
}

}  // namespace

const char* convertInMemory(const std::uint8_t* data, std::size_t size) {
  // A command costs up to about a millisecond here, and a colon opens each: the input is cut
  // after its 8th colon, so that no input runs more than 8 commands (4 when each ends at a
  // colon, not at a line's end).
  size = throughColon(data, size, 8);
  // The input's last byte, which is text as well, chooses the run: its bit 0 --pages, its next
  // bits a row of the model table, its bit 6 the whole screen of a colour one (--scale 1), its
  // top bit the clear font (which reads the text as UTF-8).
  const std::uint8_t choice = size > 0 ? data[size - 1] : 0;
  const bool paging = (choice & 1) != 0;
  const int scale = (choice & 0x40) != 0 ? 1 : kDefaultScale;
  const CalculatorModel& model = *atScale(&kModels[(choice >> 1) % std::size(kModels)], scale);
  const std::span<const CalculatorModel> models = modelsAtScale(scale);
  const Font font = (choice & 0x80) != 0 ? Font::kClear : Font::kTiny;
  const std::size_t most = mostPagesOf(model);
  const SourceText source = SourceText::fromBytes(reinterpret_cast<const char*>(data), size);
  const NoteLayout layout{
      .paging = paging, .mostPages = kMostPageNames, .canvas = model.canvas, .font = font};
  const NotePages note = interpretNote(source.getText(), layout);
  // The same note as an editor gives it: first its bytes up to a place its first byte chooses,
  // then all of it, read a kept state at a time from the last one before the change.
  {
    const char* const bytes = reinterpret_cast<const char*>(data);
    const std::size_t typed = size > 0 ? size * data[0] / 256 : 0;
    EditedNote edited;
    edited.interpret(SourceText::fromBytes(bytes, typed), layout);
    std::optional<NotePages> again;
    for (std::size_t calls = 0; !again && calls <= size / EditedNote::kSpacing + 1; ++calls) {
      again = edited.interpret(SourceText::fromBytes(bytes, size), layout, 1);
    }
    if (!again || again->pages != note.pages || again->overflowed != note.overflowed ||
        again->warnings != note.warnings) {
      return "an edited note is not the note interpreted whole";
    }
  }
  const NoteWarnings& warnings = note.warnings;
  if ((warnings.swallowed > 0) != (warnings.firstSwallowed.line > 0) ||
      (warnings.missingGlyphs > 0) != (warnings.firstMissing.line > 0) ||
      (font == Font::kTiny && warnings.missingGlyphs != 0)) {
    return "the text's warnings have no place, or the tiny font misses a glyph";
  }
  if (note.pages.empty() || (!paging && note.pages.size() != 1)) return "a run without its page";
  if (note.pages.size() > static_cast<std::size_t>(kMostPageNames) + 2)
    return "more pages than the limit keeps";
  // The last page's own files; the group file below holds every page.
  const MonoMap& last = note.pages.back();
  if (last.size() != model.canvas) return "a page is not the model's canvas";
  const std::vector<std::uint8_t> file = encodeTiPic(last, "fuzz0", model);
  if (file.size() != picFileSizeOf(model)) return "a calculator file is not the size of its layout";
  PictureFile read;
  if (readPictureFile(file.data(), file.size(), read, models) != nullptr ||
      read.picture.pixels != last.pixels) {
    return "a calculator file does not read back as its page";
  }
  const std::size_t preview = kBmpHeaderSize + bmpImageSize(last.width(), last.height(), 4);
  if (encodeBmp(last, last.width(), last.height(), 4).size() != preview) {
    return "a preview is not the size of its header";
  }
  if (note.pages.size() > 1 && note.pages.size() <= most && !note.overflowed) {
    const std::vector<const char*> names(note.pages.size(), "page");
    const std::vector<std::uint8_t> group = encodeTiGroup(note.pages, names, model);
    std::vector<PictureFile> pictures;
    std::size_t failedEntry = 0;
    if (group.size() != groupFileSizeOf(model, note.pages.size()) ||
        readPictureGroup(group.data(), group.size(), pictures, failedEntry, models) != nullptr ||
        pictures.size() != note.pages.size()) {
      return "a group file does not read back as its pages";
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      if (pictures[i].picture.pixels != note.pages[i].pixels) {
        return "a group file does not read back as its pages";
      }
    }
  }
  return nullptr;
}

namespace {

// The operations of the input on a canvas of `size`, each by its fast path and its plain form.
const char* compareOn(const std::uint8_t* data, std::size_t size, CanvasSize canvas) {
  Input in(data, size);
  MonoMap fast(canvas);
  MonoMap plain(canvas);
  for (int op = 0; op < 8 && !in.empty(); ++op) {
    const std::int64_t x1 = in.coordinate();
    const std::int64_t y1 = in.coordinate();
    const int kind = in.byte() % 7;
    switch (kind) {
      case 0: {  // level, upright or diagonal
        constexpr int kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                           {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        const int* d = kDirections[in.byte() % 8];
        // Short enough to end within 32 bits, so that the line stays level, upright or diagonal.
        std::int64_t length = in.length();
        for (const auto& [from, step] : {std::pair{x1, d[0]}, std::pair{y1, d[1]}}) {
          if (step != 0) length = std::min(length, step > 0 ? INT32_MAX - from : from - INT32_MIN);
        }
        const std::int32_t x2 = clamped(x1 + d[0] * length);
        const std::int32_t y2 = clamped(y1 + d[1] * length);
        line(fast, clamped(x1), clamped(y1), x2, y2);
        testing_support::plainLine(plain, clamped(x1), clamped(y1), x2, y2);
        if (!same(fast, plain)) return "an exact line differs from the plain loop";
        break;
      }
      case 1:    // any line, a long side of a power of two (a tie slope) among them
      case 2: {  // a nearly level or upright one
        const bool nearlyLevel = kind == 2;
        const std::uint8_t shape = in.byte();
        std::int64_t major = (shape % 4 == 0 ? std::int64_t{1} << (in.byte() % 18) : in.length()) *
                             (shape & 0x10 ? 1 : -1);
        std::int64_t minor = nearlyLevel ? static_cast<std::int8_t>(in.byte()) % 4
                                         : in.length() * (shape & 0x20 ? 1 : -1);
        if (std::llabs(minor) > std::llabs(major)) std::swap(major, minor);
        const bool xMajor = in.byte() % 2 == 0;
        const std::int32_t x2 = clamped(x1 + (xMajor ? major : minor));
        const std::int32_t y2 = clamped(y1 + (xMajor ? minor : major));
        line(fast, clamped(x1), clamped(y1), x2, y2);
        testing_support::plainLine(plain, clamped(x1), clamped(y1), x2, y2);
        if (!same(fast, plain)) return "a stepped line differs from the plain loop";
        break;
      }
      case 3: {  // a run of text from a cursor anywhere, negative ones included
        std::string text(in.byte() % 96, ' ');
        for (char& c : text) {
          c = static_cast<char>(in.byte());
          if (c == ':' || c == '\0') c = 'a';  // either would end the run
        }
        fast.moveTo(clamped(x1 % 300), clamped(y1 % 100));
        plain.moveTo(clamped(x1 % 300), clamped(y1 % 100));
        Scanner().scanText(fast, text.c_str());
        for (const char c : text) drawChar(plain, c);
        if (!same(fast, plain)) return "a text run differs from drawChar byte by byte";
        break;
      }
      case 4: {  // at the borders of the stretches drawn whole, 64-bit coordinates
        // A slope near k Q / (P d), whose chains span about a period; a minor sum starting near
        // +-2^e; a major sum from below zero, so that the line crosses it.
        const bool xMajor = in.byte() % 2 == 0;
        const std::int64_t period = xMajor ? canvas.width : canvas.height;
        const std::int64_t minorPeriod = xMajor ? canvas.height : canvas.width;
        const std::int64_t steps = std::max<std::int64_t>(in.length(), 1);
        const std::int64_t d = in.byte() % minorPeriod + 1;
        const std::int64_t k = static_cast<std::int8_t>(in.byte()) % (d + 1);
        const std::int64_t minor = std::clamp<std::int64_t>(
            k * minorPeriod * steps / (period * d) + static_cast<std::int8_t>(in.byte()) % 4,
            -steps, steps);
        const std::int64_t edge = std::int64_t{1} << (in.byte() % 40);
        const std::int64_t minorStart =
            (in.byte() % 2 == 0 ? 1 : -1) *
            (edge - static_cast<std::int16_t>(in.byte() << 8 | in.byte()));
        const std::int64_t majorStart = -(in.length() % (steps + 1));
        const std::int64_t majorEnd = majorStart + (in.byte() % 2 == 0 ? steps : -steps);
        const Pixel from = xMajor ? Pixel{majorStart, minorStart} : Pixel{minorStart, majorStart};
        const Pixel to =
            xMajor ? Pixel{majorEnd, minorStart + minor} : Pixel{minorStart + minor, majorEnd};
        drawLine(fast, from, to);
        testing_support::plainLine(plain, from.x, from.y, to.x, to.y);
        if (!same(fast, plain)) return "a line at a stretch's border differs from the plain loop";
        break;
      }
      case 5: {  // clear text: words, spaces, tabs and line ends, symbols, missing glyphs
        // No backslash: the plain form knows no escapes, which the tests take apart.
        constexpr char32_t kPieces[] =
            U"aeiou tnrsl  \t\nmwMW0O1lI|.,;'\"()[]{}αωΣ√≤→²₂éÜ€\u2603\U0001F600";
        std::u32string text(in.byte() % 200, U' ');
        for (char32_t& c : text) c = kPieces[in.byte() % (std::size(kPieces) - 1)];
        MonoMap clear(canvas);
        MissingGlyphs missing;
        const std::string bytes = testing_support::utf8Of(text);
        if (*drawClearRun(clear, bytes.c_str(), missing) != '\0') return "clear text stops early";
        const MonoMap oracle = testing_support::plainClearText(text, canvas);
        if (!same(clear, oracle)) return "clear text differs from its plain form";
        break;
      }
      default: {  // canvas bytes: a full canvas, or one full but for a pixel near its end, among
                  // them
        const std::uint8_t fill = in.byte();
        testing_support::fillCanvas(fast, fill);
        testing_support::fillCanvas(plain, fill);
        const std::uint8_t hole = in.byte();
        if (hole < 64) {
          const auto at = fast.pixels.size() - 1 - hole % 8;
          fast.pixels[at] &= static_cast<std::uint8_t>(~(1u << (hole / 8)));
          plain.pixels[at] = fast.pixels[at];
        }
        break;
      }
    }
  }
  const std::vector<std::uint8_t> bmp = encodeBmp(fast, fast.width(), fast.height(), 4);
  if (!std::equal(bmp.begin() + kBmpHeaderSize, bmp.end(),
                  testing_support::plainBmpPixels(fast).begin())) {
    return "the preview's byte table differs from reading the canvas pixel by pixel";
  }
  return nullptr;
}

}  // namespace

// Every input runs on the default canvas, and again on one of the other calculators' or on the
// largest (the colour screens' whole screen), chosen by its size.
const char* compareFastPaths(const std::uint8_t* data, std::size_t size) {
  if (const char* failure = compareOn(data, size, kDefaultCanvas)) return failure;
  const std::size_t others = std::size(kSteppedCanvases);  // the default's place for the largest
  const std::size_t pick = 1 + size % others;
  return compareOn(data, size, pick == others ? kLargestCanvas : kSteppedCanvases[pick]);
}

const char* readPicture(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that the sanitizer sees any read past the input.
  const std::vector<std::uint8_t> file(data, data + size);
  PictureFile picture;
  if (readPictureFile(file.data(), file.size(), picture) == nullptr) {
    if (std::strlen(picture.variable) > 8) return "a variable name longer than 8 characters";
    if (halfBlocks(picture.picture).empty()) return "an accepted picture does not render";
  }
  std::vector<PictureFile> pictures;
  std::size_t failedEntry = 0;
  if (readPictureGroup(file.data(), file.size(), pictures, failedEntry) == nullptr) {
    if (failedEntry != 0) return "an accepted group file names a failed entry";
    if (pictures.empty()) return "an accepted group file holds no picture";
    for (const PictureFile& each : pictures) {
      if (std::strlen(each.variable) > 8) return "a variable name longer than 8 characters";
    }
  }
  return nullptr;
}

const char* deflateRoundTrip(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return nullptr;
  const int copies = 1 + data[0] % 64;
  const std::span<const std::uint8_t> unit(data + 1, size - 1);
  std::vector<std::uint8_t> bytes;
  for (int copy = 0; copy < copies && bytes.size() + unit.size() <= 70000; ++copy) {
    bytes.insert(bytes.end(), unit.begin(), unit.end());
    if (!unit.empty()) bytes[bytes.size() - unit.size() + copy % unit.size()] ^= 1;
  }
  const std::vector<std::uint8_t> stream = zlibStream(bytes);
  std::vector<std::uint8_t> back(bytes.size() + 1);
  uLongf got = static_cast<uLongf>(back.size());
  if (uncompress(back.data(), &got, stream.data(), static_cast<uLong>(stream.size())) != Z_OK ||
      got != bytes.size() || !std::equal(bytes.begin(), bytes.end(), back.begin())) {
    return "zlib does not read the stream back as its data";
  }
  if (crc32Of(bytes) != crc32(0, bytes.data(), static_cast<uInt>(bytes.size()))) {
    return "the CRC-32 is not zlib's";
  }
  return nullptr;
}

}  // namespace borvale::fuzz
