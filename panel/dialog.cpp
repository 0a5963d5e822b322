#include "panel/dialog.h"

namespace panel {

Dialog::Dialog() = default;

}  // namespace panel
