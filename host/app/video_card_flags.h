// The flags that set up the emulated PC's video card: the VESA BIOS's
// version, windows, granularity, window function and modes, and the size
// of video memory. Kept as given on the command line and checked in one
// place, so every bad value is reported with its flag.
#pragma once

#include <optional>
#include <string>

#include "host/pc/machine/emulated_pc.h"

namespace host {

struct VideoCardFlags {
  bool vesa = true;  // --vesa
  std::optional<std::string> vesa_version, vesa_granularity, vesa_windows, vesa_window_function, vesa_modes,
      vesa_refuse, video_memory;
};

// Fills the video side of `config` from the flags. On a bad value returns
// false with `error` naming the flag, the value and what is wrong.
bool apply_video_card_flags(const VideoCardFlags& flags, PcConfig& config, std::string& error);

}  // namespace host
