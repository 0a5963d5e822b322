#include "state/dialog.h"

namespace panel {

Dialog::Dialog() = default;

}  // namespace panel
