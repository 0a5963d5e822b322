// The settings file: the first 528 bytes of the block layout, rebuilt from
// the variables, written to the path the driver gives. The new file is
// written beside the old one under a temporary name and takes the old one's
// place only once it is complete, so a failed save never leaves a half file.
#pragma once

#include <string_view>

#include "console/fixed_text.h"
#include "panel/setting_block.h"
#include "state/context.h"

namespace panel {

enum class SaveOutcome {
  kSaved,
  kNoPath,         // the path area is empty
  kCannotCreate,   // the temporary file
  kCannotWrite,    // DOS refused the write
  kDiskFull,       // fewer bytes written than asked
  kCannotClose,
  kCannotReplace,  // the old file stays or is gone; the new settings are in the temporary file
};

// Room for the longest path area and an extension put in place of none.
using SettingsPath = console::FixedText<kPathBytes + 4>;

// The same folder and base name with the extension "$$$" ("$$1" when the
// file's own extension is "$$$", so that the two names never meet).
SettingsPath temporary_settings_path(std::string_view path);

// Writes the settings file without any console output.
SaveOutcome write_settings_file(pc::Machine& m, const State& s);

// Writes the settings file; with `show`, reports it on the console: "Save All
// Settings To", the path in bright white, " ... ", then after up to a second
// (a key ends the wait) "OK" or what failed, and two line breaks. True when
// the file was written.
bool SAVE2INI(panel::Context& c, bool show);

}  // namespace panel
