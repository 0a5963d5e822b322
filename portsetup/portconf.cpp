#include "portsetup/portconf.h"

#include <array>
#include <new>

#include "console/fixed_text.h"
#include "console/screen_cells.h"
#include "console/text_output.h"
#include "console/tone.h"
#include "pc/dos_calls.h"
#include "portsetup/context.h"
#include "portsetup/data_file.h"
#include "portsetup/main_menu.h"
#include "portsetup/oem_name.h"
#include "portsetup/screen.h"

namespace {

using portsetup::Context;
using portsetup::P_COMX_INI;

// The program's variables. Static storage, as a DOS program keeps them; each
// run starts from the start values (the host runs the program many times in
// one process).
portsetup::State g_state;

constexpr uint32_t kAlarmHz = 1000;
constexpr uint8_t kPlainColour = 0x07;
constexpr int kScreenRows = 25;

void three_tones(pc::Machine& m) {
  for (int i = 0; i < 3; ++i) console::tone(m, kAlarmHz, 1);
}

// "<what>" + the data file's name + "!" on a line of its own.
void say_file_message(pc::Machine& m, std::string_view what) {
  console::FixedText<64> message(what);
  message.append(P_COMX_INI).append('!');
  console::write_line_break(m);
  console::write_text(m, message);
  console::write_line_break(m);
}

void say_banner(Context& c) { console::write_banner(c.m, c.s.P_SYSTEM, 78); }

[[noreturn]] void quit_with(Context& c, std::string_view what) {
  say_file_message(c.m, what);
  three_tones(c.m);
  pc::dos_exit(c.m, 0);
}

// A data file that a rewrite cut short left only as its temporary file or
// its backup is taken back, and the console says so.
void take_back_data_file(Context& c) {
  std::array<char, P_COMX_INI.size() + pc::kTemporaryPathExtra> name{};
  std::string_view from;
  switch (pc::recover_replaced_file(c.m, P_COMX_INI, static_cast<uint32_t>(portsetup::P_COMX_LEN))) {
    case pc::RecoverOutcome::kNotNeeded:
    case pc::RecoverOutcome::kNothingToTake:
    case pc::RecoverOutcome::kCannotRename:
    case pc::RecoverOutcome::kStaleTemporary:
      return;
    case pc::RecoverOutcome::kFromTemporary: from = pc::temporary_path(P_COMX_INI, name); break;
    case pc::RecoverOutcome::kFromBackup: from = pc::backup_path(P_COMX_INI, name); break;
  }
  console::FixedText<80> message(P_COMX_INI);
  message.append(" was missing; taken back from ").append(from);
  console::write_line_break(c.m);
  console::write_text(c.m, message);
  console::write_line_break(c.m);
}

void read_ports(Context& c) {
  take_back_data_file(c);
  switch (portsetup::read_data_file(c)) {
    case portsetup::ReadOutcome::kRead: break;
    case portsetup::ReadOutcome::kCannotOpen: quit_with(c, "Fail to open file: ");
    case portsetup::ReadOutcome::kTooShort: quit_with(c, "File to read file: ");
  }
  c.s.A_INFO = portsetup::kIrqTable;
  portsetup::decode_ports(c.s);
  c.s.P_NOW_JOB = c.s.P_MAX_JOB;
}

// The file is written whether anything changed or not. Every failure keeps
// the old file whole, except when it was deleted and the new one could not
// take its name: then the new values are in the temporary file, and the
// message says where.
void save_ports(Context& c) {
  const pc::ReplaceOutcome outcome = portsetup::write_data_file(c);
  std::array<char, P_COMX_INI.size() + pc::kTemporaryPathExtra> name{};
  const std::string_view temporary = pc::temporary_path(P_COMX_INI, name);
  switch (outcome) {
    case pc::ReplaceOutcome::kReplaced: return;
    case pc::ReplaceOutcome::kCannotCreate:
      console::write_line_break(c.m);
      say_file_message(c.m, "Fail to create file: ");
      break;
    case pc::ReplaceOutcome::kOldFileStays:
      // The old file cannot be taken away (read-only): it cannot be created
      // anew either, and stays as it was.
      pc::dos_delete(c.m, temporary);
      console::write_line_break(c.m);
      say_file_message(c.m, "Fail to create file: ");
      break;
    case pc::ReplaceOutcome::kCannotWrite:
    case pc::ReplaceOutcome::kDiskFull:
    case pc::ReplaceOutcome::kCannotClose:
      console::write_line_break(c.m);
      say_file_message(c.m, "Fail to write file: ");
      break;
    case pc::ReplaceOutcome::kNotRenamed: {
      console::write_line_break(c.m);
      say_file_message(c.m, "Fail to replace file: ");
      console::FixedText<64> where("New settings are in file: ");
      where.append(temporary);
      console::write_text(c.m, where);
      console::write_line_break(c.m);
      break;
    }
  }
  three_tones(c.m);
}

[[noreturn]] void exit_sequence(Context& c) {
  const console::CellRect screen{0, 0, kScreenRows - 1, 79};
  for (int i = 0; i < kScreenRows; ++i) console::scroll_region_up(c.m, screen, 1, kPlainColour);
  console::clear_screen(c.m);
  save_ports(c);
  console::show_text_cursor(c.m, true);
  pc::dos_exit(c.m, 0);
}

}  // namespace

namespace portsetup {

void PORTCONF(pc::Machine& m) {
  ::new (static_cast<void*>(&g_state)) portsetup::State();  // start values, identity constants included
  Context c{m, g_state};
  portsetup::State& s = c.s;

  s.form.status_indicators = false;  // row 0 is the program's own
  LOAD_LOGO(c);
  console::FixedText<80> title(s.P_OEM_NAME);
  title.append(" - ").append(portsetup::kProgramTitle).append(' ').append(portsetup::P_VERSION);
  s.P_SYSTEM = title;
  say_banner(c);

  read_ports(c);
  MAIN_SCREE(c);
  portsetup::run_main_menu(c);
  exit_sequence(c);
}

}  // namespace portsetup
