// Files the session scripts write on the host (dump-png, dump-text): the
// bytes go to a new temporary file in the target's folder, written out to
// the disk, and are renamed over the target only when that is a regular
// file or missing. A FIFO, a device, a folder or a link in its place is
// left as it is and refused, so a snapshot never replaces /dev/something or
// writes through a link; nothing is ever opened that could block.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace host {

// False, with `error` saying what is wrong with which file, when the file
// was not written; the target is then as it was.
bool write_output_file(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string& error);

}  // namespace host
