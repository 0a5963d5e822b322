/*
 * Turns one calibration record of a settings file, together with the file's panel direction, into
 * a single line for a desktop input stack. The options are checked first, then the file, the row
 * and the record, and a refusal at any of these ends the run with an exit status. What passes is
 * combined into one transform from the device to the screen, which desktop_line words in the form
 * asked for. Notes and refusals go to err, and out is written once, at the very end, so a refused
 * export leaves it empty.
 */
#include "tools/settings/export_command.h"

#include "console/text_layout.h"
#include "tools/settings/exit_status.h"
#include "tools/settings/panel_direction_text.h"
#include "tools/settings/record_check.h"
#include "tools/settings/settings_fields.h"
#include "tools/settings/tool_files.h"
#include "tools/settings/video_mode_text.h"

namespace settings_tool {

namespace {

constexpr std::string_view kProgram = "padconf-settings";
// How far the straight line may leave the driver's middle point before the
// user is told (a part of the picture).
constexpr double kNotedDeparture = 0.005;

std::string row_name(int row) {
  return "row " + std::to_string(row) + " (" + std::string(console::trimmed(video_option_text(row))) + ")";
}

// What the options give for the picture and the device; nothing when one is
// refused, said on `err`.
struct Geometry {
  std::optional<Size> screen;
  // Holds a real rectangle only when placed is true; otherwise its sides are zero and it must not
  // reach picture_to_screen.
  Placement picture;
  bool placed = false;  // --screen given
  DeviceAxes axes;
};

// The screen's size is parsed before the picture, because the picture's place is checked against
// it. The first refusal ends the work, so one run reports one bad option.
std::optional<Geometry> geometry_of(const ExportOptions& o, std::ostream& err) {
  Geometry g;
  std::string error;
  if (!o.screen_size.empty()) {
    g.screen = parse_size(o.screen_size, error);
    if (!g.screen) {
      err << kProgram << ": --screen-size: " << error << "\n";
      return std::nullopt;
    }
  }
  if (!o.picture.empty()) {
    const std::optional<Placement> picture = parse_placement(o.picture, error);
    if (!picture) {
      err << kProgram << ": --screen: " << error << "\n";
      return std::nullopt;
    }
    if (!g.screen) {
      err << kProgram << ": --screen " << o.picture
          << " places the picture on a screen whose size is needed too: give it with --screen-size WxH\n";
      return std::nullopt;
    }
    if (picture->x + picture->width > g.screen->width || picture->y + picture->height > g.screen->height) {
      err << kProgram << ": --screen " << o.picture << " reaches outside the screen of --screen-size "
          << o.screen_size << "\n";
      return std::nullopt;
    }
    g.picture = *picture;
    g.placed = true;
  }
  if (o.form == DesktopForm::kTslib && !g.screen) {
    err << kProgram << ": --tslib writes screen pixels: give the screen's size with --screen-size WxH\n";
    return std::nullopt;
  }
  if (!o.device_axes.empty()) {
    const std::optional<DeviceAxes> axes = parse_device_axes(o.device_axes, error);
    if (!axes) {
      err << kProgram << ": --device-range: " << error << "\n";
      return std::nullopt;
    }
    g.axes = *axes;
  }
  if (o.device.find_first_of("\"\n\\") != std::string::npos) {
    err << kProgram << ": --device: a name with a quote, a backslash or a line end cannot go into a udev rule\n";
    return std::nullopt;
  }
  return g;
}

// The row asked for, or the record in force as the driver takes it.
std::optional<int> row_of(const ExportOptions& o, const Settings& s, std::ostream& err) {
  // The typed row and the stored byte are judged by the same field. They part on failure: a bad
  // --row is refused, while a bad byte in the file gives way to the driver's fallback with a note,
  // so that the export matches what the driver does.
  const Field& field = *find_field("calibration-row");
  if (!o.row.empty()) {
    const std::optional<long> row = parse_value(field, o.row);
    if (!row || !value_allowed(field, *row)) {
      err << kProgram << ": --row: \"" << o.row << "\" is no row; allowed: " << allowed_values(field) << "\n";
      return std::nullopt;
    }
    return static_cast<int>(*row);
  }
  const int byte = s.value(field);
  if (value_allowed(field, byte)) return byte;
  const int fallback = driver_fallback(field);
  err << kProgram << ": note: byte 9 holds " << byte << ", no row; the driver uses " << row_name(fallback)
      << ", exported here\n";
  return fallback;
}

}  // namespace

int run_export(const ExportOptions& o, std::ostream& out, std::ostream& err) {
  // Options come before the file, so a bad command line is reported as such even when the file
  // cannot be read.
  const std::optional<Geometry> geometry = geometry_of(o, err);
  if (!geometry) return kStatusUsage;
  std::string error;
  const std::optional<ToolFile> file = read_tool_file(o.file, error);
  if (!file) {
    err << kProgram << ": " << error << "\n";
    return kStatusBadFile;
  }
  if (file->kind != FileKind::kSettings) {
    err << kProgram << ": " << o.file << ": a serial-port file; export reads driver settings files\n";
    return kStatusBadFile;
  }
  const Settings s =
      Settings::from_file(std::span<const uint8_t, driver::kSettingsFileBytes>(file->bytes.data(), driver::kSettingsFileBytes));
  const std::optional<int> row = row_of(o, s, err);
  if (!row) return kStatusUsage;

  const driver::CalibrationRecord record = record_of(s, *row);
  const RecordVerdict verdict = judge_record(record);
  if (verdict.never_calibrated) {
    err << kProgram << ": " << o.file << ": " << row_name(*row)
        << " was never calibrated: its record holds the driver's defaults (" << record_values_text(record)
        << "); calibrate in that mode, or name a calibrated row with --row; nothing exported\n";
    return kStatusRecordRefused;
  }
  // The transform is drawn through the record's edge values alone, so wrong edges would give a
  // plausible-looking line with a wrong mapping.
  if (!verdict.problem.empty()) {
    err << kProgram << ": " << o.file << ": the record of " << row_name(*row) << " cannot be right: "
        << verdict.problem << "; nothing exported\n";
    return kStatusRecordRefused;
  }

  const Field& direction_field = *find_field("panel-direction");
  int direction = s.value(direction_field);
  // Replaced before the transform is built, because device_to_picture looks at single bits: a
  // stored 12 would otherwise act as 4, axes exchanged, though the driver does not take it.
  if (!value_allowed(direction_field, direction)) {
    const int fallback = driver_fallback(direction_field);
    err << kProgram << ": note: byte 10 holds " << direction << ", no panel direction; the driver uses " << fallback
        << " (" << panel_direction_words(fallback) << "), exported here\n";
    direction = fallback;
  }
  // With x1 100, x2 520 and x3 900 the line puts the middle at 420 / 800 = 0.525, which is 0.025
  // off the driver's 0.5 and is noted as 2.5 %. A middle of 512 between 0 and 1023 is only about
  // 0.0005 off and stays below the limit.
  const double departure = straight_line_departure(record);
  if (departure > kNotedDeparture)
    err << kProgram << ": note: the record's middle values bend its mapping; the desktop's straight-line "
        << "transform lies up to " << static_cast<int>(departure * 1000 + 0.5) / 10.0
        << " % of the picture from the driver's\n";

  Affine transform = device_to_picture(record, static_cast<uint8_t>(direction));
  // compose applies its second argument first, so a touch goes from device to picture and then to
  // screen. With 1440x1080+240+0 on 1920x1080, the picture's left edge lands at 240 / 1920 = 0.125
  // and its right edge at 0.125 + 0.75 = 0.875.
  if (geometry->placed) transform = compose(picture_to_screen(geometry->picture, *geometry->screen), transform);
  const FormRequest request{o.form, geometry->axes, geometry->screen, o.device};
  const std::optional<std::string> line = desktop_line(transform, request, error);
  if (!line) {
    err << kProgram << ": " << error << "; nothing exported\n";
    return kStatusRecordRefused;
  }
  if (o.form == DesktopForm::kXinput && o.device.empty())
    err << kProgram << ": note: put the touch screen's name or id from `xinput list` in place of "
        << kDevicePlaceholder << " (or give it with --device NAME)\n";
  if (o.form == DesktopForm::kTslib && o.device_axes.empty())
    err << kProgram << ": note: tslib reads the device's own units; without --device-range the converter's "
        << "0-1023 are taken (padconf --panel list shows a device's ranges)\n";
  err << kProgram << ": " << row_name(*row) << ", panel direction " << direction << " ("
      << panel_direction_words(direction) << "), the picture "
      << (geometry->placed ? "at " + o.picture + " of " + o.screen_size : std::string("filling the screen")) << "\n";
  out << *line << "\n";
  return kStatusOk;
}

}  // namespace settings_tool
