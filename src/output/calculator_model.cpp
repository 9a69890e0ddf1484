/*
 * Looks up calculator models, ink colours and group file endings by walking fixed tables in order,
 * so the first match wins. Models sit in two parallel tables, kModels and a copy whose colour rows
 * have kColourScreen as canvas, and a model has the same index in both. Lookups hand out pointers
 * into these tables, and atScale relies on those addresses.
 */
#include "output/calculator_model.h"

#include <cctype>
#include <cstring>
#include <string>

namespace borvale {

std::span<const CalculatorModel> wholeScreenModels() {
  // Copied when first asked for, not kept as a second table in the program's data.
  static std::array<CalculatorModel, std::size(kModels)> rows;
  // A local static's initialiser runs once, even with concurrent first calls, so the rows are
  // complete before a span leaves.
  static const bool made = [] {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i] = kModels[i];
      if (rows[i].pictureFormat == PictureFormat::kColour) rows[i].canvas = kColourScreen;
    }
    return true;
  }();
  static_cast<void>(made);
  return rows;
}

std::span<const CalculatorModel> modelsAtScale(int scale) {
  return scale == 1 ? wholeScreenModels() : std::span<const CalculatorModel>(kModels);
}

const CalculatorModel* atScale(const CalculatorModel* model, int scale) {
  const std::span<const CalculatorModel> whole = wholeScreenModels();
  for (std::size_t row = 0; row < whole.size(); ++row) {
    // Matching is by address in either table, so converting twice is harmless; null or a copied
    // row matches neither and comes back unchanged.
    if (model != &kModels[row] && model != &whole[row]) continue;
    const bool wholeScreen = scale == 1 && kModels[row].pictureFormat == PictureFormat::kColour;
    return wholeScreen ? &whole[row] : &kModels[row];
  }
  return model;
}

const CalculatorModel* findModel(const char* option) {
  for (const CalculatorModel& model : kModels) {
    // Rows without an option must be skipped before strcmp, which cannot take null.
    if (model.option != nullptr && std::strcmp(model.option, option) == 0) return &model;
  }
  return nullptr;
}

const CalculatorModel* modelOfSignature(std::span<const unsigned char> bytes,
                                        std::span<const CalculatorModel> models) {
  for (const CalculatorModel& model : models) {
    // The size test comes first so that memcmp stays inside a short input.
    if (bytes.size() >= model.signature.size() &&
        std::memcmp(bytes.data(), model.signature.data(), model.signature.size()) == 0) {
      return &model;
    }
  }
  return nullptr;
}

const InkColour* findInk(const char* name) {
  std::string spelled(name);
  // Only the first, lower-case "gray" changes: "lightgray" is looked up as "lightgrey".
  if (const std::size_t gray = spelled.find("gray"); gray != std::string::npos) {
    spelled.replace(gray, 4, "grey");
  }
  for (const InkColour& ink : kInkColours) {
    if (spelled == ink.name) return &ink;
  }
  return nullptr;
}

bool namesAGroupFile(const char* path) {
  const std::size_t length = std::strlen(path);
  for (const CalculatorModel& model : kModels) {
    const std::size_t extension = std::strlen(model.groupExtension);
    if (length < extension) continue;
    const char* ending = path + length - extension;
    bool same = true;
    for (std::size_t i = 0; i < extension && same; ++i) {
      // Only the path's side is lowered, so groupExtension must be lower case: "86G" matches
      // "86g".
      same = std::tolower(static_cast<unsigned char>(ending[i])) == model.groupExtension[i];
    }
    if (same) return true;
  }
  return false;
}

}  // namespace borvale
