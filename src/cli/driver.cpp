#include "cli/driver.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/picture_writers.h"
#include "cli/progress.h"
#include "cli/show_picture.h"
#include "cli/usage.h"
#include "convert/conversion.h"
#include "names/output_names.h"
#include "output/half_blocks.h"
#include "platform/file_write.h"
#include "platform/process.h"
#include "platform/read_file.h"
#include "text/source_text.h"

namespace borvale {

namespace {

// Reports a writer's failure; true when it succeeded.
bool reportWrite(bool written, const std::string& fileName) {
  if (!written) {
    std::fprintf(stderr, "Error in writing file %s\n", printableName(fileName.c_str()).c_str());
  }
  return written;
}

// One line on standard error when the calculator will not take the variable's name, or the
// picture name names none of its variables; the files are written all the same.
void warnOfVariableName(const std::string& warning) { std::fputs(warning.c_str(), stderr); }

// One line on standard error when a group file of the picture name stands from an earlier run
// of more pages: it does not hold this run's picture, and borvale never deletes a file.
void warnOfOlderGroup(const std::string& group) {
  if (!fileExists(group.c_str())) return;
  std::fprintf(stderr, "Warning: %s is from an earlier run and does not hold this picture\n",
               printableName(group.c_str()).c_str());
}

const char* programName(char* argv[]) { return argv != nullptr ? argv[0] : nullptr; }

// The text of the file `name`, or nothing when its name is too long, or it cannot be read or held.
std::optional<SourceText> loadText(const char* name) {
  if (!textFileNameFits(name)) return std::nullopt;
  std::size_t size = 0;
  std::unique_ptr<char[]> bytes = readWholeFile(name, kMaxTextLength, size);
  if (!bytes) return std::nullopt;
  return SourceText::adopt(std::move(bytes), size);
}

// The files of one page; false when any failed (each failure reported). Each file is written
// whatever became of the others, so one failure loses only its own file.
bool writePage(const PictureWriters& writers, const ConvertedPage& page, const CommandLine& line) {
  const bool tiPicWritten = reportWrite(writers.write(page.tiPic), page.tiPic.name);
  const bool bmpWritten = reportWrite(writers.writePreview(page.bmp, *line.model), page.bmp.name);
  const bool pngWritten = !line.png || reportWrite(writers.write(page.png), page.png.name);
  return tiPicWritten && bmpWritten && pngWritten;
}

// A note of several pages: each page's files under its own names, then the group file of all of
// them.
int writePages(const Conversion& conversion, const CommandLine& line, const PictureWriters& writers,
               Progress& progress) {
  const std::string count = std::to_string(conversion.pages.size());
  bool written = true;
  for (std::size_t k = 0; k < conversion.pages.size(); ++k) {
    const ConvertedPage& page = conversion.pages[k];
    progress.print("Page " + std::to_string(k + 1) + " of " + count + ": " +
                   printableName(page.tiPic.name.c_str()) + ", variable " +
                   printableName(page.variable.c_str()) + "\n");
    warnOfVariableName(page.warning);
    written = writePage(writers, page, line) && written;
  }
  const ConvertedFile& group = *conversion.group;
  progress.print("Group file " + printableName(group.name.c_str()) + ": " + count + " pictures\n");
  written = reportWrite(writers.write(group), group.name) && written;
  if (line.show) {
    for (std::size_t k = 0; k < conversion.pages.size(); ++k) {
      progress.print("Page " + std::to_string(k + 1) + " of " + count + "\n");
      progress.print(halfBlocks(conversion.pages[k].picture));
    }
  }
  return finishStandardOutput(progress, written ? kExitSuccess : kExitFailure);
}

int convertNote(const CommandLine& line, char* argv[], Progress& progress, WriteSteps& steps) {
  // A picture name with an empty last component would make hidden files such as ".bmp"; it is
  // refused before the text is read.
  const std::optional<OutputNames> names = OutputNames::of(line.picture, *line.model);
  if (!names) {
    printUsage(argv);
    return kExitFailure;
  }
  std::optional<SourceText> source = loadText(line.textFile);
  progress.mapSize(line.model->canvas.pixelBytes());
  if (!source) {
    std::fprintf(stderr, "Error in reading text file %s\n", printableName(line.textFile).c_str());
    return kExitFailure;
  }
  const Conversion conversion =
      convert(std::move(*source), line.picture,
              {.model = line.model,
               .ink = line.color != nullptr ? line.color->index : kDefaultInk,
               .pages = line.pages,
               .png = line.png,
               .font = line.font,
               .textWarnings = line.fontGiven,
               .scale = line.scale});
  for (const std::string& warning : conversion.warnings) std::fputs(warning.c_str(), stderr);
  // White ink is the colour of the calculator's screen where nothing is drawn.
  if (line.color != nullptr && line.color->rgb == kTransparentShownAs) {
    std::fputs(
        "Warning: white ink does not show on the calculator's white screen, nor in the "
        "previews\n",
        stderr);
  }
  if (conversion.refusal) {
    std::fprintf(stderr, "%s\n", conversion.refusal->message.c_str());
    return kExitFailure;
  }
  const PictureWriters writers(progress, steps);
  if (conversion.pages.size() > 1) return writePages(conversion, line, writers, progress);

  const ConvertedPage& page = conversion.pages.front();
  warnOfVariableName(page.warning);  // only on a run that writes the files
  const bool written = writePage(writers, page, line);
  warnOfOlderGroup(names->group());
  if (line.show) progress.print(halfBlocks(page.picture));
  return finishStandardOutput(progress, written ? kExitSuccess : kExitFailure);
}

int run(int argc, char* argv[], Progress& progress, WriteSteps& steps) {
  const CommandLine line = parseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      progress.print(helpText(programName(argv)));
      return finishStandardOutput(progress, kExitSuccess);
    case CommandLine::Action::kVersion:
      progress.print(std::string("borvale ") + kVersionNumber + "\n");
      return finishStandardOutput(progress, kExitSuccess);
    case CommandLine::Action::kUsage:
      printUsage(argv);
      return kExitFailure;
    case CommandLine::Action::kBadModel:
      std::fputs(modelProblem(line.givenModel).c_str(), stderr);
      return kExitFailure;
    case CommandLine::Action::kBadColor:
      std::fputs(colorProblem(line.givenColor).c_str(), stderr);
      return kExitFailure;
    case CommandLine::Action::kBadFont:
      std::fputs(fontProblem(line.givenFont).c_str(), stderr);
      return kExitFailure;
    case CommandLine::Action::kBadScale:
      std::fputs(scaleProblem(line.givenScale).c_str(), stderr);
      return kExitFailure;
    case CommandLine::Action::kViewOptions:
      std::fputs(
          "Error: --model, --color and --font are for converting a note; --show FILE shows "
          "the picture in the file's own layout and ink\n",
          stderr);
      return kExitFailure;
    case CommandLine::Action::kView:
      return showPictureFile(line.pictureFile, progress,
                             line.scaleGiven ? std::optional<int>(line.scale) : std::nullopt);
    case CommandLine::Action::kConvert:
      break;
  }
  return convertNote(line, argv, progress, steps);
}

constexpr char kNoMemory[] = "Error: not enough memory to run\n";

// A run reports a failed allocation as the failure of what it was for, which needs a little
// memory of its own (the exception that carries it, the message). A process that cannot get
// even this much at the start has none to report with, and says so at once instead.
bool hasMemoryToReportWith() {
  constexpr std::size_t kReserve = 4096;
  void* reserve = std::malloc(kReserve);
  std::free(reserve);
  return reserve != nullptr;
}

}  // namespace

void printUsage(char* argv[]) { std::fputs(usageText(programName(argv)).c_str(), stderr); }

int runBorvale(int argc, char* argv[], Progress& progress, WriteSteps& steps) {
  try {
    return run(argc, argv, progress, steps);
  } catch (const std::bad_alloc&) {
    // What a run holds is bounded (the text, at most 101 pages of 3090 bytes), but the system
    // may refuse even that: the run ends with the message, never with an abort.
    std::fputs(kNoMemory, stderr);
    return kExitFailure;
  }
}

int borvaleMain(int argc, char* argv[], WriteSteps& steps) {
  prepareProcess();
  if (!hasMemoryToReportWith()) {
    std::fputs(kNoMemory, stderr);
    return kExitFailure;
  }
  Progress progress(stdout);
  return runBorvale(argc, argv, progress, steps);
}

}  // namespace borvale
