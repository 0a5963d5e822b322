// The glyph files put into the data folder on first run, and shown
// read-only on drive C: to a folder without its own.
#include "host/app/font_install.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenario/calibration_script.h"
#include "tests/scenario/padconf_run.h"
#include "tests/support/program_run.h"

namespace {

using test_support::read_file;
using test_support::TempFolder;
using test_support::write_text;

std::string content(const std::filesystem::path& file) {
  const auto bytes = read_file(file);
  return std::string(bytes.begin(), bytes.end());
}

TEST(FontInstall, SourceFoldersAreBesideTheProgramAndInItsShareFolder) {
  const auto folders = host::font_source_folders("/opt/touch/bin/padconf");
  EXPECT_EQ(folders, (std::vector<std::filesystem::path>{"/opt/touch/bin/fonts", "/opt/touch/share/padconf"}));
  EXPECT_TRUE(host::font_source_folders("").empty());
}

// Each missing file comes from the first source that has it; what the user
// already has, in any letter case, stays.
TEST(FontInstall, CopiesOnlyWhatTheFolderLacks) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "build");
  std::filesystem::create_directories(dir / "share");
  std::filesystem::create_directories(dir / "data");
  write_text(dir / "build" / "QMV_FONT.15E", "15 from the build");
  write_text(dir / "build" / "QMV_FONT.24E", "24 from the build");
  write_text(dir / "share" / "QMV_FONT.24E", "24 installed");
  write_text(dir / "share" / "QMV_FONT.48E", "48 installed");
  write_text(dir / "data" / "qmv_font.15e", "the user's own");

  const std::vector<std::filesystem::path> sources{dir / "build", dir / "share"};
  EXPECT_EQ(host::install_font_files(dir / "data", sources), std::vector<std::string>{});
  EXPECT_EQ(content(dir / "data" / "qmv_font.15e"), "the user's own");
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "QMV_FONT.15E")) << "no second copy beside the user's";
  EXPECT_EQ(content(dir / "data" / "QMV_FONT.24E"), "24 from the build");
  EXPECT_EQ(content(dir / "data" / "QMV_FONT.48E"), "48 installed");
  for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
    EXPECT_NE(entry.path().extension(), ".partial") << "a temporary copy was left behind";

  // With nothing to copy from, nothing happens and nothing is reported.
  TempFolder empty;
  EXPECT_EQ(host::install_font_files(empty.path(), {}), std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}

TEST(FontInstall, AFailedCopyIsReported) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "build");
  write_text(dir / "build" / "QMV_FONT.15E", "x");
  const std::vector<std::filesystem::path> sources{dir / "build"};
  const auto failures = host::install_font_files(dir / "not-made", sources);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("QMV_FONT.15E"), std::string::npos) << failures[0];
}

// Through the program: a data folder this run makes gets the files the
// build wrote; one that was there is left as it was.
TEST(FontInstall, FirstRunPutsTheBuiltFilesIntoANewFolder) {
  TempFolder dir;
  const auto fresh = dir / "fresh";
  const auto run = padconf_scenario::run_padconf(fresh, padconf_scenario::kLeaveWithEsc);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::filesystem::path built = std::filesystem::path(PADCONF_PROGRAM).parent_path() / "fonts";
  for (std::string_view name : host::kFontFileNames) {
    SCOPED_TRACE(std::string(name));
    ASSERT_TRUE(std::filesystem::exists(fresh / name));
    EXPECT_EQ(read_file(fresh / name), read_file(built / name));
  }

  TempFolder existing;
  const auto again = padconf_scenario::run_padconf(existing.path(), padconf_scenario::kLeaveWithEsc);
  EXPECT_EQ(again.status, 0) << again.err;
  for (std::string_view name : host::kFontFileNames) EXPECT_FALSE(std::filesystem::exists(existing / std::string(name)));
}

// A --dir folder made beforehand gets no glyph files, yet its pixel
// calibration screen shows every text: drive C: shows the built ones
// read-only. A glyph file of the folder's own is the one drawn with.
TEST(FontInstall, AFolderMadeBeforehandShowsTheTextsAndGetsNoGlyphFiles) {
  using namespace calibration_test;
  // Row 17 (mode 101h, 640 x 480): the prompt (ASC15) and a stroke of the "C"
  // of the heading "CALIBRATION" (ASC24 at 248, 100, yellow).
  const std::string calibration = open_page() + choose_row(17) + start(false) + "wait 300\n" +
                                  "expect \"Please touch on the center of cross that\"\n"
                                  "expect-pixel 251 104 FFFF00\n"
                                  "key Esc\nexpect \"CalibrationMode #\"\n" + leave_program();
  TempFolder dir;
  const auto run = padconf_scenario::run_padconf(dir.path(), calibration);
  EXPECT_EQ(run.status, 0) << run.err;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename(), "QMPS2.INI") << "written into the folder";

  // The folder's own 24-point glyphs, all blank: no heading.
  TempFolder own;
  const auto built = read_file(std::filesystem::path(PADCONF_PROGRAM).parent_path() / "fonts" / "QMV_FONT.24E");
  test_support::write_file(own / "qmv_font.24e", std::vector<unsigned char>(built.size(), 0));
  const std::string blank_heading = open_page() + choose_row(17) + start(false) + "wait 300\n" +
                                    "expect \"Please touch on the center of cross that\"\n"
                                    "expect-pixel 251 104 00A1A1\n"
                                    "key Esc\nexpect \"CalibrationMode #\"\n" + leave_program();
  const auto mine = padconf_scenario::run_padconf(own.path(), blank_heading);
  EXPECT_EQ(mine.status, 0) << mine.err;
}

}  // namespace
