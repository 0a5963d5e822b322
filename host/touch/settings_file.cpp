#include "host/touch/settings_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <vector>

#include "driver/settings_from_file.h"

namespace host::touch {
namespace {

namespace fs = std::filesystem;
using namespace driver;

bool same_name_ignoring_case(const std::string& a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

constexpr const char* kWarningPrefix = "touch driver: ";

}  // namespace

fs::path settings_file_path(const fs::path& drive_c) {
  std::error_code ec;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(drive_c, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (same_name_ignoring_case(name, kSettingsFileName)) matches.push_back(name);
  }
  if (matches.empty()) return drive_c / std::string(kSettingsFileName);
  // Several spellings of one name: the exact one, else the first in order,
  // so that the choice does not depend on the order of the directory.
  std::sort(matches.begin(), matches.end());
  const auto exact = std::find(matches.begin(), matches.end(), std::string(kSettingsFileName));
  return drive_c / (exact != matches.end() ? *exact : matches.front());
}

void decode_settings(std::span<const uint8_t> bytes, uintmax_t file_size, Block block, const std::string& file_name,
                     std::ostream& warnings) {
  const auto size32 = static_cast<uint32_t>(std::min<uintmax_t>(file_size, UINT32_MAX));
  const SettingsFileOutcome outcome = lay_settings_file(block, bytes, size32);
  if (outcome.short_file) {
    warnings << kWarningPrefix << file_name << " holds " << file_size << " bytes, fewer than "
             << kSettingsFileBytes << "; the settings it lacks keep their defaults\n";
  } else if (outcome.long_file) {
    warnings << kWarningPrefix << file_name << " holds " << file_size << " bytes, more than "
             << kSettingsFileBytes << "; only the first " << kSettingsFileBytes << " are used\n";
  }
  for (size_t i = 0; i < kSettingBytes; ++i) {
    if (!outcome.refused_byte(i)) continue;
    const SettingRule& rule = kSettingRules[i];
    warnings << kWarningPrefix << file_name << ": byte " << i << " (" << rule.name << ") holds "
             << unsigned{outcome.file_values[i]} << ", outside " << unsigned{rule.min} << "-" << unsigned{rule.max}
             << "; using " << unsigned{rule.fallback} << "\n";
  }
}

fs::path load_settings(const fs::path& drive_c, Block block, std::ostream& warnings) {
  fill_default_block(block);
  const fs::path file = settings_file_path(drive_c);

  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) {
    write_settings_file(file, block, warnings);
    return file;
  }
  if (status.type() != fs::file_type::regular) {
    warnings << kWarningPrefix << file.string() << " is not a readable file; using the default settings\n";
    return file;
  }

  // One byte more than the layout tells an oversized file from an exact one
  // without reading a huge file whole.
  std::vector<uint8_t> bytes(kSettingsFileBytes + 1);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    warnings << kWarningPrefix << "cannot read " << file.string() << "; using the default settings\n";
    return file;
  }
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  uintmax_t size = bytes.size();
  if (size > kSettingsFileBytes) {
    // Only for the warning, which tells how long the file really is.
    const uintmax_t real = fs::file_size(file, ec);
    if (!ec && real > size) size = real;
  }
  decode_settings(bytes, size, block, file.string(), warnings);
  return file;
}

bool write_settings_file(const fs::path& file, ConstBlock block, std::ostream& warnings) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(kSettingsFileBytes));
  out.close();
  if (!out) {
    warnings << kWarningPrefix << "cannot write " << file.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace host::touch
