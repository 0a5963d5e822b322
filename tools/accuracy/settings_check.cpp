/*
 * Loads a settings file into a driver block and converts the touches of a modelled panel with one
 * row's record from such a block. read_settings_block lays the file's bytes over the defaults.
 * check_settings_record takes a block, sends the target and grid touches through the record and
 * direction in it and gathers where they land. print_record_check turns the finished check into
 * text. Nothing is kept between calls, so rows can be checked in any order.
 */
#include "tools/accuracy/settings_check.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/touch/settings_file.h"
#include "host/touch/touch_panel.h"
#include "host/ui/calibration_check.h"
#include "state/video_modes.h"
#include "tools/accuracy/error_figures.h"
#include "tools/accuracy/mounting.h"

namespace accuracy {
namespace {

// The pointer extent the driver uses while the row's mode is in force.
driver::PointerExtent row_extent(int row) {
  // Rows count from 1 and the table from 0, so row must be at least 1: row 0 would wrap round to a
  // huge index.
  const panel::VideoMode& m = panel::A_VIDEO[static_cast<std::size_t>(row - 1)];
  const ModeGeometry g = mode_geometry(row);
  // A VESA mode number does not fit the BIOS's mode byte; 0xFF stands for
  // any such mode, whose size the row gives.
  const auto mode = static_cast<uint8_t>(g.vesa ? 0xFF : std::stoi(std::string(std::string_view(m.mode)), nullptr, 16));
  // The number of the last text row is passed, not the count: 25 rows give 24.
  return driver::pointer_extent(mode, static_cast<uint16_t>(g.columns), static_cast<uint8_t>(g.rows - 1), row);
}

// Indexed first by whether the targets are at the sides, then by the target's number; both sets
// run clockwise.
const char* kTargetNames[2][4] = {{"top-left", "top-right", "bottom-right", "bottom-left"},
                                  {"top", "right", "bottom", "left"}};

}  // namespace

std::optional<std::array<uint8_t, driver::kBlockBytes>> read_settings_block(const std::filesystem::path& file,
                                                                            std::ostream& warnings,
                                                                            std::string& error) {
  std::error_code ec;
  // The error_code forms report a failed lookup as false instead of throwing, so the caller gets a
  // reason in error.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = std::filesystem::exists(file, ec) ? "it is not a regular file" : "no such file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "it cannot be read";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(driver::kSettingsFileBytes);
  char c;
  // No more than one byte past the layout: enough to tell a long file.
  while (bytes.size() <= driver::kSettingsFileBytes && in.get(c)) bytes.push_back(static_cast<uint8_t>(c));
  // At most one byte past the layout was read, so the true length is asked for separately. If that
  // fails, the number of bytes read takes its place.
  const uintmax_t size = std::filesystem::file_size(file, ec);
  std::array<uint8_t, driver::kBlockBytes> block{};
  // This has to come before decoding, which lays the file's bytes over these defaults.
  driver::fill_default_block(driver::Block{block});
  std::ostringstream reported;
  host::touch::decode_settings(bytes, ec ? bytes.size() : size, driver::Block{block}, file.string(), reported);
  // The driver's words, under this tool's name.
  std::istringstream lines(reported.str());
  for (std::string line; std::getline(lines, line);) {
    constexpr std::string_view kPrefix = "touch driver: ";
    // "touch driver: X" becomes "padconf-accuracy: X"; a line without the prefix is kept whole.
    warnings << "padconf-accuracy: " << (line.starts_with(kPrefix) ? line.substr(kPrefix.size()) : line) << "\n";
  }
  return block;
}

RecordCheck check_settings_record(driver::ConstBlock block, int row, uint8_t mounting, int grid, int noise,
                                  bool sides) {
  RecordCheck c;
  c.row = row;
  c.mounting = mounting;
  c.record = driver::read_record(block, row);
  // Only the low three bits count, so the direction stays within 0-7: a byte of 0x0B gives 3.
  c.direction = static_cast<uint8_t>(block[driver::kPanelDirection] & 7);
  c.extent = row_extent(row);
  const ModeGeometry mode = mode_geometry(row);
  host::touch::TouchPanel panel(panel_for(mounting, noise));
  const auto land = [&](GlassPoint at) {
    // A touch for which the panel gives no words is converted from default ones, so every point
    // still yields a sample.
    const driver::RawWords raw = panel.touch(at.fx, at.fy).value_or(driver::RawWords{});
    return TouchSample{at, driver::raw_to_pointer(raw, c.direction, c.record, c.extent.width, c.extent.height)};
  };
  const std::array<GlassPoint, 4> targets = target_points(mode, sides);
  for (std::size_t i = 0; i < 4; ++i) c.targets[i] = land(targets[i]);

  // No calibration ran here; the flag lets the grid result count as that of a run whose
  // calibration went through.
  c.grid.calibrated = true;
  c.grid.extent = c.extent;
  c.grid.record = c.record;
  c.grid.direction = c.direction;
  for (const GlassPoint& at : grid_points(grid)) c.grid.samples.push_back(land(at));

  c.problem = host::check_record(c.record).problem;
  // The target touches are judged together with the grid's, so one bad corner is enough to make
  // the record implausible.
  std::vector<TouchSample> all(c.targets.begin(), c.targets.end());
  all.insert(all.end(), c.grid.samples.begin(), c.grid.samples.end());
  c.plausible = c.problem.empty() && error_figures(all, c.extent, mode).meets_goal;
  return c;
}

void print_record_check(std::ostream& out, const RecordCheck& c) {
  const ModeGeometry mode = mode_geometry(c.row);
  const driver::CalibrationRecord& r = c.record;
  out << "row " << c.row << " (" << mode_label(c.row) << "): X " << r.x1 << " " << r.x2 << " " << r.x3 << ", Y "
      << r.y1 << " " << r.y2 << " " << r.y3 << "; panel direction " << unsigned{c.direction} << " ("
      << host::direction_words(c.direction) << "); touches on a panel mounted " << mounting_name(c.mounting) << "\n";
  // The check does not store which targets were used, so the first one tells: the middle of the
  // top edge has fx near 0.5, while a corner lies outside the middle half.
  const bool sides = c.targets[0].glass.fx > 0.25 && c.targets[0].glass.fx < 0.75;
  out << "  target        touch at      lands at      off (px)  off (cells)\n";
  for (std::size_t i = 0; i < 4; ++i) {
    const TouchSample& s = c.targets[i];
    const TouchError e = touch_error(s, c.extent, mode);
    char line[160];
    // Glass positions are fractions, scaled here to pointer units: fx 0.5 on a width of 640 prints
    // as 320.
    std::snprintf(line, sizeof line, "  %-12s  %5.0f,%-6.0f  %5d,%-6d  %8.2f  %11.2f\n", kTargetNames[sides][i],
                  s.glass.fx * c.extent.width, s.glass.fy * c.extent.height, s.pointer.x, s.pointer.y, e.pixels,
                  e.cells);
    out << line;
  }
  if (!c.problem.empty()) out << "  implausible record: " << c.problem << "\n";
}

}  // namespace accuracy
