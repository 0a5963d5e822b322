// The screen's extent in pointer coordinates: the driver contract's
// (driver/pointer_extent.h), under the simulated driver's names.
#pragma once

#include "driver/pointer_extent.h"

namespace host::touch {

using driver::PointerExtent;
using driver::pointer_extent;

}  // namespace host::touch
