// The serial-port setup program's variables, with the values they start
// with, and the constants of its screen layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/fixed_text.h"
#include "console/form.h"
#include "portsetup/converters.h"
#include "portsetup/identity.h"
#include "portsetup/irq_table.h"

namespace portsetup {

inline constexpr std::size_t kPorts = 4;
inline constexpr std::size_t kRecordBytes = P_COMX_LEN / kPorts;
inline constexpr std::size_t kMenuEntries = kPorts + 1;  // the ports, then "EXIT SETUP"

// One port as the menu shows it and the form edits it.
struct PortEntry {
  char label = ' ';   // shown after "COM"; copied unchanged
  HexDigits address;  // four upper-case hexadecimal digits
  int16_t irq = 0;
  // Record bytes 3 to 7 as the file held them: written back as they were for
  // an IRQ the table has no row for.
  IrqRow bytes_as_read{};
};

// Layout constants: menu buttons, value bars, help line.
inline constexpr int P_MENU_C1 = 13, P_MENU_WW = 20, P_MENU_C2 = 33, P_MENU_C3 = 14;
inline constexpr int P_DATA_C1 = 35, P_DATA_WW = 31, P_DATA_C2 = 66, P_DATA_C3 = 36;
inline constexpr int P_HELP_R0 = 22, P_HELP_C0 = 6, kHelpWidth = 68, P_HELP_C1 = 12, P_HELP_C2 = 43;

inline constexpr std::string_view P_HELP_T1 = "SELECT FUNCTION:[up]/[down]";
inline constexpr std::string_view P_HELP_T2 = "EXECUTE FUNCTION:[enter]";
inline constexpr std::string_view P_HELP_T3 = "MODIFY SETTING:[enter]";
static_assert(P_HELP_C2 == P_HELP_C1 + static_cast<int>(P_HELP_T1.size()) + 4);

// Entry k (from 1) is index k - 1.
inline constexpr std::array<std::string_view, kMenuEntries> A_FUNC{"DETECTE #1", "DETECTE #2", "DETECTE #3",
                                                                    "DETECTE #4", "EXIT SETUP"};
inline constexpr std::array<int, kMenuEntries> A_MENU_R1{11, 13, 15, 17, 19};
inline constexpr std::array<int, kMenuEntries> A_MENU_R2{12, 14, 16, 18, 20};

struct State {
  console::FixedText<kOemNameBytes> P_OEM_NAME{kDefaultOemName};
  console::FixedText<80> P_SYSTEM{kProgramTitle};

  // The data file as read at start.
  std::array<uint8_t, P_COMX_LEN> file_bytes{};
  // Port k (from 1) is A_DATA[k - 1], in file order.
  std::array<PortEntry, kPorts> A_DATA{};
  IrqTable A_INFO{};

  int16_t P_MIN_JOB = 1;
  int16_t P_MAX_JOB = static_cast<int16_t>(kMenuEntries);
  int16_t P_NOW_JOB = static_cast<int16_t>(kMenuEntries);

  // The form's working copies of the port being edited.
  HexDigits F_PORT;
  int16_t F_IRQ = 0;
  console::FormSystem form;
};

}  // namespace portsetup
