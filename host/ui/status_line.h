// The host's own line beside the emulated screen: what the driver has to
// tell (host/pc/machine/driver_news.h) in words for the terminal's status line and
// the window's title. After a calibration: the record filed, the row in
// force and the panel direction, with a warning first when the four points
// make no sense; on a calibration screen that has seen no touch for 10
// seconds: how to leave; at start: a settings file loaded with warnings.
// Works in virtual time, which is wall time in interactive runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/pc/machine/driver_news.h"

namespace host {

class StatusLine {
 public:
  static constexpr uint64_t kSecondNs = 1000000000ull;
  // A calibration screen without a touch for this long says how to leave.
  static constexpr uint64_t kNoTouchNs = 10 * kSecondNs;
  // How long new news stays pressing: shown even where it covers a row of
  // the screen (a terminal the screen fills, a scaled screen's scale note).
  // News is new when its words change (another row put in force, a run's
  // values filed under its own row) or another run files a record.
  static constexpr uint64_t kPressingNs = 15 * kSecondNs;
  // Where the parts do not fit one line, each is shown this long in turn.
  static constexpr uint64_t kPartNs = 4 * kSecondNs;

  static constexpr const char* kNoTouchText = "no touch from the panel: Esc leaves";

  struct Shown {
    std::vector<std::string> parts;  // none: nothing to say
    bool pressing = false;           // new, or a hint the user needs now
    uint64_t since_ns = 0;           // when the news came

    bool empty() const { return parts.empty(); }
    // All parts joined with " | ", for a window title.
    std::string whole() const;
    // What fits `width` columns at virtual time `now_ns`: the whole when it
    // fits, else one part at a time, each for kPartNs, cut to the width.
    std::string line(int width, uint64_t now_ns) const;
  };

  // The news as it stands at `now_ns`; `calibration_screen` while the
  // program shows calibration targets.
  Shown update(const DriverNews& news, bool calibration_screen, uint64_t now_ns);

 private:
  std::optional<uint64_t> screen_since_;  // the calibration screen came up
  std::vector<std::string> parts_;        // the news last seen
  uint32_t serial_ = 0;                   // of its calibration
  uint64_t news_at_ = 0;                  // when it came
};

// The parts of the text after a calibration: a warning when its points make
// no sense, the record and the rows, the panel direction in words.
std::vector<std::string> calibration_parts(const FiledCalibration& filed, int row_in_force);
// The parts of the text after a settings file loaded with warnings.
std::vector<std::string> load_warning_parts(const std::string& warnings);

}  // namespace host
