#include "host/app/font_install.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/base/output_file.h"
#include "host/pc/dos/dos_paths.h"

namespace host {
namespace {

// Found as DOS finds names (any letter case), or refused by DOS (a link out
// of the folder or to nowhere): either way the entry is not the install's
// to write.
bool folder_has(const std::filesystem::path& folder, std::string_view name) {
  const DosPath path = resolve_dos_path(folder, name);
  return path.exists || !path.refused_link.empty();
}

// Copies through a temporary file of a name made new for the copy and
// renames it into place, so that a copy cut short never leaves a short
// glyph file that would count as present next time, and no link planted in
// the data folder under a temporary name is ever written through.
bool copy_whole(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  std::ifstream in(from, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error = "cannot read " + from.string();
    return false;
  }
  std::string why;
  if (!write_output_file(to, bytes, why)) {
    error = "cannot copy " + from.string() + " to " + to.string() + ": " + why;
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::filesystem::path> font_source_folders(const std::filesystem::path& program_file) {
  if (program_file.empty()) return {};
  const std::filesystem::path folder = program_file.parent_path();
  return {folder / "fonts", folder.parent_path() / "share" / "padconf"};
}

std::filesystem::path running_program_file() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

std::vector<std::pair<std::string_view, std::filesystem::path>> kept_font_files(
    std::span<const std::filesystem::path> sources) {
  std::vector<std::pair<std::string_view, std::filesystem::path>> kept;
  for (std::string_view name : kFontFileNames) {
    for (const std::filesystem::path& source : sources) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(source / name, ec)) continue;
      kept.emplace_back(name, source / name);
      break;
    }
  }
  return kept;
}

std::vector<std::string> install_font_files(const std::filesystem::path& data_folder,
                                            std::span<const std::filesystem::path> sources) {
  std::vector<std::string> failures;
  for (std::string_view name : kFontFileNames) {
    if (folder_has(data_folder, name)) continue;
    for (const std::filesystem::path& source : sources) {
      const std::filesystem::path from = source / name;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(from, ec)) continue;
      std::string error;
      if (!copy_whole(from, data_folder / name, error)) failures.push_back(error);
      break;
    }
  }
  return failures;
}

}  // namespace host
