// What the driver learns of a calibration from the calls a program makes:
// the points it took (a touched reading read over and over until the
// program had enough of it, while a target was shown) and, once the run is
// accepted, the record and panel direction it sends. The driver hands the
// result on as news for the frontends (host/pc/machine/driver_news.h); nothing here
// changes an answer the program gets.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "driver/block_layout.h"
#include "driver/raw_to_pointer.h"
#include "driver/setting_commands.h"
#include "host/pc/machine/driver_news.h"

namespace host::touch {

class CalibrationWatch {
 public:
  // Identical touched readings in a row that make a point: what a
  // calibration reads before it takes one (the first reading and 1024 more).
  static constexpr uint32_t kPointReads = 1025;

  // Where the target shown when a point is taken stands, as fractions of the
  // screen; nothing when no target is shown.
  struct Target {
    double fx = 0, fy = 0;
  };

  // A raw sample as answered; `target` is asked for only when the reading
  // becomes a point.
  template <typename TargetNow>
  void raw_read(driver::RawWords raw, bool touched, TargetNow&& target) {
    if (!touched) {
      run_ = 0;
      taken_in_touch_ = false;
      return;
    }
    run_ = run_ > 0 && raw == run_raw_ ? run_ + 1 : 1;
    run_raw_ = raw;
    if (run_ == kPointReads && !taken_in_touch_) {
      taken_in_touch_ = true;
      take(raw, target());
    }
  }
  // A setting command the driver carried out, with the block after it.
  void command(const driver::SettingCommand& command, driver::ConstBlock block);

  const std::optional<FiledCalibration>& filed() const { return filed_; }

 private:
  struct Taken {
    driver::RawWords raw;
    std::optional<Target> target;
  };
  void take(driver::RawWords raw, std::optional<Target> target);

  uint32_t run_ = 0;
  driver::RawWords run_raw_{};
  bool taken_in_touch_ = false;
  std::vector<Taken> taken_;  // since the last row was chosen, at most a few
  uint32_t serial_ = 0;
  std::optional<FiledCalibration> filed_;
  bool refile_ = false;  // the run's values may yet be filed under its own row
};

}  // namespace host::touch
