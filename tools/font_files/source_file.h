// Reading a font source as it ships: plain or gzip-compressed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fonts {

// The whole file, unpacked when it is gzip data. Nothing, with `error` set,
// when it cannot be read or does not unpack.
std::optional<std::vector<uint8_t>> read_source_file(const std::filesystem::path& file, std::string& error);

}  // namespace fonts
