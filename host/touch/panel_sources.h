// The panel source the --panel options ask for: the simulated panel, a live
// input device (device=PATH) or a recording (recording=FILE).
#pragma once

#include <memory>
#include <string>

#include "host/touch/panel_options.h"
#include "host/touch/panel_source.h"

namespace host::touch {

struct OpenedPanel {
  std::unique_ptr<PanelSource> source;  // nothing when refused
  // Said to the user before the run: why a device or recording serves as a
  // dead panel, a grab that failed... one line each.
  std::string messages;
  // When nothing is opened: what is wrong (the device or file named). A
  // device that cannot be read for want of permission names the `input` group;
  // a library that does not load (libevdev, libevemu) names its package.
  std::string refusal;
};

OpenedPanel open_panel_source(const PanelOptions& options);

}  // namespace host::touch
