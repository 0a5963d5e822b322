// Rewriting a file the way the programs rewrite theirs: through DOS on a PC
// whose drive C: is the file's folder, with the shared replacement
// (pc/file_replace.h), so that the file holds the old bytes or the new ones,
// never a mix, and a failure leaves no temporary file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "pc/file_replace.h"

namespace host {
class EmulatedPc;
}

namespace settings_tool {

struct WriteResult {
  bool written = false;
  std::string message;  // on failure: what happened and what the file holds now
};

// `before` runs on the PC just before the replacement (tests arm a failing
// write there).
WriteResult replace_file_safely(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                                const std::function<void(host::EmulatedPc&)>& before = {});

}  // namespace settings_tool
