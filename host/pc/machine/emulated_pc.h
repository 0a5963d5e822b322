// The emulated PC at BIOS and DOS level: no CPU is emulated, the programs run
// natively and reach this machine through pc::Machine. Made of small parts,
// one file each; this class wires them together and keeps the virtual clock.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "host/pc/bios/vesa_options.h"
#include "host/pc/frame.h"
#include "host/pc/machine/devices.h"
#include "host/pc/machine/host_hooks.h"
#include "host/pc/machine/run_clock.h"
#include "host/pc/machine/screen_notes.h"
#include "host/pc/text_screen.h"
#include "pc/machine.h"

namespace host {

class Memory;
class VirtualClock;
class Vga;
class VideoBios;
class VesaBios;
class Keyboard;
class Speaker;
class Dos;
class ConsoleSink;

struct PcConfig {
  std::filesystem::path drive_c;  // host folder that is drive C: and the current directory
  bool vesa = true;               // a VESA BIOS is present; false: AH=4Fh returns the registers unchanged
  bool colour_display = true;     // false: a monochrome adapter, the BIOS starts in mode 7
  VesaOptions vesa_options{};     // version, windows, granularity, window function, mode list
  uint32_t video_memory_kb = 4096;  // a power of two from 256 KB to 16 MB
};

class EmulatedPc final : public pc::Machine, public RunClock {
 public:
  explicit EmulatedPc(const PcConfig&);
  ~EmulatedPc();
  EmulatedPc(const EmulatedPc&) = delete;
  EmulatedPc& operator=(const EmulatedPc&) = delete;

  // pc::Machine
  void intr(uint8_t vector, pc::Regs&) override;
  uint8_t in8(uint16_t port) override;
  void out8(uint16_t port, uint8_t value) override;
  uint8_t peek8(pc::FarPtr) override;
  void poke8(pc::FarPtr, uint8_t value) override;
  void read(pc::FarPtr from, std::span<uint8_t> to) override;
  void write(pc::FarPtr to, std::span<const uint8_t> from) override;
  pc::FarPtr scratch(uint16_t bytes) override;
  pc::FarPtr resident(uint16_t bytes) override;
  void far_call(pc::FarPtr, pc::Regs&) override;
  void spin(uint32_t iterations) override;
  void note(const pc::ScreenNote& note) override;
  bool failed_for_tests() override;

  // The parts, for drivers, frontends, runners and tests.
  Memory& memory();
  VirtualClock& clock();
  Vga& vga();
  Keyboard& keyboard();
  Speaker& speaker();
  Dos& dos();

  // Attached from outside: the resident driver on INT 33h (none: INT 33h
  // returns the registers unchanged, like a vector pointing at IRET), the
  // pointing surface, the host's runner, the copy of DOS console output.
  void install_int33(Int33Handler*);
  void set_pointer_input(PointerInput*);
  PointerInput* pointer_input() const;
  void set_hooks(HostHooks*);
  void set_console_sink(ConsoleSink*);

  // Virtual time. Every service call costs a little; services that find
  // nothing new (no key, same pointer state, clock reads) count as idle
  // polls, and a run of them calls HostHooks::on_idle.
  void charge(uint64_t ns) override;
  uint64_t now_ns() const override;
  // The BIOS timer's next tick, or sooner the moment a device asked to be
  // woken at (wake_at): runners that move idle time on stop there.
  uint64_t next_tick_ns() const override;
  // A device has something for the program at virtual time `ns` (a recorded
  // touch): time that skips ahead while the program waits stops there, so
  // the program sees it when it comes. The latest call counts.
  void wake_at(uint64_t ns);
  void advance_time_to(uint64_t ns);  // charge() up to that virtual time; never backwards
  // Both come at every poll of a program's input loop: inline, with the
  // rare turn (a run begins or ends) out of line.
  void idle_poll() {
    if (idling_ && ++idle_run_ < kIdleRun) return;
    idle_run_turn();
  }
  void activity() {  // something changed: the idle run starts over
    idle_run_ = 0;
    idling_ = false;
  }

  // What the display shows as characters: video memory in text modes, the
  // video BIOS's record of the characters it drew in its graphics modes.
  TextScreen text_screen() const;
  // The glyph the video BIOS draws `ch` with in the graphics mode in force,
  // one byte a scan line from the top (the rows past the character height 0).
  std::array<uint8_t, 32> graphics_glyph(uint8_t ch) const;
  // The display pixel for pixel in any mode, in the DAC's colours.
  Frame frame() const;
  // frame()'s width and height, without its pixels.
  FrameSize frame_size() const;
  // What the program noted about the texts and targets it drew as pixels.
  const ScreenNotes& screen_notes() const;
  // Of those, what the glass still shows (notes_on_glass), read from
  // `frame` (this PC's frame()) or from the frame as it is now.
  ScreenNotes shown_notes(const Frame& frame) const;
  ScreenNotes shown_notes() const;
  // Moves whenever what a display shows may have changed since it was last
  // read: video memory and registers written, a video BIOS call, the data
  // area or the vectors the BIOS draws from written, a note taken, the
  // pointer the driver shows moved, shown or hidden. While it stands, the
  // screen, font, notes and pointer are as they were: a frontend keeps its
  // picture. Waiting, reading and time passing never move it.
  uint64_t display_changes() const;

  // Where the PC keeps what it owns in conventional memory.
  static constexpr uint16_t kScratchSegment = 0x7000;  // 0x7000:0000, kScratchBytes long
  static constexpr uint16_t kResidentSegment = 0x7800;  // 0x7800:0000, kResidentBytes long
  static constexpr uint16_t kDriverSegment = 0x0100;   // resident driver's data (its block)

 private:
  static constexpr uint32_t kIdleRun = 64;  // idle polls in a row that make the PC idle
  void ticks_passed();
  void idle_run_turn();
  void went_idle();

  struct Parts;
  std::unique_ptr<Parts> parts_;
  uint32_t idle_run_ = 0;
  bool idling_ = false;
};

}  // namespace host
