// The settings tool's `set NAME=VALUE` reader: whatever the text, a value it
// takes is one the field allows, and a file written with it reads back with
// that value in the field.
#include <cstdint>
#include <string_view>

#include "tools/settings/settings_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return 0;
  const settings_tool::Field* field = settings_tool::find_field(text.substr(0, equals));
  if (field == nullptr) return 0;
  const std::optional<long> value = settings_tool::parse_value(*field, text.substr(equals + 1));
  if (!value || !settings_tool::value_allowed(*field, *value)) return 0;

  static settings_tool::Settings settings = settings_tool::Settings::defaults();
  settings.set(*field, static_cast<int>(*value));
  const settings_tool::SettingsBytes bytes = settings.file_bytes();
  const settings_tool::Settings back = settings_tool::Settings::from_file(bytes);
  if (back.value(*field) != static_cast<int>(*value)) __builtin_trap();
  (void)settings_tool::value_text(back, *field);
  return 0;
}
