// How the simulated touch panel is mounted and how its converter behaves,
// as the launcher's --panel flag gives it: comma-separated items
//   swap        the raw X word follows the vertical position (axes exchanged)
//   mirror-x    the horizontal axis runs backwards
//   mirror-y    the vertical axis runs backwards
//   noise=N     each report jitters by up to N converter units either way
//   seed=N      start of the jitter's pseudo-random sequence (repeatable runs)
//   range=LO-HI raw values from LO (left/top) to HI (right/bottom)
//   dead        the panel never reports a touch
//   device=PATH the panel is a live input device (/dev/input/eventN)
//   nograb      with device=: leave the device to the desktop as well
//   recording=FILE  the panel is an evemu recording, replayed in virtual time
// With device= or recording= the mounting items apply to the real panel's
// positions as they would to the simulated glass's (the device's own axis
// range taken as the glass), so "recording=FILE,mirror-x" mirrors.
// The mirror items are judged after the exchange has been undone, exactly as
// the bits of the panel direction code are: "swap,mirror-x" is the mounting
// that a calibration finds as direction code 5, so the driver with that code
// puts the touch back where it was made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::touch {

struct PanelOptions {
  bool swap = false;
  bool mirror_x = false;
  bool mirror_y = false;
  bool dead = false;
  int noise = 0;
  uint32_t seed = 0x5EED1234;
  int range_lo = 0;
  int range_hi = 1023;
  std::string device;     // device=PATH
  std::string recording;  // recording=FILE
  bool grab = true;       // false with nograb

  bool real() const { return !device.empty() || !recording.empty(); }

  // The mounting as a panel direction code: 1 mirror X, 2 mirror Y, 4 exchange.
  uint8_t direction_code() const {
    return static_cast<uint8_t>((mirror_x ? 1 : 0) | (mirror_y ? 2 : 0) | (swap ? 4 : 0));
  }
};

inline constexpr int kMaxNoise = 1000;
inline constexpr int kMaxRawValue = 32767;  // raw words are read as signed 16-bit numbers

// Empty text gives the defaults. On a bad item returns nothing and `error`
// names the item and what is wrong with it.
std::optional<PanelOptions> parse_panel_options(std::string_view text, std::string& error);

}  // namespace host::touch
