#include "convert/conversion.h"

#include <utility>

#include "names/output_names.h"
#include "output/colour_screen.h"
#include "output/png.h"
#include "output/ti_pic.h"
#include "text/note.h"

namespace borvale {

namespace {

ConvertedFile calculatorFile(std::string name, std::vector<std::uint8_t> bytes) {
  const std::uint16_t checksum = storedChecksum(bytes);
  return {.name = std::move(name), .bytes = std::move(bytes), .checksum = checksum};
}

// Picture `picture` under `names`, with its files.
ConvertedPage pageOf(MonoMap picture, const PictureNames& names, const ConvertOptions& options) {
  const CalculatorModel& model = *options.model;
  ConvertedPage page{
      .picture = std::move(picture), .variable = names.variable, .warning = names.warning};
  page.tiPic = calculatorFile(
      names.tiPic, encodeTiPic(page.picture, names.variable.c_str(), model, options.ink));
  page.bmp = {.name = names.bmp, .bytes = encodePreview(page.picture, model, options.ink)};
  page.png.name = names.png;
  if (options.png) page.png.bytes = encodeScreenPng(page.picture, model, options.ink);
  return page;
}

// `text` as a message shows it: printable ASCII, every other byte as \xNN; cut after 40 bytes.
std::string shownText(const std::string& text) {
  constexpr std::size_t kMost = 40;
  std::string shown = printableName(text.substr(0, kMost).c_str());
  if (text.size() > kMost) shown += "...";
  return shown;
}

std::string placeText(const TextPlace& place) {
  std::string text = "line ";
  text += decimalOf(static_cast<std::size_t>(place.line));
  text += ", column ";
  text += decimalOf(static_cast<std::size_t>(place.column));
  return text;
}

std::string hexOf(char32_t code, int digits) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) hex += kHex[(code >> shift) & 0xF];
  return hex;
}

// The warnings of a note's text, as the command line prints them.
std::vector<std::string> warningsOf(const NoteWarnings& note, Font font) {
  std::vector<std::string> warnings;
  if (note.swallowed > 0) {
    std::string where = "line ";
    where += decimalOf(static_cast<std::size_t>(note.firstSwallowed.line));
    std::string what = "'";
    what += shownText(note.firstSwallowedText);
    what += "'";
    std::string line = "Warning: ";
    if (note.swallowed == 1) {
      line += where;
      line += ": ";
      line += what;
      line += " is no command, so its text is not drawn";
    } else {
      line += decimalOf(static_cast<std::size_t>(note.swallowed));
      line += " colons start no command, so their text is not drawn; the first is on ";
      line += where;
      line += ": ";
      line += what;
    }
    if (font == Font::kTiny) line += " (--font clear draws a colon written \\:)";
    line += "\n";
    warnings.push_back(std::move(line));
  }
  if (note.missingGlyphs > 0) {
    std::string line = "Warning: ";
    line += decimalOf(static_cast<std::size_t>(note.missingGlyphs));
    line += note.missingGlyphs == 1 ? " character has no glyph in the clear font; it is "
                                    : " characters have no glyph in the clear font; the first is ";
    if (note.firstMissingBroken) {
      line += "a byte of broken UTF-8, 0x";
      line += hexOf(note.firstMissingCode, 2);
      line += ",";
    } else {
      line += "U+";
      line += hexOf(note.firstMissingCode, note.firstMissingCode > 0xFFFF ? 6 : 4);
    }
    line += " on ";
    line += placeText(note.firstMissing);
    line += "\n";
    warnings.push_back(std::move(line));
  }
  return warnings;
}

}  // namespace

namespace {

// The note's layout for `options`, at their scale. The pages are counted as far as the names
// go, whatever the model's group file holds, so that a note a few pages too long hears how many
// it needs.
NoteLayout layoutOf(const ConvertOptions& options) {
  return {.paging = options.pages,
          .mostPages = kMostPageNames,
          .canvas = options.model->canvas,
          .font = options.font};
}

// The files of the note's `pictures` under `names`, or the refusal.
Conversion filesOf(NotePages pictures, const OutputNames& names, const ConvertOptions& options) {
  Conversion conversion;
  if (options.textWarnings) conversion.warnings = warningsOf(pictures.warnings, options.font);
  const std::size_t count = pictures.pages.size();
  if (count == 1) {
    conversion.pages.push_back(pageOf(std::move(pictures.pages.front()), names.single(), options));
    return conversion;
  }
  if (std::string problem = names.pagesProblem(count, pictures.overflowed); !problem.empty()) {
    conversion.refusal = Refusal{.kind = Refusal::Kind::kPages, .message = std::move(problem)};
    return conversion;
  }
  std::vector<const char*> variables;
  conversion.pages.reserve(count);  // the variables' names stay where they are
  for (std::size_t k = 1; k <= count; ++k) {
    conversion.pages.push_back(pageOf(
        pictures.pages[k - 1], names.page(static_cast<int>(k), static_cast<int>(count)), options));
    variables.push_back(conversion.pages.back().variable.c_str());
  }
  conversion.group = calculatorFile(
      names.group(), encodeTiGroup(pictures.pages, variables, *options.model, options.ink));
  // A TI-89/92 group has no checksum of its own: each picture's section has its own, the one
  // its page's file has.
  if (options.model->format == LinkFormat::k68k) {
    conversion.group->checksum.reset();
    for (const ConvertedPage& page : conversion.pages) {
      conversion.group->pictureChecksums.push_back(*page.tiPic.checksum);
    }
  }
  return conversion;
}

Conversion refusedName() {
  Conversion conversion;
  conversion.refusal = Refusal{.kind = Refusal::Kind::kPictureName, .message = ""};
  return conversion;
}

}  // namespace

Conversion convert(SourceText note, const char* pictureName, const ConvertOptions& asked) {
  // The model's row at the scale asked for: its canvas is the one the note is drawn on.
  ConvertOptions options = asked;
  options.model = atScale(asked.model, asked.scale);
  const std::optional<OutputNames> names = OutputNames::of(pictureName, *options.model);
  if (!names) return refusedName();
  NotePages pictures = interpretNote(note.getText(), layoutOf(options));
  note = SourceText{};  // the pictures are all that the rest of the conversion needs
  return filesOf(std::move(pictures), *names, options);
}

std::optional<Conversion> convertEdited(EditedNote& edited, SourceText note,
                                        const char* pictureName, const ConvertOptions& asked,
                                        std::size_t budget) {
  ConvertOptions options = asked;
  options.model = atScale(asked.model, asked.scale);
  const std::optional<OutputNames> names = OutputNames::of(pictureName, *options.model);
  if (!names) return refusedName();
  std::optional<NotePages> pictures = edited.interpret(std::move(note), layoutOf(options), budget);
  if (!pictures) return std::nullopt;
  return filesOf(std::move(*pictures), *names, options);
}

}  // namespace borvale
