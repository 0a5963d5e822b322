// padconf-settings export: a calibration of the settings file handed to the
// Linux desktop (desktop_forms.h), for the row in force or the row asked
// for and the file's panel direction.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "tools/settings/desktop_forms.h"

namespace settings_tool {

struct ExportOptions {
  std::string file;
  std::string row;           // as typed after --row; empty: the record in force
  DesktopForm form = DesktopForm::kLibinput;
  std::string screen_size;   // --screen-size WxH; empty: not given
  std::string picture;       // --screen WxH+X+Y; empty: the picture filled the screen
  std::string device_axes;   // --device-range; empty: the converter's 0-1023
  std::string device;        // --device NAME
};

// The line on `out`, notes and refusals on `err`; the exit status.
int run_export(const ExportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace settings_tool
