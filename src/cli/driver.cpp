#include "cli/driver.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "canvas/mono_map.h"
#include "cli/command_line.h"
#include "cli/picture_writers.h"
#include "cli/progress.h"
#include "cli/show_picture.h"
#include "cli/usage.h"
#include "names/output_names.h"
#include "output/half_blocks.h"
#include "output/ti_pic.h"
#include "platform/file_write.h"
#include "platform/process.h"
#include "platform/read_file.h"
#include "text/note.h"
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
void warnOfVariableName(const PictureNames& names) { std::fputs(names.warning.c_str(), stderr); }

// One line on standard error when a group file of the picture name stands from an earlier run
// of more pages: it does not hold this run's picture, and borvale never deletes a file.
void warnOfOlderGroup(const std::string& group) {
  if (!fileExists(group.c_str())) return;
  std::fprintf(stderr, "Warning: %s is from an earlier run and does not hold this picture\n",
               printableName(group.c_str()).c_str());
}

const char* programName(char* argv[]) { return argv != nullptr ? argv[0] : nullptr; }

// The ink of a colour screen's pictures: --color's, or black.
std::uint8_t inkOf(const CommandLine& line) {
  return line.color != nullptr ? line.color->index : kDefaultInk;
}

// The text of the file `name`, or nothing when its name is too long, or it cannot be read or held.
std::optional<SourceText> loadText(const char* name) {
  if (!textFileNameFits(name)) return std::nullopt;
  std::size_t size = 0;
  std::unique_ptr<char[]> bytes = readWholeFile(name, kMaxTextLength, size);
  if (!bytes) return std::nullopt;
  return SourceText::adopt(std::move(bytes), size);
}

// The files of one picture under `names`; false when any failed (each failure reported). Each
// writer runs whatever the other did, so one failure loses only its own file.
bool writePicture(const PictureWriters& writers, const MonoMap& picture, const PictureNames& names,
                  const CommandLine& line) {
  const std::uint8_t ink = inkOf(line);
  const bool tiPicWritten = reportWrite(
      writers.writeTiPic(picture, names.tiPic, names.variable, *line.model, ink), names.tiPic);
  const bool bmpWritten =
      reportWrite(writers.writeBmpFile(picture, names.bmp, *line.model, ink), names.bmp);
  const bool pngWritten =
      !line.png || reportWrite(writers.writePng(picture, names.png, *line.model, ink), names.png);
  return tiPicWritten && bmpWritten && pngWritten;
}

// A note of several pages: each page's files under its own names, then the group file of all of
// them, or nothing at all when there are more pages than the names or a group file can hold.
int writePages(const NotePages& note, const OutputNames& names, const CommandLine& line,
               const PictureWriters& writers, Progress& progress) {
  const std::vector<MonoMap>& pages = note.pages;
  const int count = static_cast<int>(pages.size());
  if (const std::string problem = names.pagesProblem(pages.size(), note.overflowed);
      !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kExitFailure;
  }
  bool written = true;
  std::vector<std::string> variables;
  for (int page = 1; page <= count; ++page) {
    const PictureNames pageNames = names.page(page, count);  // they fit: pageNamesFit was checked
    variables.push_back(pageNames.variable);
    progress.print("Page " + std::to_string(page) + " of " + std::to_string(count) + ": " +
                   printableName(pageNames.tiPic.c_str()) + ", variable " +
                   printableName(pageNames.variable.c_str()) + "\n");
    warnOfVariableName(pageNames);
    written = writePicture(writers, pages[page - 1], pageNames, line) && written;
  }
  std::vector<const char*> variableNames;
  for (const std::string& variable : variables) variableNames.push_back(variable.c_str());
  progress.print("Group file " + printableName(names.group().c_str()) + ": " +
                 std::to_string(count) + " pictures\n");
  written = reportWrite(
                writers.writeTiGroup(pages, variableNames, names.group(), *line.model, inkOf(line)),
                names.group()) &&
            written;
  if (line.show) {
    for (int page = 0; page < count; ++page) {
      progress.print("Page " + std::to_string(page + 1) + " of " + std::to_string(count) + "\n");
      progress.print(halfBlocks(pages[page]));
    }
  }
  return finishStandardOutput(progress, written ? kExitSuccess : kExitFailure);
}

int convert(const CommandLine& line, char* argv[], Progress& progress, WriteSteps& steps) {
  // A picture name with an empty last component would make hidden files such as ".bmp".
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
  // The pages are counted as far as the names go, whatever the model's group file holds, so that
  // a note a few pages too long hears how many it needs.
  const NotePages note = interpretNote(
      source->getText(),
      {.paging = line.pages, .mostPages = kMostPageNames, .canvas = line.model->canvas});
  source.reset();  // the pictures are all that the rest of the run needs

  const PictureWriters writers(progress, steps);
  if (note.pages.size() > 1) return writePages(note, *names, line, writers, progress);

  const MonoMap& picture = note.pages.front();
  warnOfVariableName(names->single());  // only on a run that writes the files
  const bool written = writePicture(writers, picture, names->single(), line);
  warnOfOlderGroup(names->group());
  if (line.show) progress.print(halfBlocks(picture));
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
    case CommandLine::Action::kView:
      return showPictureFile(line.pictureFile, progress);
    case CommandLine::Action::kConvert:
      break;
  }
  return convert(line, argv, progress, steps);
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
