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
  ConvertedPage page{.picture = std::move(picture),
                     .variable = names.variable,
                     .warning = names.warning};
  page.tiPic = calculatorFile(names.tiPic,
                              encodeTiPic(page.picture, names.variable.c_str(), model, options.ink));
  page.bmp = {.name = names.bmp, .bytes = encodePreview(page.picture, model, options.ink)};
  page.png.name = names.png;
  if (options.png) page.png.bytes = encodeScreenPng(page.picture, model, options.ink);
  return page;
}

}  // namespace

Conversion convert(SourceText note, const char* pictureName, const ConvertOptions& options) {
  Conversion conversion;
  const std::optional<OutputNames> names = OutputNames::of(pictureName, *options.model);
  if (!names) {
    conversion.refusal = Refusal{.kind = Refusal::Kind::kPictureName, .message = ""};
    return conversion;
  }
  // The pages are counted as far as the names go, whatever the model's group file holds, so that
  // a note a few pages too long hears how many it needs.
  NotePages pictures = interpretNote(
      note.getText(),
      {.paging = options.pages, .mostPages = kMostPageNames, .canvas = options.model->canvas});
  note = SourceText{};  // the pictures are all that the rest of the conversion needs

  const std::size_t count = pictures.pages.size();
  if (count == 1) {
    conversion.pages.push_back(pageOf(std::move(pictures.pages.front()), names->single(), options));
    return conversion;
  }
  if (std::string problem = names->pagesProblem(count, pictures.overflowed); !problem.empty()) {
    conversion.refusal = Refusal{.kind = Refusal::Kind::kPages, .message = std::move(problem)};
    return conversion;
  }
  std::vector<const char*> variables;
  conversion.pages.reserve(count);  // the variables' names stay where they are
  for (std::size_t k = 1; k <= count; ++k) {
    conversion.pages.push_back(pageOf(pictures.pages[k - 1],
                                      names->page(static_cast<int>(k), static_cast<int>(count)),
                                      options));
    variables.push_back(conversion.pages.back().variable.c_str());
  }
  conversion.group = calculatorFile(
      names->group(), encodeTiGroup(pictures.pages, variables, *options.model, options.ink));
  return conversion;
}

}  // namespace borvale
