// The simulated resident driver on INT 33h: the standard mouse functions
// over the simulated touch panel, and the touch driver's extension functions
//   8000h identity: AH 'Q', AL 'M'; BX, CX, DX the version words below
//   8003h raw sample: CX raw X, DX raw Y, BX 8 while touched, else 0
//   8005h setting command: BX code, DX, CX, SI, DI values 1-4; AX 0 done,
//         1 unknown code, 2 value out of range (nothing changed)
//   8006h setting block: AX 0, ES:BX its address in PC memory
// Its 668-byte block lives in PC memory at EmulatedPc::kDriverSegment:0000,
// loaded from its settings file when the driver starts. The driver acts on
// the settings there as they are at each call, so a setting command, or a
// program writing the block, is in force at once: it keeps them decoded
// (decoded_settings.h) and decodes them again after the block was written,
// which PC memory counts (Memory::count_writes).
//
// Mouse functions: 0 and 21h reset (AX FFFFh, BX 2 buttons), 1 show, 2 hide,
// 3 status, 4 set position, 5 and 6 press and release counters, 7 and 8
// ranges, 0Bh motion counters. Positions are in the pointer coordinates of
// the mode in force (pointer_extent.h).
// A touch is the left button at the position the calibration record and the
// panel direction in force give for its raw words; the virtual button mode
// decides when the button goes down (driver/virtual_button.h), the feedback sound
// setting whether it clicks on the speaker (feedback_sound.h), the cursor
// support setting whether the pointer shows at all.
//
// A mouse motion (mouse_motion below) moves the pointer by the speeds and
// the acceleration profile in force (pointer_motion.h); function 0Bh counts
// its mickeys as the mouse gave them, and for a touch one count per pointer
// position the finger moved the pointer.
//
// Functions 3 and 8003h are polled in tight loops: they neither allocate nor
// do I/O (but for a live input device as the panel, read at most once a
// millisecond, device_source.h); an answer equal to the one before counts as an idle poll of the PC,
// except the first few thousand raw samples of a resting finger, which a
// program reads to take a point as fast as a real PC would give them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

#include "driver/block_layout.h"
#include "driver/pointer_extent.h"
#include "driver/raw_to_pointer.h"
#include "driver/virtual_button.h"
#include "host/pc/machine/devices.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/memory.h"
#include "host/touch/button_counters.h"
#include "host/touch/calibration_watch.h"
#include "host/touch/decoded_settings.h"
#include "host/touch/driver_kind.h"
#include "host/touch/feedback_sound.h"
#include "host/touch/panel_options.h"
#include "host/touch/panel_source.h"
#include "host/touch/pointer_motion.h"
#include "host/touch/touch_panel.h"

namespace host::touch {

inline constexpr uint16_t kVersionBx = 0x0100;  // driver version 1.00
inline constexpr uint16_t kVersionCx = 0x0001;  // extension functions, first issue
inline constexpr uint16_t kVersionDx = 0x0000;

class TouchDriver final : public Int33Handler, public PointerInput, private PanelSink {
 public:
  // All kinds but the mouse load the settings file from `drive_c` (writing a
  // default one when there is none) and put the block into PC memory;
  // problems with the file are reported on `warnings`. The panel's touches
  // come from `source` when it is a real panel (panel_source.h), and then
  // press and release from the frontends and scripts are no touches; the
  // simulated panel is taken without one.
  TouchDriver(DriverKind kind, const PanelOptions& panel, EmulatedPc& pc, const std::filesystem::path& drive_c,
              std::ostream& warnings, std::unique_ptr<PanelSource> source = nullptr);

  void int33(EmulatedPc& pc, pc::Regs& r) override;

  // From frontends and scripts: a finger down or moved at (fx, fy), lifted.
  void press(double fx, double fy) override;
  void release() override;
  // From frontends: a relative move of a mouse beside the panel, in mickeys.
  void mouse_motion(int mickeys_x, int mickeys_y) override;
  // A mouse over the glass, the other buttons, the pointer to draw (devices.h).
  void hover(double fx, double fy) override;
  void hold_buttons(uint16_t bits) override;
  std::optional<Shown> shown_pointer() const override;
  // The settings file's warnings, the last calibration filed, the last touch.
  DriverNews news() const override;

  // Whether the pointer is to be drawn: shown by the program (function 1 as
  // often as function 2) and not switched off by the cursor support setting.
  bool pointer_visible() const;
  // Where the pointer is and the extent of the mode in force, both in the
  // driver's pointer coordinates: for frontends that draw the pointer.
  driver::Position pointer_position() const;
  driver::PointerExtent screen_extent() const;
  bool touched() const { return touched_; }
  DriverKind kind() const { return kind_; }

  static constexpr pc::FarPtr block_address() { return pc::FarPtr{EmulatedPc::kDriverSegment, 0}; }
  // The block in PC memory (unused by the mouse kind).
  driver::ConstBlock block() const { return driver::ConstBlock{block_, driver::kBlockBytes}; }
  const std::filesystem::path& settings_file() const { return settings_file_; }
  // What a real panel reported during the run (a device unplugged), one line each.
  const std::string& panel_messages() const { return panel_messages_; }
  // What opening the panel said (a recording that cannot be played): shown
  // with the news like the panel's own messages.
  void add_panel_messages(const std::string& lines) { panel_messages_ += lines; }

 private:
  struct Range {
    int min = 0, max = 0;
    bool set = false;  // by function 7 or 8; else the whole screen
  };
  struct Answer {
    uint16_t bx = 0, cx = 0, dx = 0;
    bool valid = false;
  };

  // For the driver's own writes to its block, which PC memory does not count.
  driver::Block block_span() {
    settings_stale_ = true;
    withdraw_repeat();
    return driver::Block{block_, driver::kBlockBytes};
  }
  // The settings in force, decoded again when the block was written since.
  const DecodedSettings& settings() const {
    if (settings_stale_ || memory_.counted_writes() != settings_writes_) decode_settings_again();
    return settings_;
  }
  void decode_settings_again() const;
  bool extensions() const { return kind_ != DriverKind::Mouse; }

  void reset();
  uint32_t ticks() const;
  driver::PointerExtent extent();
  driver::Position contact_position(driver::PointerExtent extent) const;
  // A report of a real panel, fetched at the INT 33h calls.
  void panel_report(const PanelReport& report) override;
  void pump_panel();
  void touch_at(double fx, double fy);
  void lift();
  // A raw sample through the panel direction and the calibration record in force.
  driver::Position calibrated(driver::RawWords raw, driver::PointerExtent extent) const;
  driver::Position position(driver::PointerExtent extent) const;
  driver::Position clamped(driver::Position p, driver::PointerExtent extent, bool ranges = true) const;
  void note(const driver::ButtonChange& change, driver::Position at);
  void beep(FeedbackMoment moment);
  static void answered(EmulatedPc& pc, Answer& last, const Answer& now);
  void raw_answered(EmulatedPc& pc, const Answer& now);

  Answer status(pc::Regs& r);
  [[gnu::noinline]] Answer status_anew();
  void set_position(const pc::Regs& r);
  void set_range(Range& range, const pc::Regs& r);
  void identity(pc::Regs& r) const;
  Answer raw_sample(pc::Regs& r) const;
  void setting_command(pc::Regs& r);
  void setting_block(pc::Regs& r) const;
  std::optional<CalibrationWatch::Target> target_shown() const;

  EmulatedPc& pc_;
  DriverKind kind_;
  TouchPanel panel_;
  std::unique_ptr<PanelSource> source_;
  bool real_panel_ = false;
  uint64_t wake_ns_ = 0;  // the next report the PC was asked to wake for
  uint8_t* block_;
  const uint8_t* bda_;
  const Memory& memory_;
  // The decoded settings and the count of block writes they were decoded
  // at; the screen's extent and the BIOS data it was worked out from.
  mutable DecodedSettings settings_;
  mutable uint64_t settings_writes_ = 0;
  mutable bool settings_stale_ = true;
  mutable uint64_t settings_decoded_ = 0;  // decodes so far
  // The last touch's position and what it was worked out from.
  struct Contact {
    driver::RawWords raw;
    driver::PointerExtent extent;
    uint64_t decoded = 0;
    driver::Position at;
    bool valid = false;
  };
  mutable Contact contact_;
  // Function 3's last answer and what it came from, for the polls that find
  // nothing changed. Every routine that changes what function 3 answers (the
  // finger, the rest position, the ranges, the other buttons, a reset) calls
  // changed(); the settings, the BIOS data and the button are looked at in
  // each poll.
  void changed() {
    ++changes_;
    withdraw_repeat();
  }
  uint64_t bda_key() const;  // the video mode, the columns and the last row
  struct StatusCache {
    uint64_t changes = 0, writes = 0, bda = 0;
    Answer answer;
    bool valid = false;
  };
  uint64_t changes_ = 0;
  StatusCache status_cache_;
  static constexpr uint64_t kNoExtentKey = ~uint64_t{0};
  mutable uint64_t extent_key_ = kNoExtentKey;  // mode, columns (and the next byte), last row
  mutable driver::PointerExtent extent_{};
  std::filesystem::path settings_file_;

  bool touched_ = false;
  driver::RawWords raw_{};               // last report of the panel
  double fx_ = 0.5, fy_ = 0.5;   // last press of the mouse kind
  driver::Position rest_{};       // where the pointer stays while nothing touches
  driver::Position last_motion_{};
  int motion_x_ = 0, motion_y_ = 0;
  int show_count_ = -1;          // shown while >= 0
  Range x_range_, y_range_;
  int last_mode_ = -1;
  driver::VirtualButton button_;
  PointerMotion motion_;
  ButtonCounters counters_;
  Answer last_status_, last_raw_;
  uint16_t other_buttons_ = 0;   // held besides the touch (hold_buttons)
  // Identical raw answers in a row; while touched, the first
  // kHeldReadsAtFullSpeed of them are not idle (a point takes 1025).
  static constexpr uint32_t kHeldReadsAtFullSpeed = 4096;
  uint32_t held_raw_reads_ = 0;
  // For the news: what the settings file's load reported, the calibration
  // runs seen, when the panel last reported a touch.
  std::string load_warnings_;
  std::string panel_messages_;  // what a real panel reported during the run
  CalibrationWatch watch_;
  std::optional<uint64_t> last_touch_ns_;
};

}  // namespace host::touch
