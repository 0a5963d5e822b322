/*
 * Parses the command line with CLI11, runs the one subcommand it names and returns an exit status;
 * reports go to `out`, complaints and notes to `err`. The commands that write, set and new, first
 * turn their NAME=VALUE texts into checked assignments, then take the folder's lock, and only then
 * build the settings in memory and hand them to write_settings. The commands show and diff just
 * read, without the lock, and fields needs no file at all. For export the options are collected
 * here and the work is left to run_export.
 */
#include "tools/settings/settings_cli.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "console/text_layout.h"
#include "host/base/cli_failures.h"
#include "host/pc/dos/folder_lock.h"

#include "tools/settings/exit_status.h"
#include "tools/settings/export_command.h"
#include "tools/settings/reports.h"
#include "tools/settings/safe_write.h"
#include "tools/settings/settings_fields.h"
#include "tools/settings/tool_files.h"
#include "tools/settings/video_mode_text.h"

#ifndef PADCONF_VERSION
#define PADCONF_VERSION "unknown"
#endif

namespace settings_tool {

namespace {

constexpr std::string_view kProgram = "padconf-settings";
// As long as a headless run of the programs waits for the folder.
constexpr uint64_t kFolderWaitMs = 10000;

// `field` points into the list settings_fields() keeps for the whole run, so it stays valid.
// `value` has already passed value_allowed, which Settings::set relies on because it checks
// nothing itself.
struct Assignment {
  const Field* field;
  int value;
};

// For the record in force given as a bare number that also reads as a
// mode ("3" is row 3, while mode 03h is row 4): what the other reading
// would be, so that nobody gets the wrong row without a word.
std::string mode_reading(const Field& field, std::string_view typed) {
  if (field.kind != FieldKind::kRecordRow) return {};
  // The digits are read as hexadecimal here: "3" finds the row of mode 03h. Text that is no bare
  // number gives nothing, so "03h" or "row 3" brings no second reading.
  const std::optional<int> row = row_of_mode_number(typed);
  if (!row) return {};
  // Dropping the four characters of "VGA " leaves "03h", so for "3" the result is "mode 03h is row
  // 4, written calibration-row=03h".
  const std::string mode = std::string(console::trimmed(video_option_text(*row)));  // "VGA 03h"
  return "mode " + mode.substr(4) + " is row " + std::to_string(*row) + ", written " + field.name + "=" +
         mode.substr(4);
}

// NAME=VALUE into a field and a value it may hold; nothing, and the reason
// in `error`, otherwise. `note` gets what the user may want to know about a
// value taken (empty when nothing).
std::optional<Assignment> parse_assignment(std::string_view text, std::string& error, std::string& note) {
  // The first equals sign splits the text, so a later one belongs to the value. "=5" gives an
  // empty name, which find_field then does not know.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    error = "\"" + std::string(text) + "\" is no NAME=VALUE";
    return std::nullopt;
  }
  const std::string_view name = text.substr(0, equals), typed = text.substr(equals + 1);
  const Field* field = find_field(name);
  if (!field) {
    error = "no field named \"" + std::string(name) + "\" (padconf-settings fields lists them)";
    return std::nullopt;
  }
  const std::optional<long> value = parse_value(*field, typed);
  // Worked out before the value is judged, because both the refusal and the note for an accepted
  // value quote it.
  const std::string other_reading = mode_reading(*field, typed);
  // Two different failures meet here: no value means the text matched nothing, or more than one
  // name; a value that is not allowed means it was understood but lies out of range. The message
  // tells them apart.
  if (!value || !value_allowed(*field, *value)) {
    error = field->name + ": " +
            (value ? "\"" + std::string(typed) + "\" is out of range" : unmatched_reason(*field, typed)) +
            "; allowed: " + allowed_values(*field) + (other_reading.empty() ? "" : " (" + other_reading + ")");
    return std::nullopt;
  }
  if (!other_reading.empty())
    note = std::string(text) + " is taken as row " + std::to_string(*value) + " (" +
           std::string(console::trimmed(video_option_text(static_cast<int>(*value)))) + "); " + other_reading +
           " (write \"row " + std::to_string(*value) + "\" for the row without this note)";
  // The narrowing from long loses nothing: value_allowed has held the value to 0-255, or to 16
  // signed bits for a record value.
  return Assignment{field, static_cast<int>(*value)};
}

// Goes through all the texts even after a bad one, so that one run reports each mistake. No texts
// at all give an empty list, not a failure, which is how new writes plain defaults. A field named
// twice stays in the list twice, in the order typed.
std::optional<std::vector<Assignment>> parse_assignments(const std::vector<std::string>& texts, std::ostream& err) {
  std::vector<Assignment> assignments;
  std::vector<std::string> notes;
  bool all_good = true;
  for (const std::string& text : texts) {
    std::string error, note;
    if (auto a = parse_assignment(text, error, note)) {
      assignments.push_back(*a);
      if (!note.empty()) notes.push_back(note);
    } else {
      err << kProgram << ": " << error << "\n";
      all_good = false;
    }
  }
  // The notes speak of values as taken, so they are held back until it is certain that none of the
  // texts was refused.
  if (!all_good) return std::nullopt;
  for (const std::string& note : notes) err << kProgram << ": note: " << note << "\n";
  return assignments;
}

// The lock of the folder the file is in (host/pc/dos/folder_lock.h), held from
// the read to the write, so that no program's save comes in between and a
// running program's save at its end cannot undo the change.
// Without it, `status` is what to end with.
std::optional<host::FolderLock> lock_folder_of(const std::string& path, std::chrono::milliseconds wait,
                                               std::ostream& err, int& status) {
  std::error_code ec;
  // Without the absolute path a bare file name would give an empty folder instead of the current
  // one.
  const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
  host::FolderLockResult locked = host::FolderLock::take(folder, kProgram, wait);
  if (!locked.lock) {
    err << kProgram << ": " << path << ": " << locked.message << "; nothing written\n";
    // `status` is written only on this path; a caller looks at it only after finding no lock.
    status = locked.in_use ? kStatusInUse : kStatusNotWritten;
  }
  // A member of a local object is not moved by a plain return, so the move is spelled out to hand
  // the lock over instead of copying it.
  return std::move(locked.lock);
}

// An empty result means the reason has already been printed, so callers just return their status.
std::optional<ToolFile> read_or_say(const std::string& path, std::ostream& err) {
  std::string error;
  std::optional<ToolFile> file = read_tool_file(path, error);
  if (!file) err << kProgram << ": " << error << "\n";
  return file;
}

// Applies the assignments, reports each change and writes the file: the
// settings, then `trailing`, the bytes a longer file held after them.
int write_settings(const std::string& path, Settings settings, const std::vector<Assignment>& assignments,
                   std::span<const uint8_t> trailing, std::ostream& out, std::ostream& err) {
  // Applied in the order typed, so the last of two values for one field wins: "speed-h=2
  // speed-h=5" prints two lines, the second starting from 2. These lines go out before the write,
  // so it is the exit status that tells whether the file took the change.
  for (const Assignment& a : assignments) {
    const int before = settings.value(*a.field);
    settings.set(*a.field, a.value);
    // Read back after the set, so the words in brackets describe the new value.
    std::string text = value_text(settings, *a.field);
    out << a.field->name << ": " << before << " -> " << a.value << (text.empty() ? "" : " (" + text + ")") << "\n";
  }
  const SettingsBytes layout = settings.file_bytes();
  std::vector<uint8_t> bytes(layout.begin(), layout.end());
  // Keeps the length and the tail of a longer file; without this a change to one field would cut
  // the file down to its settings.
  bytes.insert(bytes.end(), trailing.begin(), trailing.end());
  const WriteResult result = replace_file_safely(path, bytes);
  if (!result.written) {
    err << kProgram << ": " << result.message << "\n";
    return kStatusNotWritten;
  }
  return kStatusOk;
}

int run_show(const std::string& path, bool json, std::ostream& out, std::ostream& err) {
  const std::optional<ToolFile> file = read_or_say(path, err);
  if (!file) return kStatusBadFile;
  json ? show_json(*file, out) : show_text(*file, out);
  return kStatusOk;
}

int run_set(const std::string& path, const std::vector<std::string>& texts, std::chrono::milliseconds wait,
            std::ostream& out, std::ostream& err) {
  // Parsed before the file or its folder is touched, so a mistyped field ends the command without
  // reading the file or waiting for the lock.
  const auto assignments = parse_assignments(texts, err);
  if (!assignments) return kStatusUsage;
  // A file the tool refuses (missing, a FIFO, a device...) is refused before
  // the folder's lock file is made beside it; the file is read again under
  // the lock, so no program's save comes between the read and the write.
  if (!read_or_say(path, err)) return kStatusBadFile;
  int status = kStatusOk;
  // The lock stays in this local until the function returns, so the write at the end still runs
  // under it.
  const std::optional<host::FolderLock> lock = lock_folder_of(path, wait, err, status);
  if (!lock) return status;
  const std::optional<ToolFile> file = read_or_say(path, err);
  if (!file) return kStatusBadFile;
  // This test has to come before the fixed-size span below, which takes kSettingsFileBytes from
  // the data without a check; a serial-port file has only 32 bytes.
  if (file->kind != FileKind::kSettings) {
    err << kProgram << ": " << path << ": a serial-port file; set changes driver settings files (528 bytes or more)\n";
    return kStatusBadFile;
  }
  const Settings settings = Settings::from_file(
      std::span<const uint8_t, driver::kSettingsFileBytes>(file->bytes.data(), driver::kSettingsFileBytes));
  // Passes on what lies beyond the layout: with a layout of 528 bytes, a file of 600 hands over
  // its last 72. The span points into `file`, which outlives the call.
  return write_settings(path, settings, *assignments, std::span<const uint8_t>(file->bytes).subspan(file->layout_size()),
                        out, err);
}

int run_new(const std::string& path, const std::vector<std::string>& texts, bool force,
            std::chrono::milliseconds wait, std::ostream& out, std::ostream& err) {
  const auto assignments = parse_assignments(texts, err);
  if (!assignments) return kStatusUsage;
  // Only a regular file is written over: anything else (a folder, a FIFO,
  // a device, a socket) is refused before a byte is written beside it, the
  // folder's lock file included.
  struct stat st {};
  // stat follows links, so a link that leads nowhere counts as not there at this point; the later
  // test looks at the link itself.
  const bool there = ::stat(path.c_str(), &st) == 0;
  if (there && !not_a_file(st.st_mode).empty()) {
    err << kProgram << ": " << path << ": " << not_a_file(st.st_mode) << "; nothing written\n";
    return kStatusBadFile;
  }
  int status = kStatusOk;
  const std::optional<host::FolderLock> lock = lock_folder_of(path, wait, err, status);
  if (!lock) return status;
  std::error_code ec;
  // `there` dates from before the wait for the lock. The second look catches a file that another
  // program made meanwhile, and with symlink_status also a dangling link.
  if (!force && (there || std::filesystem::exists(std::filesystem::symlink_status(path, ec)))) {
    err << kProgram << ": " << path << ": already there; set changes it, new --force writes the defaults over it\n";
    return kStatusBadFile;
  }
  // Starts from the defaults with no trailing bytes, so with --force nothing of the old file is
  // carried over.
  return write_settings(path, Settings::defaults(), *assignments, {}, out, err);
}

int run_diff(const std::string& path_a, const std::string& path_b, bool json, std::ostream& out,
             std::ostream& err) {
  // Both files are read before either result is tested, so that two bad files are both reported in
  // one run.
  const std::optional<ToolFile> a = read_or_say(path_a, err);
  const std::optional<ToolFile> b = read_or_say(path_b, err);
  if (!a || !b) return kStatusBadFile;
  // diff_text and diff_json expect two files of the same kind, and this is where that is made
  // sure.
  if (a->kind != b->kind) {
    err << kProgram << ": " << path_a << " is a " << kind_name(a->kind) << " and " << path_b << " a "
        << kind_name(b->kind) << "; diff compares files of one kind\n";
    return kStatusBadFile;
  }
  const bool differ = json ? diff_json(*a, *b, out) : diff_text(*a, *b, out);
  return differ ? kStatusFilesDiffer : kStatusOk;
}

int run_fields(std::ostream& out) {
  for (const Field& f : settings_fields()) {
    // The record values are left out because there are six for each of 43 rows, 258 in all; the
    // single line after the loop stands for them.
    if (f.kind == FieldKind::kRecordValue) continue;
    out << f.name << " (byte " << f.offset << "): " << allowed_values(f) << "\n";
  }
  // The lookup is used without a null test, so it depends on make_fields building the name
  // "record-1-x1".
  out << "record-ROW-x1, -y1, -x2, -y2, -x3, -y3 (ROW 1-43, bytes 12-527): "
      << allowed_values(*find_field("record-1-x1")) << "\n";
  return kStatusOk;
}

// The numbers are written out by hand, so a change to the status constants has to be made here as
// well.
constexpr const char* kFooter =
    "Exit status: 0 done (diff: the files are the same); 1 diff: the files differ; 2 bad command line, unknown "
    "field or refused value (nothing written); 3 a file is missing, unreadable, of the wrong size or kind, or "
    "(new) already there; 4 the file could not be written (the message says what it holds); 5 (set, new) another "
    "program uses the file's folder, named in the message, and nothing was written; 6 (export) the row was never "
    "calibrated or its record cannot be right, and nothing was printed.";

}  // namespace

int run_settings_tool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "padconf-settings - shows, changes, makes and compares the touch driver's settings file (528 bytes, such as "
      "QMPS2.INI; a longer one as the driver reads it), shows the serial-port file (32 bytes, QMCOMSET.INI), in the "
      "control panel's own words, and exports a calibration for the Linux desktop."};
  app.name(std::string(kProgram));
  // CLI11's messages, as every other one on stderr, start with the program's name.
  host::name_cli_failures(app);
  // Exactly one subcommand is accepted. That is why `file`, `json` and `assignments` can be shared
  // between the subcommands below.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string(kProgram) + " " + PADCONF_VERSION);
  app.footer(kFooter);

  std::string file, file_b;
  std::vector<std::string> assignments;
  bool json = false, force = false;
  uint64_t wait_ms = kFolderWaitMs;
  // Gives set and new, the two commands that take the lock, the same option. The upper limit is
  // one day: 24 * 60 * 60 * 1000 = 86400000. The default in the help text is typed by hand and has
  // to follow kFolderWaitMs.
  const auto add_wait = [&wait_ms](CLI::App* command) {
    command
        ->add_option("--wait", wait_ms,
                     "Milliseconds to wait while a program uses the file's folder (default 10000), then status 5")
        ->check(CLI::Range(uint64_t{0}, uint64_t{86400000}))
        ->option_text("MS");
  };

  CLI::App* show = app.add_subcommand("show", "Every field of a settings file, or the four ports of a serial-port file");
  show->add_option("FILE", file, "The file")->required();
  show->add_flag("--json", json, "JSON for scripts");

  CLI::App* set = app.add_subcommand("set", "Changes fields of a settings file and rewrites it safely");
  set->add_option("FILE", file, "The settings file")->required();
  set->add_option("NAME=VALUE", assignments, "Field and value: a number or the panel's text (fields lists them)")
      ->required();
  add_wait(set);

  CLI::App* make = app.add_subcommand("new", "Writes a settings file of the driver's defaults");
  make->add_option("FILE", file, "The settings file to make")->required();
  make->add_option("NAME=VALUE", assignments, "Fields to set in it");
  make->add_flag("--force", force, "Write over a file that is there");
  add_wait(make);

  CLI::App* diff = app.add_subcommand("diff", "The fields in which two files of one kind differ");
  diff->add_option("A", file, "The first file")->required();
  diff->add_option("B", file_b, "The second file")->required();
  diff->add_flag("--json", json, "JSON for scripts");

  CLI::App* fields = app.add_subcommand("fields", "The field names and the values each takes");

  ExportOptions export_options;
  bool libinput = false, xinput = false, tslib = false;
  CLI::App* exporting = app.add_subcommand(
      "export", "A calibration for the Linux desktop: a udev rule line, an xinput command or a tslib pointercal line");
  exporting->add_option("FILE", export_options.file, "The settings file")->required();
  CLI::Option* libinput_flag =
      exporting->add_flag("--libinput", libinput, "A udev rule line setting LIBINPUT_CALIBRATION_MATRIX");
  CLI::Option* xinput_flag = exporting->add_flag(
      "--xinput", xinput, "An xinput command setting \"libinput Calibration Matrix\" for the running X session");
  CLI::Option* tslib_flag =
      exporting->add_flag("--tslib", tslib, "A line for tslib's pointercal (needs --screen-size)");
  // Together the two lines cover the three possible pairs, so at most one form can be given. That
  // none was given is found after parsing.
  libinput_flag->excludes(xinput_flag)->excludes(tslib_flag);
  xinput_flag->excludes(tslib_flag);
  exporting
      ->add_option("--row", export_options.row,
                   "The row whose record to export: 1-43, \"row N\" or its mode (\"101h\"); default: the record in force")
      ->option_text("ROW");
  exporting
      ->add_option("--screen-size", export_options.screen_size,
                   "The whole screen's size in pixels, such as 1920x1080 (for --tslib and --screen)")
      ->option_text("WxH");
  exporting
      ->add_option("--screen", export_options.picture,
                   "Where the calibration's picture was on the screen when it did not fill it: its size and "
                   "top-left corner in pixels, such as 1440x1080+240+0 (needs --screen-size)")
      ->option_text("WxH+X+Y");
  exporting
      ->add_option("--device-range", export_options.device_axes,
                   "The device's axis range in its own units, for both axes or X and Y: 0-4095 or "
                   "0-4095,200-3900 (default 0-1023)")
      ->option_text("RANGE");
  exporting
      ->add_option("--device", export_options.device,
                   "The device's name, to match in the udev rule (default: every touch screen) and for xinput")
      ->option_text("NAME");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help and --version, with status 0. Its other codes are folded into
    // kStatusUsage so that they cannot be mistaken for this tool's own statuses.
    const int status = app.exit(e, out, err);
    return status == 0 ? kStatusOk : kStatusUsage;
  }
  // A subcommand converts to true when it was the one on the command line.
  if (*show) return run_show(file, json, out, err);
  const std::chrono::milliseconds wait(wait_ms);
  if (*set) return run_set(file, assignments, wait, out, err);
  if (*make) return run_new(file, assignments, force, wait, out, err);
  if (*diff) return run_diff(file, file_b, json, out, err);
  if (*fields) return run_fields(out);
  if (*exporting) {
    if (!libinput && !xinput && !tslib) {
      err << kProgram << ": export: one of --libinput, --xinput and --tslib is needed\n";
      return kStatusUsage;
    }
    // At most one flag is set and the test above ruled out none, so the order of these choices
    // does not matter.
    export_options.form = xinput ? DesktopForm::kXinput : tslib ? DesktopForm::kTslib : DesktopForm::kLibinput;
    return run_export(export_options, out, err);
  }
  return kStatusUsage;
}

}  // namespace settings_tool
