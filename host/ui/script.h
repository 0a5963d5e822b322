// Session scripts: one command a line, '#' starts a comment.
//   key NAME | type "TEXT" | touch FX FY | touch-cell ROW COL | lift | wait MS
//   buttons none|left,right,middle
//   expect "TEXT" | expect-at ROW COL "TEXT" | expect-file NAME HEX@OFFSET
//   expect-pixel X Y RRGGBB | expect-png FILE
//   dump-text FILE | dump-png FILE
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/pc/bios/key_codes.h"

namespace host {

// The commands' texts and bytes are views into the script's own copy of its
// text (ScriptTexts), which every copy of the Script shares: a command is
// valid as long as a Script it came from is.
struct ScriptCommand {
  enum class Kind : uint8_t { Key, Type, Touch, TouchCell, Lift, Wait, Expect, ExpectAt, ExpectFile, DumpText, DumpPng,
                              Buttons, ExpectPixel, ExpectPng };
  Kind kind{};
  uint8_t row = 0, col = 0;    // TouchCell, ExpectAt
  BiosKey key = 0;             // Key
  uint16_t buttons = 0;        // Buttons: mouse function 3's bits, 1 left, 2 right, 4 middle
  uint16_t x = 0, y = 0;       // ExpectPixel: in the mode's pixels (text modes: dots)
  int line = 0;                // 1-based line in the script file
  uint32_t ms = 0;             // Wait
  uint32_t offset = 0;         // ExpectFile
  uint32_t rgb = 0;            // ExpectPixel: 0xRRGGBB
  double fx = 0, fy = 0;       // Touch
  std::string_view source;     // the line as written, for messages
  std::string_view text;       // Type, Expect, ExpectAt (UTF-8); file name of ExpectFile, DumpText, DumpPng, ExpectPng
  std::span<const uint8_t> bytes;  // ExpectFile
};

struct ScriptTexts;

struct Script {
  std::vector<ScriptCommand> commands;
  std::shared_ptr<const ScriptTexts> texts;  // what the commands' views point into
};

// Parses a whole script. On a bad line returns nothing and sets `error` to
// "line N: what is wrong".
std::optional<Script> parse_script(std::string_view text, std::string& error);

// Every command the parser knows, by name in its table's order, joined by
// ", " (the launcher's --help lists them from here).
std::string script_command_names();

}  // namespace host
