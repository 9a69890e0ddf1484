// What a user's file or machine can throw at a run: each ends with the documented messages and
// status, and leaves files that were already there alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "run_program.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::nestedPath;
using testing_support::pictureOf;
using testing_support::readFile;
using testing_support::runBorvale;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

using testing_support::kFailureStatus;

void expectGoodRun(const RunResult& run, const std::string& what) {
  EXPECT_EQ(run.status, 0) << what << "\n" << run.err;
  EXPECT_EQ(run.err, "") << what;
  EXPECT_EQ(run.out.rfind("Size of MonoMap is 1008\nCheckSum ", 0), 0u) << what;
  EXPECT_NE(run.out.find("\nSizeof BMPMAP is 118 image_size 4032\n"), std::string::npos) << what;
}

TEST(Faults, LongestNamesThatFitTheBuffers) {
  TempDir dir;
  const std::string text = nestedPath(dir.path(), 511);
  writeFile(dir / text, "ok");
  const std::string picture = nestedPath(dir.path(), 507);
  expectGoodRun(runBorvale({text, picture}, {dir.path()}), "511 and 507");
  EXPECT_EQ(fs::file_size(dir / (picture + ".86i")), 1080u);
  EXPECT_EQ(fs::file_size(dir / (picture + ".bmp")), 4150u);
}

// A few megabytes of notes with CR LF line ends give the files of the same notes with LF ones,
// from a file and from a pipe, which is read in pieces.
TEST(Faults, MegabytesOfCrLfTextGiveTheFilesOfTheLfText) {
  TempDir dir;
  const std::string line = "A long page of notes, 2kg @ 9.8m/s2 = 19.6N (approx) :l 0 0 9 5:";
  std::string crlf;
  std::string lf;
  for (int i = 0; crlf.size() < (4u << 20); ++i) {
    const std::string numbered = line + std::to_string(i);
    crlf += numbered + "\r\n";
    lf += numbered + "\n";
  }
  writeFile(dir / "crlf.txt", crlf);
  writeFile(dir / "lf.txt", lf);
  expectGoodRun(runBorvale({"crlf.txt", "crlf0"}, {dir.path()}), "CR LF");
  expectGoodRun(runBorvale({"lf.txt", "lf000"}, {dir.path()}), "LF");
  testing_support::RunOptions piped{dir.path()};
  piped.stdinBytes = crlf;
  expectGoodRun(runBorvale({"-", "pipe0"}, piped), "CR LF from a pipe");
  const std::string picture = pictureOf(readFile(dir / "lf000.86i"));
  EXPECT_NE(picture, std::string(1008, '\0'));
  EXPECT_EQ(pictureOf(readFile(dir / "crlf0.86i")), picture);
  EXPECT_EQ(pictureOf(readFile(dir / "pipe0.86i")), picture);
  EXPECT_EQ(readFile(dir / "crlf0.bmp"), readFile(dir / "lf000.bmp"));
}

TEST(Faults, RandomBytes) {
  TempDir dir;
  std::mt19937 random(20261222);
  std::string bytes(1 << 20, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  writeFile(dir / "random.txt", bytes);
  expectGoodRun(runBorvale({"random.txt", "noise"}, {dir.path()}), "random bytes");
  EXPECT_EQ(fs::file_size(dir / "noise.86i"), 1080u);
}

TEST(Faults, HugeAndNegativeNumbersForEveryCommand) {
  // Numbers at the ends of 32 bits, past them (they wrap), and negative; lines of thousands of
  // millions of steps among them, which finish at once.
  const char* sources[] = {
      ":c 2000000000 0 5:",
      ":c -2147483647 2147483647 7:",
      ":a 0 0 2000000000 2000000000:",
      ":l 0 0 2147483647 0:",
      ":l 0 0 0 -2147483647:",
      ":l -2147483647 -2147483647 2147483647 2147483647:",
      ":l 0 0 2147483647 1000:",
      ":a -70000 -9000 60000 9000:",
      ":a 1000000 -1000000 1000003 -1000001:",
      ":b 2147483647 2147483647 2147483647 2147483647:",
      ":b -2147483648 -2147483648 -2147483648 -2147483648:",
      ":b 99999999999 -99999999999 5 -7:",
      ":c -30000 -20000 -40000:",
      ":c 60000 -60000 2:",
      ":g 2147483647 2147483647:a:g -2147483648 -2147483648:b:g -130 -64:c",
      ":h 2147483647 2147483647 2147483647:",
      ":h -2147483648 -2147483648 -2147483648:",
      ":h -2147483648 5 2147483647:",
      ":l 2147483647 2147483647 2147483600 2147483640:",
      ":l -2147483648 -2147483648 -2147483640 -2147483600:",
      ":l 99999999999 5 99999999990 7:",  // both wrap to 32 bits
      ":g 5 5::t -1000000 1000000:",
      ":v 2147483647 2147483647 2147483647:",
      ":v -2147483648 -2147483648 -2147483648:",
  };
  TempDir dir;
  for (const char* source : sources) {
    writeFile(dir / "n.txt", source);
    expectGoodRun(runBorvale({"n.txt", "huge0"}, {dir.path()}), source);
    EXPECT_EQ(fs::file_size(dir / "huge0.86i"), 1080u) << source;
    EXPECT_EQ(fs::file_size(dir / "huge0.bmp"), 4150u) << source;
  }
}

}  // namespace
}  // namespace borvale
