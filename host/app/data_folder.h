// The folder that is drive C: of the emulated PC.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

// $XDG_DATA_HOME/padconf, else ~/.local/share/padconf.
std::optional<std::filesystem::path> default_data_folder(std::string& error);

// Makes the folder when it is missing, marked as one whose first-run files
// (sample_data.h) are still to write, and checks that it is a folder. On
// failure `error` says what is wrong with which folder.
bool make_data_folder(const std::filesystem::path& folder, std::string& error);

// In a folder make_data_folder gave, once the program holds it (folder_lock.h,
// so that two first runs never write the same files at once): writes the
// first-run files still to make and, when `must_be_writable`, checks that
// files can be created in it. On failure `error` says what is wrong with
// which folder. First-run files that cannot be written go to `warnings`; the
// next start tries them again.
bool prepare_data_folder(const std::filesystem::path& folder, bool must_be_writable, std::string& error,
                         std::vector<std::string>* warnings = nullptr);

}  // namespace host
