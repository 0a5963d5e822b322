// Which resident driver sits on INT 33h, as the launcher's --driver flag says:
//   touch        the touch driver: mouse functions and its extension functions
//   mouse        a plain mouse driver: the standard functions only; a press is
//                the left button where it is made
//   none         nothing on INT 33h (the launcher installs no handler)
// and, to try the control panel's refusals, touch drivers with one fault:
//   foreign      gives another OEM identity ("XY") in function 8000h
//   reversed-id  gives "QM" with its two letters in the wrong bytes
//   block-fails  answers function 8006h with AX = 1 (no setting block)
#pragma once

#include <optional>
#include <string_view>

namespace host::touch {

enum class DriverKind { Touch, Mouse, None, Foreign, ReversedId, BlockFails };

std::optional<DriverKind> parse_driver_kind(std::string_view name);
std::string_view driver_kind_name(DriverKind kind);

}  // namespace host::touch
