// Whole-program tests of --model for the calculators beyond the TI-85/86: the files each one
// gets, its names, its pages and the viewing of its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/calculator_model.h"
#include "output/ti_pic.h"
#include "run_program.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::countEntries;
using testing_support::kFailureStatus;
using testing_support::readFile;
using testing_support::runBorvale;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::writeFile;

// Both ends are included, so lines(16, 16) is one line, and a range with from above to gives an
// empty string.
std::string lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Each model's run: the files, their sizes, and the progress lines with the canvas's bytes.
TEST(Models, EachModelWritesItsOwnFiles) {
  // The BMP sizes are 118 bytes plus row bytes times rows. The TI-82 canvas is 96 by 63: 12 packed
  // bytes a row give the 756 of the progress line, and 4 bits a pixel give 48 bytes a row in the
  // BMP. The colour rows differ: the canvas takes 17 * 82 = 1394 bytes, but the BMP has the
  // doubled screen picture, 266 by 165, whose 133 bytes a row are padded to 136 because BMP rows
  // end on a multiple of four.
  const struct {
    const char* option;
    // Typed in either case on purpose: pic2 must be taken as a PicN name without a warning, while
    // the files keep the spelling given.
    const char* picture;
    const char* file;
    std::size_t fileSize;
    std::size_t bmpSize;
    const char* out;
  } cases[] = {
      {"82", "Pic2", "Pic2.82i", 830, 118 + 48 * 63, "Size of MonoMap is 756\n"},
      {"83", "pic2", "pic2.83i", 830, 118 + 48 * 63, "Size of MonoMap is 756\n"},
      {"83p", "pic3", "pic3.8xi", 832, 118 + 48 * 63, "Size of MonoMap is 756\n"},
      {"84p", "pic3", "pic3.8xi", 832, 118 + 48 * 63, "Size of MonoMap is 756\n"},
      {"89", "notes", "notes.89i", 1635, 118 + 80 * 77, "Size of MonoMap is 1540\n"},
      {"92", "notes", "notes.92i", 3185, 118 + 120 * 103, "Size of MonoMap is 3090\n"},
      {"92p", "notes", "notes.9xi", 3185, 118 + 120 * 103, "Size of MonoMap is 3090\n"},
      {"v200", "notes", "notes.v2i", 3185, 118 + 120 * 103, "Size of MonoMap is 3090\n"},
      {"84pce", "pic1", "pic1.8ci", 22021, 118 + 136 * 165, "Size of MonoMap is 1394\n"},
      {"84pcse", "Pic1", "Pic1.8ci", 22021, 118 + 136 * 165, "Size of MonoMap is 1394\n"},
  };
  // Each model gets a fresh directory, so the count of entries below sees one run alone.
  for (const auto& c : cases) {
    TempDir dir;
    // The line runs to x = 500, past the right edge of even the widest canvas (240 pixels), so
    // every model also has to clip.
    writeFile(dir / "n.txt", "hello :c 40 30 25: :l 0 0 500 80:");
    const RunResult run =
        runBorvale({"--png", "--model", c.option, "n.txt", c.picture}, {dir.path()});
    ASSERT_EQ(run.status, 0) << c.option << run.err;
    EXPECT_EQ(run.err, "") << c.option;
    // rfind from position 0 matches only at the start, so the canvas size must be the first thing
    // printed.
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << c.option << run.out;
    EXPECT_NE(run.out.find("Sizeof BMPMAP is 118 image_size " + std::to_string(c.bmpSize - 118)),
              std::string::npos)
        << c.option;
    EXPECT_EQ(readFile(dir / c.file).size(), c.fileSize) << c.option;
    EXPECT_EQ(readFile(dir / (std::string(c.picture) + ".bmp")).size(), c.bmpSize) << c.option;
    EXPECT_FALSE(readFile(dir / (std::string(c.picture) + ".png")).empty()) << c.option;
    // The note, the calculator file, the BMP and the PNG. This has to be counted before the run
    // below writes the files of "again".
    EXPECT_EQ(countEntries(dir.path()), 4u) << c.option;
    // --show reads it back as the picture the run showed.
    const RunResult shown = runBorvale({"--show", c.file}, {dir.path()});
    EXPECT_EQ(shown.status, 0) << c.option << shown.err;
    const RunResult drawn =
        runBorvale({"--show", "--model", c.option, "n.txt", "again"}, {dir.path()});
    // The second run prints its progress lines as well as the picture, so the viewer's output is
    // searched for inside it, not compared with the whole.
    EXPECT_NE(drawn.out.find(shown.out), std::string::npos) << c.option;
  }
}

// A name that is not PicN gives Pic1 and says so; a TI-89 name is folded to lower case.
TEST(Models, NamesTheCalculatorTakes) {
  TempDir dir;
  writeFile(dir / "n.txt", "a");
  const RunResult notes = runBorvale({"--model", "84p", "n.txt", "notes"}, {dir.path()});
  EXPECT_EQ(notes.status, 0);
  EXPECT_EQ(notes.err,
            "Warning: the picture name \"notes\" is not one of Pic1 to Pic9 and Pic0: the "
            "variable is Pic1\n");
  const std::string file = readFile(dir / "notes.8xi");
  // The name follows the entry's two length words and its type byte, 2 + 2 + 1 = 5 bytes in. Pic1
  // is the token 60 00, and the explicit length keeps the zero byte that would otherwise end the
  // string.
  EXPECT_EQ(file.substr(kDataStart + 5, 2), std::string("\x60\x00", 2));

  const RunResult forces = runBorvale({"--model", "89", "n.txt", "Forces"}, {dir.path()});
  EXPECT_EQ(forces.err, "");
  // Only the variable is folded: the file on disk is still Forces.89i. The name field is eight
  // bytes, filled up with zeros.
  EXPECT_EQ(readFile(dir / "Forces.89i").substr(64, 8), std::string("forces\0\0", 8));
  const RunResult warned = runBorvale({"--model", "89", "n.txt", "my-pic"}, {dir.path()});
  EXPECT_EQ(warned.err,
            "Warning: the calculator will refuse the variable name \"my-pic\": it holds a "
            "character that is not a letter, a digit or _\n");
}

// --pages flows the note onto pages of the model's height; the TI-84 Plus has ten at most.
TEST(Models, PagesAtEachModelsHeight) {
  {
    TempDir dir;
    writeFile(dir / "n.txt", lines(1, 15) + lines(16, 16));  // 15 lines fill a TI-89 page
    const RunResult run = runBorvale({"--pages", "--model", "89", "n.txt", "notes"}, {dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Page 2 of 2: notes-2.89i, variable notes2\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Group file notes.89g: 2 pictures\n"), std::string::npos);
    // The group has no checksum of its own: its line gives each picture's, the pages' own.
    const std::size_t first = run.out.find("CheckSum ");
    const std::size_t second = run.out.find("CheckSum ", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(
        run.out.find("Group file notes.89g: 2 pictures\nCheckSums of its pictures " +
                     run.out.substr(first + 9, 4) + " " + run.out.substr(second + 9, 4) + "\n"),
        std::string::npos)
        << run.out;
    const RunResult shown = runBorvale({"--show", "notes.89g"}, {dir.path()});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.find("Picture 1 of 2: notes1\n"), 0u);
  }
  {
    TempDir dir;
    std::string ten;
    for (int page = 1; page <= 10; ++page) ten += "page " + std::to_string(page) + "\x0c";
    writeFile(dir / "n.txt", ten);
    const RunResult run = runBorvale({"--pages", "--model", "84p", "n.txt", "notes"}, {dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Page 10 of 10: notes-10.8xi, variable Pic0\n"), std::string::npos);
    const RunResult shown = runBorvale({"--show", "notes.8xg"}, {dir.path()});
    EXPECT_NE(shown.out.find("Picture 10 of 10: Pic0\n"), std::string::npos);

    TempDir more;
    writeFile(more / "n.txt", ten + "page 11");
    const RunResult eleven =
        runBorvale({"--pages", "--model", "84p", "n.txt", "notes"}, {more.path()});
    EXPECT_EQ(eleven.status, kFailureStatus);
    EXPECT_EQ(eleven.err, "Error: the note needs 11 pages, more than a group file holds (10)\n");
    EXPECT_EQ(countEntries(more.path()), 1u);  // nothing written
  }
}

// --color picks the ink of a colour screen's picture; an unknown colour, or a colour for a
// calculator without a colour screen, is the usage error and writes nothing. A colour group
// holds two pictures.
TEST(Models, TheColourScreensInk) {
  TempDir dir;
  writeFile(dir / "n.txt", ":l 5 3 6 3:");  // the pixel (5, 3)
  ASSERT_EQ(runBorvale({"--model", "84pce", "n.txt", "black"}, {dir.path()}).status, 0);
  ASSERT_EQ(runBorvale({"--color=red", "--model", "84pce", "n.txt", "red"}, {dir.path()}).status,
            0);
  const std::string black = readFile(dir / "black.8ci");
  const std::string red = readFile(dir / "red.8ci");
  ASSERT_EQ(black.size(), red.size());
  // Screen rows 6 and 7, byte 5 of each: columns 10 and 11.
  constexpr std::size_t kScreen = 74;
  EXPECT_EQ(static_cast<std::uint8_t>(black[kScreen + 6 * 133 + 5]), 0x33);
  EXPECT_EQ(static_cast<std::uint8_t>(red[kScreen + 6 * 133 + 5]), 0x22);
  EXPECT_EQ(static_cast<std::uint8_t>(red[kScreen + 7 * 133 + 5]), 0x22);
  EXPECT_EQ(static_cast<std::uint8_t>(red[kScreen + 5 * 133 + 5]), 0x00);
  EXPECT_EQ(static_cast<std::uint8_t>(red[kScreen + 6 * 133 + 4]), 0x00);

  // White ink writes its picture, with a warning that it will not show.
  const RunResult white =
      runBorvale({"--model", "84pce", "--color", "white", "n.txt", "Pic4"}, {dir.path()});
  EXPECT_EQ(white.status, 0);
  EXPECT_EQ(white.err,
            "Warning: white ink does not show on the calculator's white screen, nor in the "
            "previews\n");
  EXPECT_EQ(static_cast<std::uint8_t>(readFile(dir / "Pic4.8ci")[kScreen + 6 * 133 + 5]), 0xBB);

  const std::size_t before = countEntries(dir.path());
  const RunResult unknown =
      runBorvale({"--model", "84pce", "--color", "pink", "n.txt", "p"}, {dir.path()});
  EXPECT_EQ(unknown.status, kFailureStatus);
  EXPECT_EQ(unknown.err,
            "Error: --color \"pink\" names no colour; the colours are blue, red, black, "
            "magenta, green, orange, brown, navy, lightblue, yellow, white, lightgrey, "
            "mediumgrey, grey and darkgrey\n");
  const RunResult monochrome = runBorvale({"--color", "red", "n.txt", "p"}, {dir.path()});
  EXPECT_EQ(monochrome.status, kFailureStatus);
  EXPECT_EQ(monochrome.err,
            "Error: --color is for the calculators with a colour screen (--model 84pce or "
            "84pcse)\n");
  EXPECT_EQ(countEntries(dir.path()), before);

  writeFile(dir / "three.txt",
            "one\x0c"
            "two\x0c"
            "three");
  const RunResult three =
      runBorvale({"--pages", "--model", "84pce", "three.txt", "notes"}, {dir.path()});
  EXPECT_EQ(three.status, kFailureStatus);
  EXPECT_EQ(three.err, "Error: the note needs 3 pages, more than a group file holds (2)\n");
  writeFile(dir / "two.txt",
            "one\x0c"
            "two");
  const RunResult two =
      runBorvale({"--pages", "--model", "84pce", "two.txt", "notes"}, {dir.path()});
  EXPECT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(readFile(dir / "notes.8cg").size(), 55u + 2 * 21964 + 2);
  const RunResult shown = runBorvale({"--show", "notes.8cg"}, {dir.path()});
  EXPECT_NE(shown.out.find("Picture 2 of 2: Pic2\n"), std::string::npos) << shown.err;
}

// --scale 1 draws on the colour screen's every pixel: the canvas is 265 x 165, a pixel a nibble,
// in a file of the same layout and size; --show --scale 1 reads it back so, and pages hold the
// lines of the taller canvas. Without --scale the run is the 2 x 2 one.
TEST(Models, TheWholeColourScreen) {
  TempDir dir;
  writeFile(dir / "n.txt", ":l 264 164 264 0:");  // the last column, from the last row up
  const RunResult run =
      runBorvale({"--model", "84pce", "--scale", "1", "--show", "n.txt", "Pic2"}, {dir.path()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("Size of MonoMap is 5610\n"), 0u) << run.out;  // 34 bytes x 165 rows
  const std::string file = readFile(dir / "Pic2.8ci");
  ASSERT_EQ(file.size(), 55u + 21964 + 2);
  constexpr std::size_t kScreen = 74;
  for (const int row : {1, 100, 164}) {  // the high nibble of each row's last byte
    EXPECT_EQ(static_cast<std::uint8_t>(file[kScreen + row * 133 + 132]), 0x30) << row;
    EXPECT_EQ(static_cast<std::uint8_t>(file[kScreen + row * 133 + 131]), 0x00) << row;
  }
  EXPECT_EQ(static_cast<std::uint8_t>(file[kScreen + 132]), 0x00);  // row 0: the end not drawn
  // Read back at its scale, the picture prints as the run printed it.
  const RunResult shown = runBorvale({"--show", "--scale=1", "Pic2.8ci"}, {dir.path()});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(run.out.find(shown.out), std::string::npos);
  EXPECT_FALSE(shown.out.empty());
  // Read at the default scale, it is the 132 x 82 canvas: a line of half the rows.
  const RunResult halved = runBorvale({"--show", "Pic2.8ci"}, {dir.path()});
  EXPECT_EQ(halved.status, 0);
  EXPECT_NE(halved.out, shown.out);

  // The scale is the colour screens': another calculator's file is refused with it.
  ASSERT_EQ(runBorvale({"n.txt", "mono"}, {dir.path()}).status, 0);
  const RunResult mono = runBorvale({"--show", "--scale", "1", "mono00000.86i"}, {dir.path()});
  EXPECT_EQ(mono.status, kFailureStatus);
  EXPECT_EQ(mono.out, "");
  EXPECT_EQ(mono.err,
            "Error: --scale is for the pictures of the calculators with a colour screen; "
            "mono00000.86i is not one\n");

  // --scale 2 is the run without it, byte for byte.
  ASSERT_EQ(runBorvale({"--model", "84pce", "n.txt", "Pic3"}, {dir.path()}).status, 0);
  ASSERT_EQ(runBorvale({"--model", "84pce", "--scale", "2", "n.txt", "Pic4"}, {dir.path()}).status,
            0);
  std::string three = readFile(dir / "Pic3.8ci");
  std::string four = readFile(dir / "Pic4.8ci");
  EXPECT_EQ(three.substr(kScreen, 21945), four.substr(kScreen, 21945));
  EXPECT_EQ(readFile(dir / "Pic3.bmp"), readFile(dir / "Pic4.bmp"));

  // 27 clear lines of 6 rows fill the 165 rows; the 28th starts the second page.
  std::string text;
  for (int i = 1; i <= 28; ++i) text += "line " + std::to_string(i) + "\n";
  writeFile(dir / "long.txt", text);
  const RunResult paged = runBorvale(
      {"--pages", "--font", "clear", "--model", "84pce", "--scale", "1", "long.txt", "Pic5"},
      {dir.path()});
  EXPECT_EQ(paged.status, 0) << paged.err;
  EXPECT_NE(paged.out.find("Group file Pic5.8cg: 2 pictures\n"), std::string::npos) << paged.out;
  const RunResult group = runBorvale({"--show", "--scale", "1", "Pic5.8cg"}, {dir.path()});
  EXPECT_EQ(group.status, 0) << group.err;
  EXPECT_EQ(group.out.find("Picture 1 of 2: Pic5\n"), 0u) << group.out;
}

}  // namespace
}  // namespace borvale
