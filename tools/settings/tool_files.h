// Reading the files the tool works on: a driver settings file (528 bytes) or
// a serial-port data file (32 bytes), told apart by their size. A longer file
// is read as its reader reads it: the driver takes the first 528 bytes, and
// PORTCONF the first 32 of its file (a name ending in COMSET.INI); the bytes
// after them are kept. Anything else is refused with a message that names
// the file and what is wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace settings_tool {

enum class FileKind { kSettings, kPorts };

struct ToolFile {
  std::filesystem::path path;
  FileKind kind = FileKind::kSettings;
  std::vector<uint8_t> bytes;  // the whole file

  // The bytes the file's reader takes (528 or 32), and how many follow them.
  std::size_t layout_size() const;
  std::size_t trailing_size() const { return bytes.size() - layout_size(); }
};

// The longest file the tool reads: far more than any file of the driver's
// or PORTCONF's, little enough to hold in memory.
inline constexpr std::uintmax_t kLongestFile = 1024 * 1024;

// The file, or nothing and `error` ("QMPS2.INI: 300 bytes, too short for a
// driver settings file (528 bytes)").
std::optional<ToolFile> read_tool_file(const std::filesystem::path& path, std::string& error);

// What an entry of type `mode` is when it is no regular file ("a FIFO, not a
// regular file"); empty for a regular file. The tool reads and writes
// regular files only, so that nothing it opens can block.
std::string not_a_file(mode_t mode);

// "driver settings file" or "serial-port file".
std::string kind_name(FileKind kind);

}  // namespace settings_tool
