/*
 * Makes the driver for a kind and hands it the panel source; for DriverKind::None the result is
 * null and a source passed in is destroyed.
 */
#include "host/touch/driver_factory.h"

namespace host::touch {

std::unique_ptr<TouchDriver> make_driver(DriverKind kind, const PanelOptions& panel, EmulatedPc& pc,
                                         const std::filesystem::path& drive_c, std::ostream& warnings,
                                         std::unique_ptr<PanelSource> source) {
  if (kind == DriverKind::None) return nullptr;
  return std::make_unique<TouchDriver>(kind, panel, pc, drive_c, warnings, std::move(source));
}

}  // namespace host::touch
