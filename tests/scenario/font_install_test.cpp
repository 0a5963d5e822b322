// The glyph files put into the data folder on first run.
#include "host/app/font_install.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
