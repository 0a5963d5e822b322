// TOUCHDRV.EXE: a resident touch driver for testing the programs on a PC or
// in DOSBox without the real one. It chains to the mouse driver already on
// INT 33h and adds the extension functions:
//   8000h identity: AH 'Q', AL 'M', BX version 0100h
//   8003h raw sample: CX raw X, DX raw Y (0..1023, from the mouse position),
//         BX 8 while the left button is down, else 0 (but for scripted
//         touches, below)
//   8005h setting command: BX code, DX, CX, SI values; AX 0 done, 1 unknown
//         code, 2 value out of range (nothing changed)
//   8006h setting block: AX 0, ES:BX its 668 bytes
//   80FFh (the test driver's own) scripted touch: AX 0, ES:BX the record
//         KEYFEED writes its touch lines into (scripted_touch.h)
// While a scripted touch is down, 8003h reports its raw words (BX 8) and
// function 3 the left button at the position the panel direction and the
// calibration record in force give for them, by the virtual button mode;
// after the lift the pointer rests there until the mouse moves. Otherwise
// function 3 is the mouse driver's.
// At start it lays its settings file (C:\QMPS2.INI, or the path given on
// the command line) over the default settings, and writes the defaults to
// it when the file is missing. The block, its defaults, the file's reading
// and the setting commands are the driver contract's (driver/), the same
// code as the simulated driver's on the host.
//
//   TOUCHDRV [path]   load
//   TOUCHDRV /U       unload: puts the mouse driver back on INT 33h and
//                     frees the driver's memory, if no program has hooked
//                     INT 33h after it
#include <array>
#include <string_view>

#include "console/fixed_text.h"
#include "dos/command_tail.h"
#include "dos/dos_machine.h"
#include "dos/stay_resident.h"
#include "dos/test_driver_resident.h"
#include "driver/block_layout.h"
#include "driver/settings_from_file.h"
#include "pc/dos_calls.h"
#include "pc/file_replace.h"
#include "pc/interrupts.h"

namespace {

using console::FixedText;
using namespace dos::test_driver;
using driver::kSettingsFileBytes;

using pc::kDos;
using pc::kMouse;
constexpr uint8_t kRefused = 1;

void say(pc::Machine& m, std::string_view text) {
  FixedText<200> line("TOUCHDRV: ");
  line.append(text).append("\r\n");
  pc::dos_write(m, pc::kStdOut, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

pc::FarPtr vector(pc::Machine& m, uint8_t number) {
  pc::Regs r;
  r.ax = static_cast<uint16_t>(0x3500 | number);
  m.intr(kDos, r);
  return pc::FarPtr{r.es, r.bx};
}

void set_vector(pc::Machine& m, uint8_t number, pc::FarPtr handler) {
  pc::Regs r;
  r.ax = static_cast<uint16_t>(0x2500 | number);
  r.ds = handler.seg;
  r.dx = handler.off;
  m.intr(kDos, r);
}

void write_defaults(pc::Machine& m, std::string_view path) {
  FixedText<200> text(path);
  const pc::DosResult created = pc::dos_create(m, path);
  if (!created.ok()) {
    say(m, text.append(" not found and cannot be made; default settings in force"));
    return;
  }
  const auto handle = static_cast<uint16_t>(created.value);
  const pc::DosResult written = pc::dos_write(m, handle, block().first(kSettingsFileBytes));
  const bool closed = pc::dos_close(m, handle).ok();
  if (written.ok() && written.value == kSettingsFileBytes && closed)
    say(m, text.append(" not found; default settings written to it"));
  else
    say(m, text.append(" not found and cannot be written; default settings in force"));
}

// A settings file that a save cut short left only as its temporary file
// or its backup takes its name back before it is read.
void take_back(pc::Machine& m, std::string_view path) {
  std::array<char, pc::kMaxDosPath + pc::kTemporaryPathExtra + 1> name{};
  std::string_view from;
  switch (pc::recover_replaced_file(m, path, kSettingsFileBytes)) {
    case pc::RecoverOutcome::kFromTemporary: from = pc::temporary_path(path, name); break;
    case pc::RecoverOutcome::kFromBackup: from = pc::backup_path(path, name); break;
    default: return;
  }
  say(m, FixedText<200>(path).append(" was missing; taken back from ").append(from));
}

void load_settings(pc::Machine& m, std::string_view path) {
  driver::fill_default_block(block(), path);
  path = driver::settings_path(block());  // as the block holds it: at most 127 bytes
  take_back(m, path);
  FixedText<200> text(path);
  const pc::DosResult opened = pc::dos_open(m, path, pc::kOpenRead);
  if (!opened.ok()) {
    if (opened.error == pc::kDosFileNotFound) {
      write_defaults(m, path);
    } else {
      text.append(" cannot be read (DOS error ").append_number(opened.error).append("); default settings in force");
      say(m, text);
    }
    return;
  }
  const auto handle = static_cast<uint16_t>(opened.value);
  // One byte more than the layout tells a long file from an exact one.
  std::array<uint8_t, kSettingsFileBytes + 1> bytes{};
  const pc::DosResult got = pc::dos_read(m, handle, bytes);
  const pc::DosResult end = pc::dos_seek(m, handle, 0, pc::kSeekFromEnd);
  pc::dos_close(m, handle);
  if (!got.ok()) {
    say(m, text.append(" cannot be read; default settings in force"));
    return;
  }
  const uint32_t size = end.ok() ? end.value : got.value;
  const driver::SettingsFileOutcome outcome =
      driver::lay_settings_file(block(), std::span<const uint8_t>(bytes.data(), got.value), size);
  say(m, FixedText<200>("settings from ").append(path));
  if (outcome.short_file) say(m, "the file is shorter than 528 bytes; the settings it lacks keep their defaults");
  if (outcome.long_file) say(m, "the file is longer than 528 bytes; only the first 528 count");
  for (size_t i = 0; i < driver::kSettingBytes; ++i) {
    if (!outcome.refused_byte(i)) continue;
    say(m, driver::refused_byte_warning(outcome, i).view());
  }
}

int unload(pc::Machine& m) {
  const pc::FarPtr now = vector(m, kMouse);
  // Ours when the vector points at a copy of this very entry code.
  bool ours = now.off == dos::code_offset(reinterpret_cast<const void*>(&test_driver_int33));
  for (uint16_t i = 0; ours && i < 32; ++i)
    ours = m.peek8(now + i) == m.peek8(pc::FarPtr{dos::code_segment(), static_cast<uint16_t>(now.off + i)});
  if (!ours) {
    say(m, "not unloaded: INT 33h is not the test driver's (not loaded, or hooked by another program since)");
    return kRefused;
  }
  const pc::FarPtr saved{now.seg, dos::code_offset(test_driver_previous)};
  const pc::FarPtr previous{
      static_cast<uint16_t>(m.peek8(saved + 2) | m.peek8(saved + 3) << 8),
      static_cast<uint16_t>(m.peek8(saved) | m.peek8(saved + 1) << 8)};
  set_vector(m, kMouse, previous);
  pc::Regs r;
  r.ax = 0x4900;
  r.es = static_cast<uint16_t>(now.seg - 0x10);  // the resident copy's PSP
  m.intr(kDos, r);
  say(m, r.carry() ? "unloaded from INT 33h; its memory could not be freed" : "unloaded");
  return 0;
}

int load(pc::Machine& m, std::string_view path) {
  const pc::FarPtr mouse = vector(m, kMouse);
  if (mouse.is_null()) {
    say(m, "no mouse driver on INT 33h; not loaded");
    return kRefused;
  }
  pc::Regs r;
  r.ax = 0x8000;
  m.intr(kMouse, r);
  if (r.ax == kIdentity) {
    say(m, "a touch driver answers on INT 33h already; not loaded");
    return kRefused;
  }
  r = pc::Regs{};
  m.intr(kMouse, r);  // reset: FFFFh when a mouse driver is there
  if (r.ax != 0xFFFF) {
    say(m, "no mouse driver answers on INT 33h; not loaded");
    return kRefused;
  }

  load_settings(m, path.empty() ? driver::kSettingsDosPath : path);

  set_previous_handler(mouse);
  const uint16_t cs = dos::code_segment();
  m.write(pc::FarPtr{cs, dos::code_offset(test_driver_previous)},
          std::array<uint8_t, 4>{static_cast<uint8_t>(mouse.off), static_cast<uint8_t>(mouse.off >> 8),
                                 static_cast<uint8_t>(mouse.seg), static_cast<uint8_t>(mouse.seg >> 8)});
  const uint16_t ds = dos::data_segment();
  m.write(pc::FarPtr{cs, dos::code_offset(test_driver_ds)},
          std::array<uint8_t, 2>{static_cast<uint8_t>(ds), static_cast<uint8_t>(ds >> 8)});
  set_vector(m, kMouse, pc::FarPtr{cs, dos::code_offset(reinterpret_cast<const void*>(&test_driver_int33))});

  say(m, FixedText<80>("loaded on INT 33h, ").append_number(static_cast<int32_t>(dos::resident_bytes())).append(" bytes resident"));
  dos::stay_resident(m);
}

}  // namespace

extern "C" int dos_main() {
  dos::DosMachine m;
  std::array<char, 128> text{};
  const std::string_view tail = dos::command_tail(m, text);
  if (tail == "/U" || tail == "/u") return unload(m);
  return load(m, tail);
}
