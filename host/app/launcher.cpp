#include "host/app/launcher.h"

namespace host {

int launch(const ProgramInfo&, int, char**) { return 0; }

}  // namespace host
