/*
 * Loads one file for the tool and sorts it by length alone, without looking at its content.
 * read_tool_file turns away missing paths and folders, reads at most one byte past the longer
 * kind, and leaves the wording for a length that fits neither kind to size_problem. On failure the
 * caller gets nothing, and a message that starts with the path.
 */
#include "tools/settings/tool_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "driver/block_layout.h"
#include "portsetup/identity.h"

namespace settings_tool {

namespace {

constexpr std::uintmax_t kSettingsBytes = driver::kSettingsFileBytes;
constexpr std::uintmax_t kPortBytes = portsetup::P_COMX_LEN;

// A name ending in "COMSET.INI" (any case), as the serial-port file's does.
bool named_as_port_file(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  constexpr std::string_view kEnding = "COMSET.INI";
  // The length test must come first: for a 5-character name, 5 - 10 wraps to a huge position and
  // compare would throw.
  return name.size() >= kEnding.size() && name.compare(name.size() - kEnding.size(), kEnding.size(), kEnding) == 0;
}

// Expects a size that is neither 32 nor 528. The name matters only between the two: 300 bytes is
// too long for a port file if named so, else too short for a settings file.
std::string size_problem(std::uintmax_t size, const std::filesystem::path& path) {
  const std::string bytes = std::to_string(size) + (size == 1 ? " byte" : " bytes");
  if (size < kPortBytes)
    return bytes + ", too short for a driver settings file (528 bytes) or a serial-port file (32 bytes)";
  if (size > kSettingsBytes) return bytes + ", too long for a driver settings file (528 bytes)";
  if (named_as_port_file(path)) return bytes + ", too long for a serial-port file (32 bytes)";
  return bytes + ", too short for a driver settings file (528 bytes)";
}

}  // namespace

std::string kind_name(FileKind kind) {
  return kind == FileKind::kSettings ? "driver settings file" : "serial-port file";
}

std::optional<ToolFile> read_tool_file(const std::filesystem::path& path, std::string& error) {
  const std::string name = path.string();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    error = name + ": no such file";
    return std::nullopt;
  }
  if (std::filesystem::is_directory(status)) {
    error = name + ": a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = name + ": cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  // One byte more than the longest kind, to tell a long file without
  // reading all of it.
  std::vector<uint8_t> bytes(kSettingsBytes + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets eofbit and failbit, which is normal here, so only badbit
  // counts as a failure.
  if (in.bad()) {
    error = name + ": cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  std::uintmax_t size = bytes.size();
  if (size > kSettingsBytes) {
    // The buffer stops at 529 bytes, so the message needs the real length; if that query fails, it
    // reports 529.
    const std::uintmax_t whole = std::filesystem::file_size(path, ec);
    if (!ec) size = whole;
  }
  if (size != kSettingsBytes && size != kPortBytes) {
    error = name + ": " + size_problem(size, path);
    return std::nullopt;
  }
  return ToolFile{path, size == kPortBytes ? FileKind::kPorts : FileKind::kSettings, std::move(bytes)};
}

}  // namespace settings_tool
