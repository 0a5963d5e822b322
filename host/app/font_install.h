// The glyph files of the pixel calibration screen, put into the data folder
// (drive C:, where the program opens them) on first run from the copy that
// the build or an installation keeps next to the programs; any other folder
// sees that copy read-only on drive C: (kept_font_files).
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

inline constexpr std::array<std::string_view, 3> kFontFileNames{"QMV_FONT.15E", "QMV_FONT.24E", "QMV_FONT.48E"};

// Where a copy of the programs keeps the glyph files, most likely first:
// <program's folder>/fonts (the build tree) and
// <program's folder>/../share/padconf (an installation).
std::vector<std::filesystem::path> font_source_folders(const std::filesystem::path& program_file);

// The running program's own file, for font_source_folders; empty when unknown.
std::filesystem::path running_program_file();

// The glyph files the copy of the programs keeps, each from the first source
// folder that has it as a regular file: what drive C: shows read-only to a
// data folder without its own (DosFiles::show_read_only).
std::vector<std::pair<std::string_view, std::filesystem::path>> kept_font_files(
    std::span<const std::filesystem::path> sources);

// Copies each glyph file that the data folder lacks from the first source
// folder that has it. A file already there, in any letter case (DOS names
// match regardless), is the user's and stays. A file no source folder has is
// left out quietly: the calibration screen then goes without those texts.
// Returns a message for each copy that failed.
std::vector<std::string> install_font_files(const std::filesystem::path& data_folder,
                                            std::span<const std::filesystem::path> sources);

}  // namespace host
