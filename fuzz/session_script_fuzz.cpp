// Session scripts: a script is taken whole or refused with a message that
// names its line.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/ui/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto script = host::parse_script(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script && error.rfind("line ", 0) != 0) __builtin_trap();
  if (script)
    for (const host::ScriptCommand& command : script->commands)
      if (command.line < 1) __builtin_trap();
  return 0;
}
