// The driver's settings file in the data folder (drive C:'s root): the first
// 528 bytes of the setting block. Read when the driver starts; a missing file
// is written with the defaults, as on the first run after installation, and
// one a save cut short left as its temporary file or backup is taken back.
// The file is reached through the emulated DOS, under the rule the programs
// keep: no link out of the folder, no FIFO or device, a read-only folder left
// unwritten. Whatever the file holds, the driver starts: what cannot be used
// is replaced by its default and named in a warning.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>

#include "driver/block_layout.h"

namespace host::touch {

// The settings file in `drive_c` as DOS resolves its name (without regard to
// case, an exact match first); the exact name in `drive_c` when there is none.
std::filesystem::path settings_file_path(const std::filesystem::path& drive_c);

// Lays the file's bytes over a block that holds the defaults as the driver
// contract does (driver/settings_from_file.h). Warns, naming `file_name`,
// about a file shorter or longer than the layout (`file_size` is its whole
// length; `file_bytes` may hold only its start) and about each byte out of
// range.
void decode_settings(std::span<const uint8_t> file_bytes, uintmax_t file_size, driver::Block block,
                     const std::string& file_name, std::ostream& warnings);

// Fills `block` from the settings file in `drive_c`, or with the defaults
// (writing the file when it is missing). Returns the file's path.
std::filesystem::path load_settings(const std::filesystem::path& drive_c, driver::Block block, std::ostream& warnings);

// Writes the first 528 bytes of the block; false (and a warning) on failure.
bool write_settings_file(const std::filesystem::path& file, driver::ConstBlock block, std::ostream& warnings);

}  // namespace host::touch
