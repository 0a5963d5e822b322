#include "host/pc/key_codes.h"

#include "pc/key_names.h"

namespace host {

// The names are the programs' own table, so a script, a frontend and the DOS
// key feeder mean the same keystroke by the same name.
std::optional<BiosKey> bios_key_from_name(std::string_view name) { return pc::key_from_name(name); }

std::optional<BiosKey> bios_key_for_char(char c) { return pc::key_for_char(c); }

}  // namespace host
