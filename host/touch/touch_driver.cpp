#include "host/touch/touch_driver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "driver/setting_commands.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/memory.h"
#include "host/pc/machine/screen_notes.h"
#include "host/pc/machine/speaker.h"
#include "host/touch/settings_file.h"

namespace host::touch {
namespace {

// BIOS data area: video mode, text columns, tick count, last text row.
constexpr uint32_t kBda = 0x400;
constexpr uint32_t kBdaMode = 0x49, kBdaColumns = 0x4A, kBdaTicks = 0x6C, kBdaLastRow = 0x84;

constexpr uint16_t identity_word(DriverKind kind) {
  switch (kind) {
    case DriverKind::Foreign: return static_cast<uint16_t>('X' << 8 | 'Y');
    case DriverKind::ReversedId: return static_cast<uint16_t>('M' << 8 | 'Q');
    default: return static_cast<uint16_t>('Q' << 8 | 'M');
  }
}

int fraction_to_position(double fraction, int extent) {
  if (!(fraction >= 0.0)) fraction = 0.0;
  const int pos = static_cast<int>(std::floor(fraction * extent));
  return std::clamp(pos, 0, extent - 1);
}

}  // namespace

TouchDriver::TouchDriver(DriverKind kind, const PanelOptions& panel, EmulatedPc& pc,
                         const std::filesystem::path& drive_c, std::ostream& warnings,
                         std::unique_ptr<PanelSource> source)
    : pc_(pc),
      kind_(kind),
      panel_(panel),
      source_(source ? std::move(source) : std::make_unique<SimulatedPanelSource>()),
      real_panel_(source_->real() && kind != DriverKind::Mouse),
      block_(pc.memory().ram(pc::FarPtr{EmulatedPc::kDriverSegment, 0}.linear())),
      bda_(pc.memory().ram(kBda)),
      memory_(pc.memory()) {
  if (extensions()) {
    pc.memory().count_writes(block_address().linear(), driver::kBlockBytes);
    std::ostringstream reported;
    settings_file_ = load_settings(drive_c, block_span(), reported);
    load_warnings_ = reported.str();
    warnings << load_warnings_;
  }
  reset();
}

bool TouchDriver::pointer_visible() const {
  if (show_count_ < 0) return false;
  return settings().cursor_shown;
}

void TouchDriver::decode_settings_again() const {
  settings_ = extensions() ? decode_settings(block()) : DecodedSettings{};
  settings_writes_ = memory_.counted_writes();
  settings_stale_ = false;
  ++settings_decoded_;
  extent_key_ = kNoExtentKey;
}

// The count the BIOS timer keeps, as the resident driver reads it.
uint32_t TouchDriver::ticks() const {
  const uint8_t* t = bda_ + kBdaTicks;
  return static_cast<uint32_t>(t[0] | t[1] << 8 | t[2] << 16) | static_cast<uint32_t>(t[3]) << 24;
}

// --- geometry and position ------------------------------------------------

// The mode byte and the columns word lie side by side: one load (with the
// byte after them, which only makes a key differ more often).
uint64_t TouchDriver::bda_key() const { return screen_data_key(bda_); }

driver::PointerExtent TouchDriver::screen_extent() const {
  const int row = settings().row_in_force;
  const uint64_t key = bda_key();
  if (key != extent_key_) {
    const auto columns = static_cast<uint16_t>(bda_[kBdaColumns] | bda_[kBdaColumns + 1] << 8);
    extent_ = driver::pointer_extent(bda_[kBdaMode], columns, bda_[kBdaLastRow], row);
    extent_key_ = key;
  }
  return extent_;
}

driver::PointerExtent TouchDriver::extent() {
  // A new mode brings whole-screen ranges, as the mode set of a driver that
  // watches the video BIOS would.
  if (bda_[kBdaMode] != last_mode_) {
    changed();
    last_mode_ = bda_[kBdaMode];
    x_range_.set = y_range_.set = false;
  }
  return screen_extent();
}

driver::Position TouchDriver::pointer_position() const {
  const driver::PointerExtent e = screen_extent();
  const bool same_mode = bda_[kBdaMode] == last_mode_;  // else the ranges are gone
  return clamped(touched_ ? contact_position(e) : rest_, e, same_mode);
}

driver::Position TouchDriver::contact_position(driver::PointerExtent e) const {
  if (kind_ == DriverKind::Mouse) return driver::Position{fraction_to_position(fx_, e.width), fraction_to_position(fy_, e.height)};
  // A resting finger is polled over and over: the same raw words through
  // the same settings land where they did.
  settings();  // decoded anew if the block was written
  if (!(contact_.valid && contact_.raw == raw_ && contact_.extent == e && contact_.decoded == settings_decoded_))
    contact_ = Contact{raw_, e, settings_decoded_, calibrated(raw_, e), true};
  return contact_.at;
}

driver::Position TouchDriver::calibrated(driver::RawWords raw, driver::PointerExtent e) const {
  const DecodedSettings& s = settings();
  return driver::raw_to_pointer(raw, s.direction, s.record, e.width, e.height);
}

driver::Position TouchDriver::position(driver::PointerExtent e) const {
  return clamped(touched_ ? contact_position(e) : rest_, e);
}

driver::Position TouchDriver::clamped(driver::Position p, driver::PointerExtent e, bool ranges) const {
  const auto clamp_to = [ranges](int v, const Range& range, int extent) {
    return ranges && range.set ? std::clamp(v, range.min, range.max) : std::clamp(v, 0, extent - 1);
  };
  p.x = clamp_to(p.x, x_range_, e.width);
  p.y = clamp_to(p.y, y_range_, e.height);
  return p;
}

// --- input from the glass -------------------------------------------------

// With a real panel the glass reports the touches; a mouse press is none.
void TouchDriver::press(double fx, double fy) {
  if (real_panel_) return;
  touch_at(fx, fy);
}

void TouchDriver::release() {
  if (real_panel_) return;
  lift();
}

void TouchDriver::panel_report(const PanelReport& report) {
  if (report.contact)
    touch_at(report.fx, report.fy);
  else
    lift();
}

// Cheap when nothing is due (a compare for a recording, a clock check for a
// device); messages of a lost device go to the news.
void TouchDriver::pump_panel() {
  source_->poll(pc_.clock().now_ns(), *this);
  if (const std::optional<uint64_t> next = source_->next_report_ns()) {
    if (*next != wake_ns_) pc_.wake_at(wake_ns_ = *next);
  }
  std::string said = source_->take_messages();
  if (!said.empty()) panel_messages_ += said;
}

void TouchDriver::touch_at(double fx, double fy) {
  changed();
  if (kind_ == DriverKind::Mouse) {
    fx_ = fx;
    fy_ = fy;
  } else {
    const std::optional<driver::RawWords> raw = panel_.touch(fx, fy);
    if (!raw) return;  // a dead panel
    raw_ = *raw;
    last_touch_ns_ = pc_.clock().now_ns();
  }
  const bool down = !touched_;
  touched_ = true;
  const driver::Position at = position(extent());
  motion_x_ += at.x - last_motion_.x;
  motion_y_ += at.y - last_motion_.y;
  last_motion_ = at;
  if (!down) return;

  note(button_.touch_down(settings().virtual_button, ticks()), at);
  beep(FeedbackMoment::TouchOn);
}

void TouchDriver::lift() {
  if (!touched_) return;
  changed();
  const driver::PointerExtent e = extent();
  rest_ = contact_position(e);
  touched_ = false;
  note(button_.lift(ticks()), position(e));
  beep(FeedbackMoment::LiftOff);
}

void TouchDriver::mouse_motion(int mickeys_x, int mickeys_y) {
  changed();
  motion_x_ += mickeys_x;
  motion_y_ += mickeys_y;
  const driver::Position by = motion_.move(mickeys_x, mickeys_y, settings().motion);
  // Under a finger the pointer stays where the finger is.
  if (touched_) return;
  rest_ = clamped(driver::Position{rest_.x + by.x, rest_.y + by.y}, extent());
  last_motion_ = rest_;
}

// A mouse over the glass moves the pointer as a touch there would, through
// the panel and the calibration in force, so a click lands where it points.
// With a real panel the mouse is a mouse beside the glass: the pointer goes
// where it points, whatever the panel's calibration.
void TouchDriver::hover(double fx, double fy) {
  if (touched_) return;  // while touched the finger decides
  changed();
  const driver::PointerExtent e = extent();
  driver::Position at{fraction_to_position(fx, e.width), fraction_to_position(fy, e.height)};
  if (kind_ != DriverKind::Mouse && !real_panel_) {
    const std::optional<driver::RawWords> raw = panel_.touch(fx, fy);
    if (!raw) return;  // a dead panel
    at = calibrated(*raw, e);
  }
  rest_ = clamped(at, e);
  motion_x_ += rest_.x - last_motion_.x;
  motion_y_ += rest_.y - last_motion_.y;
  last_motion_ = rest_;
}

// Presses and releases are counted for functions 5 and 6 as the bits change.
void TouchDriver::hold_buttons(uint16_t bits) {
  changed();
  bits &= 7;
  const driver::Position at = position(extent());
  for (int button = 0; button <= 2; ++button) {
    const auto bit = static_cast<uint16_t>(1 << button);
    if ((bits & bit) && !(other_buttons_ & bit)) counters_.pressed(button, at);
    if (!(bits & bit) && (other_buttons_ & bit)) counters_.released(button, at);
  }
  other_buttons_ = bits;
}

std::optional<PointerInput::Shown> TouchDriver::shown_pointer() const {
  if (!pointer_visible()) return std::nullopt;
  const driver::Position p = pointer_position();
  const driver::PointerExtent e = screen_extent();
  return Shown{p.x, p.y, e.width, e.height};
}

void TouchDriver::note(const driver::ButtonChange& change, driver::Position at) {
  if (change.pressed) counters_.pressed(0, at);
  if (change.released) counters_.released(0, at);
}

void TouchDriver::beep(FeedbackMoment moment) {
  if (!extensions() || !feedback_sounds(settings().feedback, moment)) return;
  pc_.speaker().record_tone(feedback_tone(moment, pc_.clock().now_ns()));
}

// --- INT 33h --------------------------------------------------------------

void TouchDriver::int33(EmulatedPc& pc, pc::Regs& r) {
  withdraw_repeat();
  if (real_panel_) pump_panel();
  // The status poll of every input loop's turn, ahead of the table.
  if (r.ax == 0x0003) {
    const Answer now = status(r);
    // The same answer twice with nothing pending: the PC may give it
    // again itself until something changes (devices.h). Offered before
    // the idle poll, which may let the host's input in.
    const Answer& last = last_status_;
    if (last.valid && last.bx == now.bx && last.cx == now.cx && last.dx == now.dx && !real_panel_ &&
        button_.idle() && !settings_stale_)
      offer_repeat(pc.memory(), now.bx, now.cx, now.dx);
    answered(pc, last_status_, now);
    return;
  }
  switch (r.ax) {
    case 0x0000:
    case 0x0021:
      reset();
      r.ax = 0xFFFF;
      r.bx = 2;
      return;
    case 0x0001:
      if (show_count_ < 0) ++show_count_;
      return;
    case 0x0002:
      if (show_count_ > -32768) --show_count_;
      return;
    case 0x0004: set_position(r); return;
    case 0x0005:
    case 0x0006: {
      const ButtonCounters::Count c = r.ax == 5 ? counters_.take_presses(r.bx) : counters_.take_releases(r.bx);
      r.ax = button_.state(ticks()) | other_buttons_;
      r.bx = c.times;
      r.cx = static_cast<uint16_t>(c.at.x);
      r.dx = static_cast<uint16_t>(c.at.y);
      return;
    }
    case 0x0007: set_range(x_range_, r); return;
    case 0x0008: set_range(y_range_, r); return;
    case 0x000B:
      r.cx = static_cast<uint16_t>(motion_x_);
      r.dx = static_cast<uint16_t>(motion_y_);
      motion_x_ = motion_y_ = 0;
      return;
    default:
      break;
  }
  if (!extensions()) return;  // a plain mouse driver leaves the registers alone
  switch (r.ax) {
    case 0x8000: identity(r); return;
    case 0x8003: {
      const Answer answer = raw_sample(r);
      watch_.raw_read(raw_, touched_, [this] { return target_shown(); });
      raw_answered(pc, answer);
      return;
    }
    case 0x8005: setting_command(r); return;
    case 0x8006: setting_block(r); return;
    default: return;
  }
}

void TouchDriver::reset() {
  changed();
  const driver::PointerExtent e = extent();
  x_range_.set = y_range_.set = false;
  rest_ = driver::Position{e.width / 2, e.height / 2};
  last_motion_ = touched_ ? contact_position(e) : rest_;
  motion_x_ = motion_y_ = 0;
  show_count_ = -1;
  counters_.clear();
  button_.reset();
  motion_.reset();
}

// The idle run goes on only while the program keeps getting the same answer;
// called last, because the PC may run its host's idle work from here. The
// answer comes as the values put into the registers rather than read back
// from them, which would stall on the stores just made.
void TouchDriver::answered(EmulatedPc& pc, Answer& last, const Answer& now) {
  if (last.valid && last.bx == now.bx && last.cx == now.cx && last.dx == now.dx) {
    pc.idle_poll();
    return;
  }
  last = now;
  pc.activity();
}

// A program that reads raw samples under a resting finger is waiting for
// enough identical readings to take a point, which on a real PC the driver
// gives in a few milliseconds: those reads are work, not idling, for as many
// as a point can need. Past that the finger merely rests (the program waits
// for the lift) and the reads count as idle polls again.
void TouchDriver::raw_answered(EmulatedPc& pc, const Answer& now) {
  const bool same = last_raw_.valid && last_raw_.bx == now.bx && last_raw_.cx == now.cx && last_raw_.dx == now.dx;
  held_raw_reads_ = same ? held_raw_reads_ + 1 : 0;
  if (touched_ && same && held_raw_reads_ <= kHeldReadsAtFullSpeed) {
    pc.activity();
    return;
  }
  answered(pc, last_raw_, now);
}

TouchDriver::Answer TouchDriver::status(pc::Regs& r) {
  const StatusCache& c = status_cache_;
  const bool same = c.valid && c.changes == changes_ && c.bda == bda_key() && !settings_stale_ &&
                    c.writes == memory_.counted_writes() && button_.idle();
  const Answer a = same ? c.answer : status_anew();
  r.bx = a.bx;
  r.cx = a.cx;
  r.dx = a.dx;
  return a;
}

// Out of line: the polls that find nothing changed stay short.
TouchDriver::Answer TouchDriver::status_anew() {
  const bool idle = button_.idle();
  const driver::Position p = position(extent());
  const Answer a{static_cast<uint16_t>(button_.poll(ticks()) | other_buttons_), static_cast<uint16_t>(p.x),
                 static_cast<uint16_t>(p.y), true};
  // Taken after extent(), which may have noted a new mode just now. Given
  // again only when worked out with the button idle: a button held or with
  // a press or click pending may answer differently at the next poll.
  status_cache_ = StatusCache{changes_, memory_.counted_writes(), bda_key(), a, /*valid=*/idle};
  return a;
}

// While a finger is on the glass the next report moves the pointer back
// under it; the position set here is where it rests after the lift.
void TouchDriver::set_position(const pc::Regs& r) {
  changed();
  rest_ = clamped(driver::Position{static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx)}, extent());
}

void TouchDriver::set_range(Range& range, const pc::Regs& r) {
  changed();
  extent();  // takes note of a mode set just before, which would drop the range
  const int a = static_cast<int16_t>(r.cx), b = static_cast<int16_t>(r.dx);
  range = Range{std::min(a, b), std::max(a, b), true};
}

void TouchDriver::identity(pc::Regs& r) const {
  r.ax = identity_word(kind_);
  r.bx = kVersionBx;
  r.cx = kVersionCx;
  r.dx = kVersionDx;
}

TouchDriver::Answer TouchDriver::raw_sample(pc::Regs& r) const {
  const Answer a{static_cast<uint16_t>(touched_ ? 8 : 0), static_cast<uint16_t>(raw_.x), static_cast<uint16_t>(raw_.y),
                 true};
  r.bx = a.bx;
  r.cx = a.cx;
  r.dx = a.dx;
  return a;
}

void TouchDriver::setting_command(pc::Regs& r) {
  const driver::SettingCommand command{r.bx, r.dx, r.cx, r.si, r.di};
  r.ax = driver::apply_setting_command(block_span(), command);
  if (r.ax == driver::kCommandDone) watch_.command(command, block());
}

// The target the program shows now (the newest noted), as fractions of the
// screen: a cell target's centre is the corner above-left of its cell.
std::optional<CalibrationWatch::Target> TouchDriver::target_shown() const {
  const ScreenNotes& notes = pc_.screen_notes();
  if (notes.targets.empty()) return std::nullopt;
  const NotedTarget& t = notes.targets.back();
  if (t.cells) {
    const int columns = bda_[kBdaColumns] | bda_[kBdaColumns + 1] << 8;
    const int rows = bda_[kBdaLastRow] + 1;
    if (columns <= 0) return std::nullopt;
    return CalibrationWatch::Target{static_cast<double>(t.x) / columns, static_cast<double>(t.y) / rows};
  }
  const FrameSize frame = pc_.frame_size();
  if (frame.width <= 0 || frame.height <= 0) return std::nullopt;
  return CalibrationWatch::Target{(t.x + 0.5) / frame.width, (t.y + 0.5) / frame.height};
}

DriverNews TouchDriver::news() const {
  DriverNews n;
  if (!extensions()) return n;
  n.load_warnings = load_warnings_;
  n.panel_messages = panel_messages_;
  n.calibration = watch_.filed();
  n.row_in_force = settings().row_in_force;
  n.touched = touched_;
  n.last_touch_ns = last_touch_ns_;
  return n;
}

void TouchDriver::setting_block(pc::Regs& r) const {
  if (kind_ == DriverKind::BlockFails) {
    r.ax = 1;
    return;
  }
  r.ax = 0;
  r.es = block_address().seg;
  r.bx = block_address().off;
}

}  // namespace host::touch
