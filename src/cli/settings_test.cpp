/*
 * Writes small settings files into a temporary directory, builds ProgramSettings from them and
 * checks the fields, which exercises the IniFile parser and the copying into fixed arrays
 * together. The cases go from no file, through the accepted spellings, to malformed lines and a
 * value that is too long.
 */
#include "cli/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/ini_file.h"
#include "support.h"

namespace borvale {
namespace {

using testing_support::TempDir;
using testing_support::writeFile;

TEST(ProgramSettings, DefaultsWithoutAFile) {
  TempDir dir;
  const std::string name = (dir / "borvale.ini").string();
  const ProgramSettings settings(name.c_str());
  EXPECT_STREQ(settings.outpath, "\\");
  EXPECT_STREQ(settings.output, "pic");
  EXPECT_STREQ(settings.inpath, "\\");
  EXPECT_STREQ(settings.settingsFile, name.c_str());
  EXPECT_STREQ(settings.input, "txt");
  EXPECT_EQ(settings.format, 0);
  EXPECT_EQ(settings.defaultobjects, 0);
}

TEST(ProgramSettings, EveryKeyInItsOwnField) {
  TempDir dir;
  // The "output" under [other] comes first, so a lookup that ignored sections would return
  // "wrong". The lines ending in \r\n check that the \r is trimmed before a name or value is
  // compared.
  writeFile(dir / "borvale.ini",
            "; settings\r\n"
            "[other]\n"
            "output = wrong\n"
            "[ BorVale ]\r\n"
            "  INPATH =  C:\\notes\\  \r\n"
            "outpath='C:\\pics'\n"
            "# a comment\n"
            "Output = \"my pic\"\n"
            "input=text\n"
            "format = -12xyz\n"
            "defaultobjects = +7\n"
            "input=second\n");
  const ProgramSettings settings((dir / "borvale.ini").c_str());
  EXPECT_STREQ(settings.inpath, "C:\\notes\\");
  EXPECT_STREQ(settings.outpath, "C:\\pics");
  EXPECT_STREQ(settings.output, "my pic");
  EXPECT_STREQ(settings.input, "text");  // the first of a key counts
  EXPECT_EQ(settings.format, -12);
  EXPECT_EQ(settings.defaultobjects, 7);
}

TEST(ProgramSettings, LongValuesAreCutAndOddLinesIgnored) {
  TempDir dir;
  // The 600 characters are cut to 511 because the field holds 512 with its terminator. "input" has
  // no '=' and "=orphan" has an empty name, so neither sets a key, and "[borvale" ends the
  // section, which hides the inpath after it.
  writeFile(dir / "borvale.ini", "[borvale]\ninput\n=orphan\nformat = none\noutput = " +
                                     std::string(600, 'x') + "\n[borvale\ninpath = in\n");
  const ProgramSettings settings((dir / "borvale.ini").c_str());
  EXPECT_EQ(std::string(settings.output), std::string(511, 'x'));
  EXPECT_STREQ(settings.input, "txt");
  EXPECT_EQ(settings.format, 0);        // a value without digits reads as 0
  EXPECT_STREQ(settings.inpath, "\\");  // an unclosed section header opens nothing

  const IniFile file((dir / "borvale.ini").c_str());
  EXPECT_FALSE(file.find("borvale", "missing").has_value());
  // The key exists, but only in another section, so the section has to match as well.
  EXPECT_FALSE(file.find("nosection", "output").has_value());
}

}  // namespace
}  // namespace borvale
