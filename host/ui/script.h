// Session scripts: one command a line, '#' starts a comment.
//   key NAME | type "TEXT" | touch FX FY | touch-cell ROW COL | lift | wait MS
//   buttons none|left,right,middle
//   expect "TEXT" | expect-at ROW COL "TEXT" | expect-file NAME HEX@OFFSET
//   expect-pixel X Y RRGGBB | expect-png FILE
//   dump-text FILE | dump-png FILE
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/pc/bios/key_codes.h"

namespace host {

struct ScriptCommand {
  enum class Kind { Key, Type, Touch, TouchCell, Lift, Wait, Expect, ExpectAt, ExpectFile, DumpText, DumpPng, Buttons,
                    ExpectPixel, ExpectPng };
  Kind kind{};
  int line = 0;            // 1-based line in the script file
  std::string source;      // the line as written, for messages
  BiosKey key = 0;         // Key
  std::string text;        // Type, Expect, ExpectAt (UTF-8); file name of ExpectFile, DumpText, DumpPng, ExpectPng
  double fx = 0, fy = 0;   // Touch
  int row = 0, col = 0;    // TouchCell, ExpectAt
  uint64_t ms = 0;         // Wait
  std::vector<uint8_t> bytes;  // ExpectFile
  uint32_t offset = 0;         // ExpectFile
  uint16_t buttons = 0;        // Buttons: mouse function 3's bits, 1 left, 2 right, 4 middle
  int x = 0, y = 0;            // ExpectPixel: in the mode's pixels (text modes: dots)
  uint32_t rgb = 0;            // ExpectPixel: 0xRRGGBB
};

struct Script {
  std::vector<ScriptCommand> commands;
};

// Parses a whole script. On a bad line returns nothing and sets `error` to
// "line N: what is wrong".
std::optional<Script> parse_script(std::string_view text, std::string& error);

// Every command the parser knows, by name in its table's order, joined by
// ", " (the launcher's --help lists them from here).
std::string script_command_names();

}  // namespace host
