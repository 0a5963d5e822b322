// One session on both sides: the DOS executables under DOSBox (with the
// resident test driver and the key feeder) and the host build (with its
// simulated driver and the same lines as a session script), from the same
// start files; the console output, the exit status and the files after it
// must be the same, byte for byte.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/dosbox/dosbox_fixture.h"

namespace dosbox_test {

struct StartFile {
  std::string name;
  Bytes bytes;
  bool read_only = false;
};

struct Session {
  const char* name;
  const char* program;      // "PADCONF" or "PORTCONF"
  bool touch_driver;        // TOUCHDRV in DOSBox, the simulated touch driver on the host
  std::vector<StartFile> files;
  // Lines for both sides: KEYFEED's file in DOSBox, the --script on the
  // host (key, type, wait, expect, touch, touch-cell and lift).
  std::string keys;
  bool read_only_disk = false;
  // Settings-file bytes the session must have changed, checked in the
  // host's file ({offset, value}): the two sides could agree on a wrong file.
  std::vector<std::pair<size_t, unsigned char>> changed = {};
  // PADCONF's sessions have PADCALIB.EXE beside PADCONF.EXE, as the
  // distribution ships them, unless this is set.
  bool without_calibration_program = false;
  // Flags for the host run's PC (--vesa-refuse 101...), where the DOS side
  // stands for a PC the host must be told about.
  std::vector<std::string> host_flags = {};
};

inline void PrintTo(const Session& s, std::ostream* out) { *out << s.name; }

class BothSidesTest : public DosboxTest {
 protected:
  // Runs `s` on both sides and checks that they agree; skips, saying why,
  // when a program is not built or the start files cannot be made.
  void expect_same_outcome(const Session& s);
};

}  // namespace dosbox_test
