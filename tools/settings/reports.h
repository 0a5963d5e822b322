// What `show` and `diff` print, as text for people and as JSON for scripts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/settings/tool_files.h"

namespace settings_tool {

void show_text(const ToolFile& file, std::ostream& out);
void show_json(const ToolFile& file, std::ostream& out);

// One field of either kind of file, for comparing: its name, its value as
// written in the file ("2", "03F8") and the text beside it.
struct NamedValue {
  std::string name;
  std::string value;
  std::string text;
};
std::vector<NamedValue> named_values(const ToolFile& file);

// Both files are of the same kind. True when they differ.
bool diff_text(const ToolFile& a, const ToolFile& b, std::ostream& out);
bool diff_json(const ToolFile& a, const ToolFile& b, std::ostream& out);

}  // namespace settings_tool
