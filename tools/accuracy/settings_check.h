// padconf-accuracy --settings: a settings file a user already has, checked
// without calibrating. For each chosen row the record filed there and the
// file's panel direction convert touches of a panel of the chosen mounting
// (by default the one that direction undoes) the way the driver would:
// the touches at the calibration's targets and at a grid over the glass,
// where each lands and how far from where it belongs, and whether the
// record makes sense at all.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "driver/block_layout.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/mode_geometry.h"

namespace accuracy {

// The settings file's block: its bytes over the defaults, as the driver
// loads it. Warnings about the file (short, long, bytes out of range) go to
// `warnings`; nothing when the file cannot be read, with the reason in `error`.
std::optional<std::array<uint8_t, driver::kBlockBytes>> read_settings_block(const std::filesystem::path& file,
                                                                            std::ostream& warnings,
                                                                            std::string& error);

struct RecordCheck {
  int row = 0;
  uint8_t mounting = 0;
  driver::CalibrationRecord record{};
  uint8_t direction = 0;
  driver::PointerExtent extent;
  std::array<TouchSample, 4> targets{};  // the calibration's targets, in the order it shows them
  SessionResult grid;                     // the grid touches, as a calibration run's are
  std::string problem;                    // why the record makes no sense; empty when it does
  bool plausible = false;                 // the record makes sense and every touch meets the goal
};

// The touches over a panel of `mounting` with `noise` units of jitter.
RecordCheck check_settings_record(driver::ConstBlock block, int row, uint8_t mounting, int grid, int noise, bool sides);

// The record and the rows of target touches, for one check.
void print_record_check(std::ostream& out, const RecordCheck& check);

}  // namespace accuracy
