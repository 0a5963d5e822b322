// Who the serial-port setup program is: the names it shows and the files it
// reads, assigned first at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "driver/identity.h"

namespace portsetup {

// P_OEM_NAME until the OEM name file says otherwise
inline constexpr std::string_view kDefaultOemName = driver::kDefaultOemName;
inline constexpr std::string_view P_OEM_IDNO = driver::kIdLetters;
inline constexpr std::string_view P_OEM_FILE = driver::kOemNameFile;
inline constexpr std::string_view kProgramTitle = "Serial Port Parameter Setup";  // P_SYSTEM before the title is composed
inline constexpr std::string_view P_VERSION = driver::kVersion;

// The data file: P_OEM_IDNO + "COMSET.INI".
inline constexpr std::string_view P_COMX_INI = "QMCOMSET.INI";
static_assert(P_COMX_INI.substr(0, P_OEM_IDNO.size()) == P_OEM_IDNO && P_COMX_INI.substr(P_OEM_IDNO.size()) == "COMSET.INI");
inline constexpr std::size_t P_COMX_LEN = 32;

// The OEM name file is read this far; its first line there is the name.
inline constexpr std::size_t kOemNameBytes = driver::kOemNameBytes;

}  // namespace portsetup
