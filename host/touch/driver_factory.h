// Builds the resident driver the launcher installs with pc.install_int33()
// and pc.set_pointer_input().
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "host/touch/driver_kind.h"
#include "host/touch/panel_options.h"
#include "host/touch/touch_driver.h"

namespace host {
class EmulatedPc;
}

namespace host::touch {

// Nothing for DriverKind::None: INT 33h then has no handler at all.
// `source`: the panel's reports when it is a real panel (panel_sources.h);
// nothing for the simulated panel.
std::unique_ptr<TouchDriver> make_driver(DriverKind kind, const PanelOptions& panel, EmulatedPc& pc,
                                         const std::filesystem::path& drive_c, std::ostream& warnings,
                                         std::unique_ptr<PanelSource> source = nullptr);

}  // namespace host::touch
