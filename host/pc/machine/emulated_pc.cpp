#include "host/pc/machine/emulated_pc.h"

#include <algorithm>

#include "host/pc/bios/bda.h"
#include "host/pc/bios/keyboard_bios.h"
#include "host/pc/bios/timer_bios.h"
#include "host/pc/bios/vesa_bios.h"
#include "host/pc/bios/video_bios.h"
#include "host/pc/dos/dos.h"
#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/keyboard.h"
#include "host/pc/machine/memory.h"
#include "host/pc/machine/speaker.h"
#include "host/pc/video/display_frame.h"
#include "host/pc/video/screen_snapshot.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {

// What the programs' calls cost in virtual time: a BIOS or DOS service
// about a microsecond, a port access about an ISA bus cycle, a memory
// access a little, one iteration of a decrement-and-branch loop on a
// period PC 200 ns.
constexpr uint64_t kServiceNs = 1000;
constexpr uint64_t kPortNs = 1000;
constexpr uint64_t kMemoryNs = 100;
constexpr uint64_t kSpinIterationNs = 200;

// With nobody running the PC (unit tests), a program that waits this long
// for something that cannot come is stopped as a time limit would stop it.
constexpr uint64_t kUnattendedIdleLimitNs = 60'000'000'000ull;
constexpr int kTimeLimitStatus = 124;

constexpr uint32_t kTickBytesBegin = bda::at(bda::kTicks);
constexpr uint32_t kTickBytesEnd = bda::at(bda::kMidnight) + 1;
constexpr uint32_t kKeyPointersBegin = bda::at(bda::kKeyHead);
constexpr uint32_t kKeyPointersEnd = bda::at(bda::kKeyTail) + 2;
// The interrupt vectors (the fonts at INT 1Fh and 43h) and the BIOS data
// area (the mode, the screen's size, the active page): what the video BIOS
// reads when it tells what the screen shows.
constexpr uint32_t kBiosTablesEnd = 0x500;

}  // namespace

struct EmulatedPc::Parts {
  Parts(EmulatedPc& pc, const PcConfig& config)
      : vga(std::min<uint32_t>(config.video_memory_kb, Vga::kMaxMemoryBytes / 1024) * 1024u),
        keyboard(memory),
        speaker(clock),
        timer(memory),
        video(memory, vga, speaker, config.colour_display, [&pc](uint64_t ns) { pc.charge(ns); }),
        dos(memory, config.drive_c, [this](uint8_t ch) { video.teletype(ch); }) {
    if (config.vesa) vesa = std::make_unique<VesaBios>(memory, vga, video, config.vesa_options);
  }

  Memory memory;
  VirtualClock clock;
  Vga vga;
  Keyboard keyboard;
  Speaker speaker;
  BiosTimer timer;
  VideoBios video;
  Dos dos;
  std::unique_ptr<VesaBios> vesa;  // none: no VESA BIOS
  ScreenNoteRecord notes;
  // What a display shows beyond the video card's own writes
  // (display_changes), and the pointer as last seen shown.
  uint64_t display_changes = 0;
  std::optional<PointerInput::Shown> pointer_seen;

  Int33Handler* int33 = nullptr;
  PointerInput* pointer = nullptr;
  HostHooks* hooks = nullptr;

  uint64_t idle_since_ns = 0;
  uint32_t ticks_seen = 0;
  uint64_t next_tick_ns = VirtualClock::kTickNs;
  bool in_tick = false;
  uint64_t wake_ns = UINT64_MAX;  // wake_at()
};

EmulatedPc::EmulatedPc(const PcConfig& config) : parts_(std::make_unique<Parts>(*this, config)) {
  Parts& p = *parts_;
  p.memory.attach_video(&p.vga);
  bda::init(p.memory, config.colour_display);
  p.video.attach_vesa(p.vesa.get());
  p.video.power_on();
  if (p.vesa) p.vesa->install();
}

EmulatedPc::~EmulatedPc() = default;

void EmulatedPc::intr(uint8_t vector, pc::Regs& r) {
  charge(kServiceNs);
  Parts& p = *parts_;
  // The two calls of every input loop's turn come first, ahead of the
  // table of services.
  if (vector == 0x33) {
    // The driver does its own idle accounting; with none, every call
    // finds nothing new, as does a status poll it has left its repeated
    // answer for.
    if (!p.int33 || (r.ax == 0x0003 && p.int33->repeat_status(p.memory, r))) {
      idle_poll();
      return;
    }
    p.int33->int33(*this, r);
    return;
  }
  if (vector == 0x16) {
    // A key check (AH=01h/11h) that finds nothing typed, answered here as
    // the keyboard BIOS would.
    if ((r.ah() & ~0x10) == 0x01 && p.keyboard.empty()) {
      idle_poll();
      r.set_zero(true);
      return;
    }
    keyboard_bios(*this, p.keyboard, p.memory, r);
    return;
  }
  switch (vector) {
    case 0x1A:
      if (r.ah() == 0x00)
        idle_poll();
      else
        activity();
      p.timer.int1a(r);
      break;
    case 0x10:
      activity();
      // Besides the card, the BIOS keeps the characters of its graphics
      // modes and chooses their font: any call may change what is shown.
      ++p.display_changes;
      // A mode set clears the glass, and with it whatever was noted on it.
      if (r.ah() == 0x00 || r.ax == 0x4F02) p.notes.clear();
      p.video.int10(r);
      break;
    case 0x21:
      activity();
      p.dos.int21(r);
      break;
    default: activity(); break;  // an empty vector: IRET
  }
}

uint8_t EmulatedPc::in8(uint16_t port) {
  charge(kPortNs);
  activity();
  Parts& p = *parts_;
  switch (port) {
    case 0x42: return p.speaker.in_pit_channel2();
    case 0x61: return p.speaker.in_port61();
    default: return Vga::is_port(port) ? p.vga.in8(port) : 0xFF;
  }
}

void EmulatedPc::out8(uint16_t port, uint8_t value) {
  charge(kPortNs);
  activity();
  Parts& p = *parts_;
  switch (port) {
    case 0x42: p.speaker.out_pit_channel2(value); break;
    case 0x43: p.speaker.out_pit_control(value); break;
    case 0x61: p.speaker.out_port61(value); break;
    default:
      if (Vga::is_port(port)) p.vga.out8(port, value);
      break;
  }
}

uint8_t EmulatedPc::peek8(pc::FarPtr at) {
  charge(kMemoryNs);
  Parts& p = *parts_;
  const uint32_t linear = at.linear();
  // Looking at the clock, or at an empty type-ahead buffer, finds nothing new.
  if (linear >= kTickBytesBegin && linear < kTickBytesEnd)
    idle_poll();
  else if (linear >= kKeyPointersBegin && linear < kKeyPointersEnd && !p.keyboard.pending())
    idle_poll();
  else
    activity();
  return p.memory.read8(linear);
}

void EmulatedPc::poke8(pc::FarPtr at, uint8_t value) {
  charge(kMemoryNs);
  activity();
  if (at.linear() < kBiosTablesEnd) ++parts_->display_changes;
  parts_->memory.write8(at.linear(), value);
}

void EmulatedPc::read(pc::FarPtr from, std::span<uint8_t> to) {
  charge(kMemoryNs);
  const uint32_t linear = from.linear();
  if (!to.empty() && linear >= kTickBytesBegin && linear + to.size() <= kTickBytesEnd)
    idle_poll();
  else
    activity();
  parts_->memory.read(linear, to);
}

void EmulatedPc::write(pc::FarPtr to, std::span<const uint8_t> from) {
  charge(kMemoryNs);
  activity();
  if (to.linear() < kBiosTablesEnd) ++parts_->display_changes;
  parts_->memory.write(to.linear(), from);
}

pc::FarPtr EmulatedPc::scratch(uint16_t) { return pc::FarPtr{kScratchSegment, 0}; }

// Right after the scratch buffer, so the two never overlap.
pc::FarPtr EmulatedPc::resident(uint16_t) { return pc::FarPtr{kResidentSegment, 0}; }

// The only code a program can call far is the VESA window function; any
// other address returns at once, as a RETF there would.
void EmulatedPc::far_call(pc::FarPtr at, pc::Regs& r) {
  charge(kServiceNs);
  activity();
  Parts& p = *parts_;
  if (p.vesa && p.vesa->is_window_function(at)) p.vesa->window_function(r);
}

void EmulatedPc::note(const pc::ScreenNote& note) {
  ++parts_->display_changes;
  parts_->notes.take(note);
}

bool EmulatedPc::failed_for_tests() { return dos().last_call_failed_for_tests(); }

const ScreenNotes& EmulatedPc::screen_notes() const { return parts_->notes.notes(); }

ScreenNotes EmulatedPc::shown_notes(const Frame& frame) const {
  const Vga& vga = parts_->vga;
  return notes_on_glass(parts_->notes.notes(), frame, [&vga](uint8_t value) { return pixel_value_colour(vga, value); });
}

ScreenNotes EmulatedPc::shown_notes() const {
  // Without texts there is nothing to read from the glass: the targets as noted.
  const ScreenNotes& noted = parts_->notes.notes();
  if (noted.texts.empty()) return ScreenNotes{{}, noted.targets, noted.width, noted.height};
  return shown_notes(frame());
}

void EmulatedPc::spin(uint32_t iterations) {
  activity();
  charge(static_cast<uint64_t>(iterations) * kSpinIterationNs);
}

Memory& EmulatedPc::memory() { return parts_->memory; }
VirtualClock& EmulatedPc::clock() { return parts_->clock; }
Vga& EmulatedPc::vga() { return parts_->vga; }
Keyboard& EmulatedPc::keyboard() { return parts_->keyboard; }
Speaker& EmulatedPc::speaker() { return parts_->speaker; }
Dos& EmulatedPc::dos() { return parts_->dos; }

void EmulatedPc::install_int33(Int33Handler* handler) { parts_->int33 = handler; }
void EmulatedPc::set_pointer_input(PointerInput* input) { parts_->pointer = input; }
PointerInput* EmulatedPc::pointer_input() const { return parts_->pointer; }
void EmulatedPc::set_hooks(HostHooks* hooks) { parts_->hooks = hooks; }
void EmulatedPc::set_console_sink(ConsoleSink* sink) { parts_->dos.set_sink(sink); }

void EmulatedPc::charge(uint64_t ns) {
  Parts& p = *parts_;
  p.clock.advance(ns);
  if (p.clock.now_ns() >= p.next_tick_ns) ticks_passed();
}

uint64_t EmulatedPc::now_ns() const { return parts_->clock.now_ns(); }
uint64_t EmulatedPc::next_tick_ns() const {
  const Parts& p = *parts_;
  const uint64_t tick = p.clock.next_tick_ns();
  return p.wake_ns > p.clock.now_ns() && p.wake_ns < tick ? p.wake_ns : tick;
}

void EmulatedPc::wake_at(uint64_t ns) { parts_->wake_ns = ns; }

void EmulatedPc::advance_time_to(uint64_t ns) {
  const uint64_t now = parts_->clock.now_ns();
  if (ns > now) charge(ns - now);
}

// Runs once a tick (or when a runner moved the clock on by itself): the
// timer interrupt's count, then the host's turn.
void EmulatedPc::ticks_passed() {
  Parts& p = *parts_;
  const uint32_t ticks = p.clock.ticks();
  p.timer.advance(ticks - p.ticks_seen);
  p.ticks_seen = ticks;
  p.next_tick_ns = p.clock.next_tick_ns();
  // A hook that charges time itself must not re-enter.
  if (p.hooks && !p.in_tick) {
    p.in_tick = true;
    struct Leave {
      bool& flag;
      ~Leave() { flag = false; }
    } leave{p.in_tick};
    p.hooks->on_tick(*this);
  }
}

// A poll that begins a run of idle polls, or the one that completes it
// (counted already).
void EmulatedPc::idle_run_turn() {
  if (!idling_) {
    idling_ = true;
    parts_->idle_since_ns = parts_->clock.now_ns();
    if (++idle_run_ < kIdleRun) return;
  }
  idle_run_ = 0;
  went_idle();
}

void EmulatedPc::went_idle() {
  Parts& p = *parts_;
  if (p.hooks) {
    p.hooks->on_idle(*this);
    return;
  }
  // Nobody runs this PC: let the next tick come at once, so waits on the
  // clock end; give up on a wait for input that nobody will give.
  if (p.clock.now_ns() - p.idle_since_ns >= kUnattendedIdleLimitNs) throw ProgramStopped{kTimeLimitStatus};
  advance_time_to(p.clock.next_tick_ns());
}

TextScreen EmulatedPc::text_screen() const {
  Parts& p = *parts_;
  TextScreen screen = snapshot_text_screen(p.vga, *p.memory.ram(bda::at(bda::kVideoMode)));
  if (!screen.text_mode) screen.bios_cells = p.video.graphics_cells(screen);
  return screen;
}

std::array<uint8_t, 32> EmulatedPc::graphics_glyph(uint8_t ch) const {
  std::array<uint8_t, 32> rows{};
  parts_->video.graphics_glyph(ch, rows);
  return rows;
}

Frame EmulatedPc::frame() const { return display_frame(parts_->vga); }
FrameSize EmulatedPc::frame_size() const { return display_size(parts_->vga); }

// The pointer is the driver's: it moves with the driver's calls and with
// the input the frontends hand it, so it is compared here, when asked.
uint64_t EmulatedPc::display_changes() const {
  Parts& p = *parts_;
  std::optional<PointerInput::Shown> pointer = p.pointer ? p.pointer->shown_pointer() : std::nullopt;
  if (pointer != p.pointer_seen) {
    p.pointer_seen = pointer;
    ++p.display_changes;
  }
  return p.vga.writes() + p.display_changes;
}

}  // namespace host
