// padconf-accuracy: how exactly a calibration places the pointer. For each
// chosen video-mode row and panel mounting it calibrates headless with the
// simulated panel, touches a grid of points and prints the errors.
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/base/cli_failures.h"
#include "host/base/png_writer.h"
#include "host/touch/panel_options.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/error_picture.h"
#include "tools/accuracy/mounting.h"
#include "tools/accuracy/recording_report.h"
#include "tools/accuracy/report_table.h"
#include "tools/accuracy/selection.h"
#include "tools/accuracy/settings_check.h"
#include "tools/accuracy/worker_runs.h"

#ifndef PADCONF_VERSION
// The build passes the version in as a string literal; without it, --version still has text to
// append to the program's name.
#define PADCONF_VERSION "unknown"
#endif

namespace {

constexpr int kUsageStatus = 2;
// Returned when a table run fails the goal or a record is implausible, and also when the run to be
// pictured leaves no screen to draw on.
constexpr int kMissedStatus = 1;

// Handing back the status lets a caller print the message and leave in one return statement.
int usage_error(const std::string& message) {
  std::cerr << "padconf-accuracy: " << message << "\n";
  return kUsageStatus;
}

// Runs and prints the table, then draws the picture when asked; the exit status.
int report(const std::vector<int>& rows, const std::vector<uint8_t>& mountings, int picture_row, uint8_t pictured,
           accuracy::SessionOptions options, const std::optional<std::string>& png, double magnify, int jobs) {
  std::string error;
  int missed = 0, runs = 0;
  std::optional<accuracy::ReportLine> picture_line;
  // The lambda holds this function's own copy of the options by reference and overwrites three
  // fields on each call. The grid, noise and target choice set by main carry over from run to run,
  // so a new field that varies per run must be assigned here too, or it keeps the value of the run
  // before.
  const auto run = [&options](int row, uint8_t mounting, bool keep_frame) {
    options.row = row;
    options.mounting = mounting;
    options.keep_frame = keep_frame;
    return accuracy::report_line(accuracy::mode_geometry(row), mounting, accuracy::run_calibration_session(options));
  };
  accuracy::print_header(std::cout);
  // Flattening rows and mountings into one list lets a single index name a run. Mountings vary
  // fastest: with rows 4 and 5 and all eight mountings there are 16 entries, and index 9 is row 5
  // with the second mounting.
  std::vector<std::pair<int, uint8_t>> table;
  for (int row : rows)
    for (uint8_t mounting : mountings) table.emplace_back(row, mounting);
  // The pictured run's screen stays in this process: with --png the runs
  // go one after another here.
  accuracy::run_in_workers(
      static_cast<int>(table.size()), png ? 1 : jobs,
      [&](int i) {
        const auto [row, mounting] = table[static_cast<size_t>(i)];
        // Only this run is asked to keep its screen, and only when a picture is wanted.
        const bool the_pictured_run = png && row == picture_row && mounting == pictured;
        accuracy::ReportLine line = run(row, mounting, the_pictured_run);
        // The line is rendered to text rather than sent to std::cout, because the outcome that
        // goes to the second callback consists of just this text and the pass flag.
        std::ostringstream printed;
        accuracy::print_line(printed, line);
        const accuracy::RunOutcome outcome{printed.str(), accuracy::line_passes(line)};
        // This has to come after the text and the pass flag are taken, since the move empties the
        // line. It sets a variable of this process, which a run made in a worker process could not
        // do.
        if (the_pictured_run) picture_line = std::move(line);
        return outcome;
      },
      [&](int, const accuracy::RunOutcome& outcome) {
        // Printing and counting belong in this callback and not in the run itself: counters raised
        // inside a worker process would not reach the totals below. The flush shows each line as
        // soon as its outcome is handed over.
        std::cout << outcome.printed;
        std::cout.flush();
        ++runs;
        if (!outcome.passed) ++missed;
      });
  if (runs == 1)
    std::cout << (missed ? "The run misses the goal.\n" : "The run meets the goal.\n");
  else if (missed == 0)
    std::cout << "All " << runs << " runs meet the goal.\n";
  else
    std::cout << missed << " of " << runs << " runs miss the goal.\n";

  // An extra run made here is not counted in runs or missed, so a miss of the goal by it leaves
  // the summary and the exit status as the table decided them.
  if (png) {
    // A pictured run outside the table is made for the picture alone.
    if (!picture_line) picture_line = run(picture_row, pictured, true);
    // Without a screen the failure text of the run is reported instead, and the status is 1 even
    // if all runs of the table passed.
    if (!picture_line->result.frame) {
      std::cerr << "padconf-accuracy: no picture of row " << picture_row << ": " << picture_line->result.failure
                << "\n";
      return kMissedStatus;
    }
    const host::Frame picture = accuracy::error_picture(*picture_line->result.frame, picture_line->result, magnify);
    // A file that cannot be written gives status 2, whatever the table showed; the table and its
    // summary are already printed by then.
    if (!host::write_png(*png, picture, error)) {
      std::cerr << "padconf-accuracy: " << error << "\n";
      return kUsageStatus;
    }
  }
  return missed == 0 ? 0 : kMissedStatus;
}

// --settings: the records of a settings file, touched without calibrating.
int check_settings(const std::string& file, std::optional<std::vector<int>> rows,
                   std::optional<std::vector<uint8_t>> mountings, int grid, int noise, std::optional<bool> sides) {
  std::string error;
  const auto block = accuracy::read_settings_block(file, std::cerr, error);
  if (!block) return usage_error("--settings " + file + ": " + error);
  const driver::ConstBlock b{*block};
  if (!rows) rows = std::vector<int>{driver::record_in_force(b)};
  // The mask keeps the low three bits, so the result is a mounting code from 0 to 7 whatever else
  // the word holds: a stored 10 gives 2.
  if (!mountings) mountings = std::vector<uint8_t>{static_cast<uint8_t>(b[driver::kPanelDirection] & 7)};
  // The stored setting counts from zero: value 1 is CalibrationMode #2, the side targets.
  if (!sides) sides = driver::setting_in_force(b, driver::kCalibrationMode) == 1;

  // The grid lines are held back until all record checks are printed, so that they form one
  // unbroken table under a single header.
  std::vector<accuracy::ReportLine> lines;
  int implausible = 0;
  for (int row : *rows) {
    for (uint8_t mounting : *mountings) {
      // One check yields both the verdict on the record and the grid result, which is turned into
      // the same kind of line as a calibration run's. The count of checks is rows times mountings:
      // two rows with three mountings make six.
      const accuracy::RecordCheck check = accuracy::check_settings_record(b, row, mounting, grid, noise, *sides);
      accuracy::print_record_check(std::cout, check);
      if (!check.plausible) ++implausible;
      lines.push_back(accuracy::report_line(accuracy::mode_geometry(row), mounting, check.grid));
    }
  }
  std::cout << "\nGrid of " << grid << " x " << grid << " touches:\n";
  accuracy::print_header(std::cout);
  for (const accuracy::ReportLine& line : lines) accuracy::print_line(std::cout, line);
  if (implausible == 0)
    std::cout << (lines.size() == 1 ? "The record" : "Every record") << " is plausible and meets the goal.\n";
  else
    std::cout << implausible << " of " << lines.size()
              << " checks find the record implausible: touches land far from where they belong; calibrate "
                 "that row again.\n";
  return implausible == 0 ? 0 : kMissedStatus;
}

}  // namespace

// Parses the options, then takes one of three paths: judging a recording, checking a settings
// file, or calibrating and reporting a table. The first two return early, so the parsing of rows
// and mountings further down serves the table alone.
int main(int argc, char** argv) {
  CLI::App app{
      "padconf-accuracy - calibrates the control panel headless in each chosen video mode and panel mounting, "
      "touches a grid of points and reports how far the pointer landed from each touch.\n"
      "Goal: at most one character cell in the text modes, 1 % of the screen in the graphics modes, at every "
      "touch. Exit status 0 when every run meets it, 1 when one misses it, 2 for bad options or a file or folder that cannot be made.\n"
      "With --settings FILE it calibrates nothing: it takes the records of a settings file (QMPS2.INI) as the driver "
      "would and reports where touches at the targets and at the grid land with them; status 1 when a record is "
      "implausible or misses the goal."};
  app.name("padconf-accuracy");
  app.set_version_flag("--version", std::string("padconf-accuracy ") + PADCONF_VERSION);
  // CLI11's messages, as every other one on stderr, start with the program's name.
  host::name_cli_failures(app);
  // The defaults are kept as text so that they pass through the same parsers as what the user
  // types.
  std::string rows_text = accuracy::kDefaultRows;
  std::string mountings_text = "0,1,2,3,4,5,6,7";
  int grid = 9;
  int noise = 0;
  std::string targets = "corners";
  std::optional<std::string> png;
  int picture_row = 4;
  std::string picture_mounting = "plain";
  double magnify = 1.0;
  std::optional<std::string> settings;
  // The cap of 8 applies to this default only; --jobs itself accepts up to 64.
  int jobs = accuracy::processors_to_use(8);
  // The option's handle is kept because the text alone cannot tell a default from the same value
  // typed by the user; count() can, and the --settings and --png paths below depend on that
  // difference.
  CLI::Option* rows_option =
      app.add_option("--rows", rows_text, "Video-mode rows, numbers and ranges (default 1-43: every row)");
  CLI::Option* mountings_option = app.add_option(
      "--mountings", mountings_text,
      "Panel mountings, codes 0-7, ranges of them (0-3) or names: plain, mirror-x, mirror-y, mirror-x+mirror-y, "
      "swap, swap+mirror-x, "
      "swap+mirror-y, swap+mirror-x+mirror-y (default all eight)");
  app.add_option("--grid", grid, "Touches per side of the grid (default 9: 9 x 9)")->check(CLI::Range(1, 64));
  app.add_option("--noise", noise, "Raw jitter of the panel in converter units (default 0)")
      ->check(CLI::Range(0, host::touch::kMaxNoise));
  CLI::Option* targets_option = app.add_option("--targets", targets, "Calibration targets: corners (CalibrationMode #1, default) or sides (#2)")
      ->check(CLI::IsMember({"corners", "sides"}));
  app.add_option("--png", png, "Draw the errors of the run of --row and --mounting over its screen into FILE");
  app.add_option("--row", picture_row, "Row of the picture (default 4, mode 03h)")->check(CLI::Range(1, 43));
  app.add_option("--mounting", picture_mounting, "Mounting of the picture (default plain)");
  app.add_option("--magnify", magnify, "Lengthen the picture's error lines this many times (default 1)")
      ->check(CLI::Range(1.0, 1000.0));
  app.add_option("--settings", settings,
                 "Check the records of this settings file (QMPS2.INI) instead of calibrating: where touches at the "
                 "targets and at the grid land with them. --rows default: the row in force in the file; "
                 "--mountings default: the mounting its panel direction undoes; --targets default: its "
                 "calibration mode")
      ->type_name("FILE");
  std::optional<std::string> recording;
  app.add_option("--recording", recording,
                 "Judge a real panel from a recording of it (evemu): its first four touches calibrate row --row "
                 "at the corner targets, the ones after them are the touch test's, aimed at the --grid points in "
                 "turn (row by row from the top left); prints where each landed and the mean and worst error")
      ->type_name("FILE");
  app.add_option("--jobs", jobs,
                 "Runs side by side in worker processes (default: one per processor this program may use, "
                 "at most 8); the table comes out the same")
      ->check(CLI::Range(1, 64));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; anything else is a usage error.
    return app.exit(e) == 0 ? 0 : kUsageStatus;
  }

  // This is tested first, so combining it with --settings is refused here and not silently
  // resolved in favour of one. The row option meant for the picture names the row to calibrate on
  // this path.
  if (recording) {
    if (settings || png) return usage_error("--recording goes without --settings and --png");
    return accuracy::report_recording(*recording, picture_row, grid, std::cout, std::cerr);
  }
  if (settings) {
    if (png) return usage_error("--png does not go with --settings");
    std::string error;
    // This stays empty unless --rows was typed. Parsing the default text here would check all rows
    // instead of the one in force in the file.
    std::optional<std::vector<int>> rows;
    if (rows_option->count() > 0) {
      rows = accuracy::parse_rows(rows_text, error);
      if (!rows) return usage_error("--rows " + rows_text + ": " + error);
    }
    std::optional<std::vector<uint8_t>> mountings;
    if (mountings_option->count() > 0) {
      mountings = accuracy::parse_mountings(mountings_text, error);
      if (!mountings) return usage_error("--mountings " + mountings_text + ": " + error);
    }
    std::optional<bool> sides;
    if (targets_option->count() > 0) sides = targets == "sides";
    return check_settings(*settings, rows, mountings, grid, noise, sides);
  }

  // With --png alone the table holds the pictured run only.
  if (png && rows_option->count() == 0 && mountings_option->count() == 0) {
    rows_text = std::to_string(picture_row);
    mountings_text = picture_mounting;
  }
  std::string error;
  const std::optional<std::vector<int>> rows = accuracy::parse_rows(rows_text, error);
  if (!rows) return usage_error("--rows " + rows_text + ": " + error);
  const std::optional<std::vector<uint8_t>> mountings = accuracy::parse_mountings(mountings_text, error);
  if (!mountings) return usage_error("--mountings " + mountings_text + ": " + error);
  // Parsed even when no picture is asked for, as report() takes a plain value; the default name
  // then serves.
  const std::optional<uint8_t> pictured = accuracy::parse_mounting(picture_mounting);
  if (!pictured) return usage_error("--mounting " + picture_mounting + ": not a code 0-7 nor a mounting's name");

  // The row, the mounting and whether to keep the screen are left unset here; report() fills them
  // in for each run.
  accuracy::SessionOptions options;
  options.grid = grid;
  options.noise = noise;
  options.sides = targets == "sides";
  // A runtime_error thrown during the runs or the drawing ends the program with a message and
  // status 2 instead of terminating it. Table lines printed before it remain on the output.
  try {
    return report(*rows, *mountings, picture_row, *pictured, options, png, magnify, jobs);
  } catch (const std::runtime_error& e) {
    std::cerr << "padconf-accuracy: " << e.what() << "\n";
    return kUsageStatus;
  }
}
