#include "host/app/font_install.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/ui/output_file.h"

namespace host {
namespace {

bool same_name_any_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

bool folder_has(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (same_name_any_case(entry.path().filename().string(), name)) return true;
  return false;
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
