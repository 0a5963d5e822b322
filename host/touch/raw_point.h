// One reading of the touch converter: the two raw words as the controller
// sends them, before any calibration.
#pragma once

namespace host::touch {

struct RawPoint {
  int x = 0;  // the word reported as raw X
  int y = 0;  // the word reported as raw Y
  friend bool operator==(const RawPoint&, const RawPoint&) = default;
};

}  // namespace host::touch
