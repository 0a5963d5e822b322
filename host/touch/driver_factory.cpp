/*
 * Turns a driver kind into a heap-allocated driver that the caller owns, with a null pointer
 * standing for no driver.
 */
#include "host/touch/driver_factory.h"

namespace host::touch {

std::unique_ptr<TouchDriver> make_driver(DriverKind kind, const PanelOptions& panel, EmulatedPc& pc,
                                         const std::filesystem::path& drive_c, std::ostream& warnings) {
  if (kind == DriverKind::None) return nullptr;
  return std::make_unique<TouchDriver>(kind, panel, pc, drive_c, warnings);
}

}  // namespace host::touch
