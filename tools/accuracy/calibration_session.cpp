/*
 * Runs the control panel in this process on an emulated PC with a touch driver, either as a
 * measured calibration session or as a plain script. In a calibration session the INT 33h wrapper
 * counts the program's calls, and the idle hooks read those counts to step from the script to the
 * touch test and back to the page, filling the one SessionResult on the way. Both kinds of run
 * build folder, PC, driver and runner in that order, because later objects hold references to
 * earlier ones. What goes wrong inside a calibration ends up as failure text, while unusable files
 * and refused panels throw.
 */
#include "tools/accuracy/calibration_session.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "host/app/font_install.h"
#include "host/app/program_run.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/keyboard.h"
#include "host/touch/driver_factory.h"
#include "host/touch/panel_sources.h"
#include "host/touch/recording_source.h"
#include "host/ui/headless_runner.h"
#include "host/ui/script.h"
#include "panel/padconf.h"
#include "pc/key_names.h"
#include "tools/accuracy/calibration_script.h"
#include "tools/accuracy/mounting.h"

namespace accuracy {
namespace {

using Clock = std::chrono::steady_clock;

// Virtual time a run may take after its script: the calibration itself
// takes well under a second of it.
constexpr uint64_t kVirtualLimitMs = 5000;

// A data folder of its own for each run, gone afterwards, so that every run
// starts from the driver's default settings.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    // The error_code overload is used so that the message can name TMPDIR, the setting a user
    // would have to change.
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no folder for temporary files (TMPDIR): " + ec.message());
    std::string pattern = (temp / "padconf-accuracy-XXXXXX").string();
    // mkdtemp writes the real name over the six X's in place, so it needs the string's own buffer,
    // and afterwards the pattern holds the folder's path.
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a data folder " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
  }
  ~ScratchFolder() {
    // A folder that cannot be removed is left behind silently, since an exception from a
    // destructor during unwinding would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Passes INT 33h on to the driver and notes the driver resets and status
// polls: the run's touch test begins with a reset and then polls the status.
class PointerCallWatch final : public host::Int33Handler {
 public:
  explicit PointerCallWatch(host::Int33Handler& driver) : driver_(driver) {}
  void int33(host::EmulatedPc& pc, pc::Regs& r) override {
    // The function number is looked at before the driver runs, because the call may return its
    // answer in the same register.
    if (r.ax == 0x0000 || r.ax == 0x0021) {
      ++resets_;
      // Polls count from the latest reset only: the calls 0, 3, 3, 0 leave two resets and no
      // polls, so a reset alone never looks like a running test.
      status_polls_ = 0;
    } else if (r.ax == 0x0003) {
      ++status_polls_;
    }
    driver_.int33(pc, r);
    // The follower comes after the driver, so that it sees the touch state this very call has
    // produced.
    if (follower_) follower_();
  }
  int resets() const { return resets_; }
  int status_polls_since_reset() const { return status_polls_; }
  // Called after every call, while a recording's touches are followed.
  void follow(std::function<void()> follower) { follower_ = std::move(follower); }

 private:
  host::Int33Handler& driver_;
  int resets_ = 0;
  int status_polls_ = 0;
  std::function<void()> follower_;
};

// The touch test's touches of a recording: each one's pointer position as it
// stood when the finger lifted, against the grid point it was aimed at.
class RecordedTouches {
 public:
  // The number of samples already filed is also the index of the next aim, so the result must come
  // in without samples.
  RecordedTouches(host::touch::TouchDriver& driver, std::vector<GlassPoint> aims, SessionResult& result)
      : driver_(driver), aims_(std::move(aims)), result_(result) {}
  void after_call() {
    if (driver_.touched()) {
      // The lift is noticed only at a later call, when the finger is gone, so the position is
      // noted anew at every call that finds it down and the last one is filed.
      at_ = driver_.pointer_position();
      down_ = true;
    } else if (down_) {
      down_ = false;
      // Touches beyond the last aim are dropped: a grid of 9 takes 81 and ignores the next.
      if (result_.samples.size() < aims_.size()) result_.samples.push_back(TouchSample{aims_[result_.samples.size()], at_});
    }
  }
  // With a grid of 0 there are no aims and this is true at once, which sends the run straight back
  // to the page.
  bool all_made() const { return result_.samples.size() >= aims_.size(); }
  bool down() const { return down_; }

 private:
  host::touch::TouchDriver& driver_;
  std::vector<GlassPoint> aims_;
  SessionResult& result_;
  driver::Position at_{};
  bool down_ = false;
};

bool text_mode(host::EmulatedPc& pc) {
  // The BIOS keeps the current video mode at 40:49; 03h and 07h are the 80-column colour and
  // monochrome text modes. Every other mode counts as graphics here.
  const uint8_t mode = pc.peek8(pc::FarPtr{0x40, 0x49});
  return mode == 0x03 || mode == 0x07;
}

// Rows are searched one at a time, so a text that runs on into the next row is not found.
bool screen_has(const host::TextScreen& screen, std::string_view text) {
  for (int row = 0; row < screen.rows; ++row)
    if (screen.row_text(row).find(text) != std::string::npos) return true;
  return false;
}

bool screen_shows(host::EmulatedPc& pc, std::string_view text) {
  // The mode is tested first, so the text screen is not read at all in a graphics mode.
  return text_mode(pc) && screen_has(pc.text_screen(), text);
}

// These words are the only sign by which the session knows the page. If the page's title changes,
// this must change with it, or the last phase never finds its end.
bool page_stands(host::EmulatedPc& pc) { return screen_shows(pc, "CalibrationMode #"); }

// A state machine stepped by the program's idle calls, at most one phase per call. Script feeds
// the commands, AwaitTest waits for the touch test, Replay lets a recording play its touches, and
// AwaitPage waits for the page and stops the program. While a phase waits, the idle call goes on
// to the runner, which keeps the run moving.
class SessionHooks final : public host::HostHooks {
 public:
  SessionHooks(const SessionOptions& options, host::HeadlessRunner& runner, host::touch::TouchDriver& driver,
               PointerCallWatch& watch, SessionResult& result, const host::touch::RecordingSource* recording)
      : options_(options), runner_(runner), driver_(driver), watch_(watch), result_(result), recording_(recording),
        after_start_(static_cast<std::size_t>(commands_after_start(mode_geometry(options.row), options.sides))) {}

  void on_idle(host::EmulatedPc& pc) override {
    switch (phase_) {
      case Phase::Script:
        // A run that ends in a message dialog would take the touches meant
        // for its targets as the click that closes it.
        if (started_) stop_at_dialog(pc);
        runner_.on_idle(pc);
        // The pointer driver's resets are counted from "Start" on: a screen
        // that asks for a key before its test has reset it already when
        // the script's last key goes in.
        if (!started_ && runner_.remaining().size() <= after_start_) {
          started_ = Clock::now();
          resets_before_test_ = watch_.resets();
        }
        if (runner_.finished()) phase_ = Phase::AwaitTest;
        return;
      case Phase::AwaitTest:
        stop_at_dialog(pc);
        // With 3 resets counted at "Start", a fourth without a poll still waits; the first poll
        // after it shows that the test is reading the pointer, and only then are touches made.
        if (watch_.resets() > resets_before_test_ && watch_.status_polls_since_reset() > 0) {
          measure(pc);
          // Without a recording, measure has already made all the touches, so Esc can follow at
          // once. It also follows when measure found the wrong row, and the failure text then
          // decides the outcome.
          if (recording_ && result_.calibrated) {
            touches_.emplace(driver_, grid_points(options_.grid), result_);
            watch_.follow([this] { touches_->after_call(); });
            phase_ = Phase::Replay;
            return;
          }
          pc.keyboard().push(*pc::key_from_name("Esc"));
          // The page is looked for only from here on, because it also stood on the screen before
          // "Start" was chosen.
          phase_ = Phase::AwaitPage;
          return;
        }
        runner_.on_idle(pc);
        return;
      case Phase::Replay:
        // On to the page once every aim has had its touch, or the
        // recording has nothing more to play.
        stop_at_dialog(pc);
        // The end of the events is not enough while a finger counts as down: its lift is filed at
        // the next INT 33h call, and stopping earlier would lose the last sample.
        if (touches_->all_made() || (!recording_->next_event_ns() && !touches_->down())) {
          // An empty function switches the following off, as the watch tests it before each call.
          watch_.follow(nullptr);
          pc.keyboard().push(*pc::key_from_name("Esc"));
          phase_ = Phase::AwaitPage;
          return;
        }
        runner_.on_idle(pc);
        return;
      case Phase::AwaitPage:
        if (page_stands(pc)) {
          result_.seconds_start_to_page =
              std::chrono::duration<double>(Clock::now() - started_.value_or(Clock::now())).count();
          // The exception leaves the program from inside its idle call. Status 0 marks this as the
          // wanted end, which the caller checks.
          throw host::ProgramStopped{0};
        }
        runner_.on_idle(pc);
        return;
    }
  }
  void on_tick(host::EmulatedPc& pc) override { runner_.on_tick(pc); }

  // The phase keeps its last value after the program has ended, so the caller can ask how far the
  // run came.
  bool test_reached() const { return phase_ == Phase::Replay || phase_ == Phase::AwaitPage; }

 private:
  enum class Phase { Script, AwaitTest, Replay, AwaitPage };

  void stop_at_dialog(host::EmulatedPc& pc) {
    // The dialogs are looked for in text modes only; on a pixel screen there are no characters to
    // search.
    if (!text_mode(pc)) return;
    const host::TextScreen screen = pc.text_screen();
    for (const char* message : {"Fail To Run Calibration", "Incorrect Panel Direction!"}) {
      if (screen_has(screen, message)) {
        // The failure text must be set before the throw: the status is 0 here as well, and only
        // the text tells this end from a good one.
        result_.failure = std::string("\"") + message + "\"";
        throw host::ProgramStopped{0};
      }
    }
  }

  void measure(host::EmulatedPc& pc) {
    const driver::ConstBlock block = driver_.block();
    // The low three bits hold the direction, so a byte of 0Bh gives 3, both axes mirrored.
    result_.direction = static_cast<uint8_t>(block[driver::kPanelDirection] & 7);
    const int in_force = driver::record_in_force(block);
    result_.record = driver::read_record(block, in_force);
    // The comparison is with the row that shows the targets, which can differ from the row asked
    // for. On a mismatch no touches are made and the run stays uncalibrated.
    if (in_force != shown_row(options_.row)) {
      result_.failure = "the record in force is row " + std::to_string(in_force);
      return;
    }
    result_.calibrated = true;
    result_.extent = driver_.screen_extent();
    if (options_.keep_frame) result_.frame = pc.frame();
    if (recording_) return;  // the recording's own touches follow
    // The loop runs within one idle call, so the program does nothing between a press and the
    // reading of its pointer. The finger is moved from point to point and lifted once at the end.
    for (const GlassPoint& point : grid_points(options_.grid)) {
      driver_.press(point.fx, point.fy);
      result_.samples.push_back(TouchSample{point, driver_.pointer_position()});
    }
    driver_.release();
  }

  const SessionOptions& options_;
  host::HeadlessRunner& runner_;
  host::touch::TouchDriver& driver_;
  PointerCallWatch& watch_;
  SessionResult& result_;
  const host::touch::RecordingSource* recording_;
  // Empty until a recording's touch test begins.
  std::optional<RecordedTouches> touches_;
  const std::size_t after_start_;
  Phase phase_ = Phase::Script;
  int resets_before_test_ = 0;
  std::optional<Clock::time_point> started_;
};

// The glyph files as the installation keeps them, read once for all the
// runs of a report: name and bytes of each one found.
struct FontFile {
  std::string_view name;
  std::vector<char> bytes;
};

// Read once for each distinct `beside`; the returned reference stays valid, since adding entries
// to a std::map does not move the others.
const std::vector<FontFile>& font_files(const std::string& beside) {
  static std::map<std::string, std::vector<FontFile>> read;
  const auto known = read.find(beside);
  if (known != read.end()) return known->second;
  const std::filesystem::path program = beside.empty() ? host::running_program_file() : std::filesystem::path(beside);
  std::vector<FontFile> files;
  for (std::string_view name : host::kFontFileNames) {
    for (const std::filesystem::path& source : host::font_source_folders(program)) {
      const std::filesystem::path from = source / name;
      std::error_code ec;
      // The first folder that has the file wins, and a name found in no folder is left out without
      // an error.
      if (!std::filesystem::is_regular_file(from, ec)) continue;
      std::ifstream in(from, std::ios::binary);
      std::vector<char> bytes(std::filesystem::file_size(from, ec));
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // A read that ends early also fails the stream, so a shortened file is not kept.
      if (ec || !in) throw std::runtime_error("cannot read " + from.string());
      files.push_back(FontFile{name, std::move(bytes)});
      break;
    }
  }
  // The entry is made only after every file has been read, so a throw above leaves nothing half
  // filled and the next call tries again.
  return read.emplace(beside, std::move(files)).first->second;
}

// Into a run's new data folder, as the programs put them into a user's on
// first run, but plainly written: the folder goes when the run ends, so
// nothing is synced to the disk.
void install_fonts(const std::filesystem::path& folder, const std::string& beside) {
  for (const FontFile& file : font_files(beside)) {
    const std::filesystem::path to = folder / file.name;
    std::ofstream out(to, std::ios::binary);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    // Closed before the check, because buffered bytes may reach the disk only now and a full disk
    // would show no earlier.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + to.string());
  }
}

int run_program(host::EmulatedPc& pc) {
  return host::status_of_program_run([&] { panel::PADCONF(pc); });
}

}  // namespace

// Goes along each row from the left, rows from the top: a grid of 2 gives 0.25 and 0.75 across at
// 0.25 down, then the same at 0.75. A recording's touches are matched to the points in this order.
std::vector<GlassPoint> grid_points(int grid) {
  std::vector<GlassPoint> points;
  for (int j = 0; j < grid; ++j)
    for (int i = 0; i < grid; ++i) points.push_back(GlassPoint{(i + 0.5) / grid, (j + 0.5) / grid});
  return points;
}

SessionResult run_calibration_session(const SessionOptions& options) {
  SessionResult result;
  const ModeGeometry mode = mode_geometry(options.row);
  // Declared before the PC and the driver, so it is destroyed after them and the folder outlasts
  // its users.
  const ScratchFolder folder;
  // The pixel screen writes its texts with the glyph files of the data
  // folder; the cell screens need none.
  if (!mode.cell_screen) install_fonts(folder.path(), options.fonts_beside);
  host::PcConfig config;
  config.drive_c = folder.path();
  config.vesa = true;
  host::EmulatedPc pc(config);
  std::ostringstream warnings;
  host::touch::PanelOptions panel = panel_for(options.mounting, options.noise);
  std::unique_ptr<host::touch::PanelSource> source;
  const host::touch::RecordingSource* recording = nullptr;
  uint64_t limit_ms = kVirtualLimitMs;
  if (!options.recording.empty()) {
    // Starts again from default options, so that neither mounting nor noise alters the recorded
    // touches.
    panel = host::touch::PanelOptions{};
    panel.recording = options.recording;
    host::touch::OpenedPanel opened = host::touch::open_panel_source(panel);
    if (!opened.source) throw std::runtime_error(opened.refusal);
    result.panel_messages = opened.messages;
    // A second, non-owning pointer for the hooks; it stays good when the ownership moves on to the
    // driver, as the object itself does not move.
    recording = dynamic_cast<const host::touch::RecordingSource*>(opened.source.get());
    if (!recording) {
      result.failure = "the recording cannot be played";
      return result;
    }
    // Nanoseconds to milliseconds: a recording of 12.5 s raises the limit from 5000 to 17500.
    limit_ms += recording->length_ns() / 1000000;
    source = std::move(opened.source);
  }
  std::unique_ptr<host::touch::TouchDriver> driver = host::touch::make_driver(
      host::touch::DriverKind::Touch, panel, pc, folder.path(), warnings, std::move(source));
  PointerCallWatch watch(*driver);
  pc.install_int33(&watch);
  pc.set_pointer_input(driver.get());

  // Read before the program starts, because the script moves the choice from this row to the
  // wanted one.
  const int row_in_force = driver::record_in_force(driver->block());
  std::string error;
  std::optional<host::Script> script =
      host::parse_script(calibration_script(mode, row_in_force, options.sides), error);
  if (!script) {
    result.failure = "the generated script is wrong: " + error;
    return result;
  }
  std::ostringstream diagnostics;
  host::RunnerOptions runner_options;
  runner_options.timeout_ms = limit_ms;
  runner_options.drive_c = folder.path();
  runner_options.diagnostics = &diagnostics;
  host::HeadlessRunner runner(std::move(*script), runner_options);
  SessionHooks hooks(options, runner, *driver, watch, result, recording);
  pc.set_hooks(&hooks);
  const int status = run_program(pc);
  // The hooks are destroyed before the PC, so it must not keep pointing at them.
  pc.set_hooks(nullptr);

  // A failure noted during the run is the most exact one and goes before the general texts below.
  if (!result.failure.empty()) return result;
  if (!result.calibrated) {
    result.failure = "the touch test never began (status " + std::to_string(status) + ")";
    const std::string said = diagnostics.str();
    // Only the first line of the diagnostics is added; without a line break the whole text is
    // taken.
    if (!said.empty()) result.failure += "; " + said.substr(0, said.find('\n'));
  } else if (!hooks.test_reached() || status != 0) {
    // Taken back although the touches were measured, so that a run that did not end properly is
    // not reported as a good one.
    result.calibrated = false;
    result.failure = "the calibration page did not come back after the touch test (status " +
                     std::to_string(status) + ")";
  }
  return result;
}

namespace {

// Between the script and the driver: tells of each touch as it goes in.
class TouchTap final : public host::PointerInput {
 public:
  TouchTap(host::EmulatedPc& pc, host::PointerInput& driver, const RunPanel& panel)
      : pc_(pc), driver_(driver), panel_(panel) {}
  void press(double fx, double fy) override {
    // The driver takes the touch first, so the listener finds it already in effect.
    driver_.press(fx, fy);
    panel_.touched(pc_.now_ns(), true, fx, fy);
  }
  void release() override {
    driver_.release();
    // A lift has no position of its own; the zeros only fill the arguments.
    panel_.touched(pc_.now_ns(), false, 0, 0);
  }
  void mouse_motion(int x, int y) override { driver_.mouse_motion(x, y); }
  void hover(double fx, double fy) override { driver_.hover(fx, fy); }
  void hold_buttons(uint16_t bits) override { driver_.hold_buttons(bits); }
  std::optional<Shown> shown_pointer() const override { return driver_.shown_pointer(); }
  host::DriverNews news() const override { return driver_.news(); }

 private:
  host::EmulatedPc& pc_;
  host::PointerInput& driver_;
  const RunPanel& panel_;
};

}  // namespace

ScriptRun run_script(const std::string& script_text, uint8_t mounting, const std::string& fonts_beside) {
  return run_script(script_text, RunPanel{panel_for(mounting, 0), nullptr, nullptr}, fonts_beside);
}

ScriptRun run_script(const std::string& script_text, RunPanel panel, const std::string& fonts_beside) {
  ScriptRun run;
  std::string error;
  std::optional<host::Script> script = host::parse_script(script_text, error);
  // The text comes from the caller, so an error in it throws, whereas the calibration session
  // files a wrong generated script as its failure.
  if (!script) throw std::runtime_error("the script is wrong: " + error);
  const ScratchFolder folder;
  install_fonts(folder.path(), fonts_beside);
  host::PcConfig config;
  config.drive_c = folder.path();
  host::EmulatedPc pc(config);
  std::ostringstream warnings;
  std::unique_ptr<host::touch::TouchDriver> driver = host::touch::make_driver(
      host::touch::DriverKind::Touch, panel.options, pc, folder.path(), warnings, std::move(panel.source));
  pc.install_int33(driver.get());
  std::optional<TouchTap> tap;
  // Only the callback is used from `panel` here; its source has already moved into the driver.
  if (panel.touched) tap.emplace(pc, *driver, panel);
  pc.set_pointer_input(tap ? static_cast<host::PointerInput*>(&*tap) : driver.get());
  host::RunnerOptions runner_options;
  runner_options.timeout_ms = kVirtualLimitMs;
  runner_options.drive_c = folder.path();
  host::HeadlessRunner runner(std::move(*script), runner_options);
  pc.set_hooks(&runner);
  const int status = run_program(pc);
  pc.set_hooks(nullptr);
  run.status = runner.finish(pc, status);
  // Copies as many bytes as the result's array holds, so the driver's block must be at least that
  // long.
  std::copy_n(driver->block().data(), run.block.size(), run.block.begin());
  return run;
}

}  // namespace accuracy
