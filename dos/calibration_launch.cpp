// CALIB_VGA, CALIB_16 and CALIB_256 of PADCONF.EXE: the calibration screens
// run in PADCALIB.EXE (dos/calibration_main.cpp), whose code has a segment
// of its own, as PADCONF's code segment has no room for them. These
// routines take the library's places in PADCONF's link: each starts
// PADCALIB.EXE from the folder PADCONF.EXE was started from, for its screen
// (a VESA row's mode already set), and hands it the screens' variables as a
// plain record by far address (dos/calibration_handoff.h). The library's
// screens_can_start, asked before a row sets its mode, is here the check of
// that file. Every byte of code here is one PADCONF's segment lacks: what
// can be data is data.
#include <array>
#include <cstddef>

#include "calibration/cell_screen.h"
#include "calibration/driver_put_back.h"
#include "calibration/pixel_screen.h"
#include "calibration/screens_can_start.h"
#include "console/text_output.h"
#include "dos/calibration_handoff.h"
#include "dos/calibration_note.h"
#include "dos/calibration_program_check.h"
#include "dos/dos_machine.h"
#include "dos/real_mode_calls.h"
#include "dos/screens_data.h"
#include "pc/dos_calls.h"
#include "pc/interrupts.h"

namespace {

// A far address as DOS reads one from memory: offset first.
struct DosFar {
  uint16_t off = 0, seg = 0;
};

// An unopened FCB: drive 0 (the current one), a blank name.
struct Fcb {
  uint8_t drive = 0;
  std::array<char, 11> name{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::array<uint8_t, 25> rest{};
};

// What EXEC reads, all in the data segment: the program's path (ASCIIZ), the
// command tail (length, text, CR), the parameter block and the two FCBs it
// names (DOS copies them into the new program's PSP).
struct ExecArea {
  std::array<char, pc::kMaxDosPath + 1 + dos::kCalibrationProgram.size()> path{};
  uint8_t tail_length = 10;
  std::array<char, 11> tail{' ', '0', '0', '0', '0', ':', '0', '0', '0', '0', '\r'};
  uint16_t environment = 0;  // a copy of PADCONF's
  DosFar tail_at, fcb1_at, fcb2_at;
  Fcb fcb1, fcb2;
};

// EXEC's parameter block: the environment's segment, then the three far
// addresses, with nothing in between.
static_assert(offsetof(ExecArea, tail) == offsetof(ExecArea, tail_length) + 1);
static_assert(offsetof(ExecArea, tail_at) == offsetof(ExecArea, environment) + 2 &&
              offsetof(ExecArea, fcb1_at) == offsetof(ExecArea, tail_at) + 4 &&
              offsetof(ExecArea, fcb2_at) == offsetof(ExecArea, fcb1_at) + 4);
static_assert(sizeof(Fcb) == 37);

ExecArea g_exec;
dos::CalibrationHandoff g_handoff{dos::kHandoffTag, dos::handoff_layout(), {}, {}, {}, {}, {}, {}};

uint16_t near_offset(const void* object) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(object)); }

// A byte of PC memory, read in place (FS is the compiled code's to use, as
// in DosMachineBase::peek8): no call for each byte of the environment.
char far_char(uint16_t segment, uint16_t offset) {
  char value;
  const uint32_t at = offset;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(value) : "r"(segment), "r"(at) : "memory");
  return value;
}

// "SSSS:OOOO" into the tail's nine characters after its blank.
void put_far_address(uint16_t segment, uint16_t offset) {
  uint32_t value = static_cast<uint32_t>(segment) << 16 | offset;
  for (int i = 9; i >= 1; --i) {
    if (i == 5) continue;  // the colon
    g_exec.tail[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[value & 15];
    value >>= 4;
  }
}

// PADCALIB.EXE in the folder of the program's own path, which DOS 3 and
// later put after the environment's strings and their closing empty one
// (and a count word); in the current folder when there is none.
void put_calibration_program_path() {
  const uint16_t environment = static_cast<uint16_t>(
      static_cast<uint8_t>(far_char(dos_psp_segment, 0x2C)) | static_cast<uint8_t>(far_char(dos_psp_segment, 0x2D)) << 8);
  std::size_t n = 0, folder = 0;
  if (environment != 0) {
    uint16_t i = 0;
    while (i < 0x7FFF && (far_char(environment, i) != 0 || far_char(environment, static_cast<uint16_t>(i + 1)) != 0)) ++i;
    i = static_cast<uint16_t>(i + 4);  // the empty string's 0 and the count word
    for (char ch; n < pc::kMaxDosPath && (ch = far_char(environment, static_cast<uint16_t>(i + n))) != 0;) {
      g_exec.path[n++] = ch;
      if (ch == '\\' || ch == '/' || ch == ':') folder = n;
    }
  }
  n = folder;
  for (char ch : dos::kCalibrationProgram) g_exec.path[n++] = ch;
  g_exec.path[n] = '\0';
}

// On the standard output, as PADCALIB's own refusals: the screen that
// follows is the failure dialog of a row that cannot run, and the end of the
// program names the file again (dos/calibration_note.h).
bool refuse(calibration::Context& c, dos::CalibrationNote note, std::string_view why) {
  console::write_text(c.m, why);
  dos::note_calibration_program(note, std::string_view(g_exec.path.data()));
  return false;
}

// The screen in PADCALIB.EXE, from inside the routine that stands for it
// (its frame is the innermost of the chain handed over). True when it ran.
bool run_screen(calibration::Context& c, dos::Screen screen, std::string_view depth) {
  dos::CalibrationHandoff& h = g_handoff;
  dos::put_screens_data(h.screens, c);
  h.screen = screen;
  h.depth = {};
  for (std::size_t i = 0; i < depth.size() && i < 3; ++i) h.depth[i] = depth[i];
  h.chain = dos::far_address_of(errors::innermost_routine());
  h.resident = c.m.resident(pc::Machine::kResidentBytes);

  // The file screens_can_start found sound.
  h.run_mark = {};
  const uint16_t ds = dos::data_segment();
  put_far_address(ds, near_offset(&h));
  g_exec.tail_at = DosFar{near_offset(&g_exec.tail_length), ds};
  g_exec.fcb1_at = DosFar{near_offset(&g_exec.fcb1), ds};
  g_exec.fcb2_at = DosFar{near_offset(&g_exec.fcb2), ds};

  pc::Regs r;
  r.ax = 0x4B00;
  r.ds = r.es = ds;
  r.dx = near_offset(&g_exec.path);
  r.bx = near_offset(&g_exec.environment);
  real_exec(&r);
  // Not started (no such program, too little memory): nothing has changed.
  if (r.carry()) return false;
  r.ax = 0x4D00;
  c.m.intr(pc::kDos, r);
  // Stopped by DOS (Ctrl-Break, Abort after a disk error): the screens'
  // variables were not handed back, and the row counts as not run, so
  // whatever setting commands had reached the driver are undone.
  if (r.ah() != 0) {
    calibration::put_back_driver_settings(c);
    return false;
  }
  // Another program in PADCALIB.EXE's place, whatever its status.
  if (h.run_mark != dos::kRunMark)
    return refuse(c, dos::CalibrationNote::kForeign,
                  "PADCALIB.EXE ended without running the calibration: it is not the one of this PADCONF.EXE. "
                  "Copy both from the same distribution.\r\n");
  const uint8_t status = r.al();
  if (status == dos::kHandoffRefused) {
    dos::note_calibration_program(dos::CalibrationNote::kOtherBuild, std::string_view(g_exec.path.data()));
    return false;
  }
  if (status != dos::kScreenRan && status != dos::kScreenNotRun)
    // Any other status is an end of the program, which the other program
    // has shown (the fatal error path's screen, 254): PADCONF ends with it.
    pc::dos_exit(c.m, status);
  dos::take_screens_data(c, h.screens);
  return status == dos::kScreenRan;
}

}  // namespace

namespace calibration {

// Before any mode is set for the run: DOS would start a cut or damaged file
// all the same, and the PC would hang in it; a program of another build, or
// another program, would refuse the record or do anything at all with a
// VESA row's mode set. A missing file is left to say nothing, as EXEC would.
bool screens_can_start(calibration::Context& c) {
  // What is said for each refused file, in the order of the checks (and of
  // the notes kept for the end).
  static constexpr std::string_view kWhy[] = {
      "PADCALIB.EXE is damaged (cut short or changed): copy it again from the distribution.\r\n",
      "PADCALIB.EXE is not the calibration program of this PADCONF.EXE: copy both from the same distribution.\r\n",
      "PADCALIB.EXE and PADCONF.EXE come from different builds: copy both from the same distribution.\r\n",
  };
  static_assert(static_cast<int>(dos::ProgramCheck::kDamaged) == static_cast<int>(dos::CalibrationNote::kDamaged) &&
                static_cast<int>(dos::ProgramCheck::kForeign) == static_cast<int>(dos::CalibrationNote::kForeign) &&
                static_cast<int>(dos::ProgramCheck::kOtherBuild) ==
                    static_cast<int>(dos::CalibrationNote::kOtherBuild));
  put_calibration_program_path();
  const dos::ProgramCheck check =
      dos::check_program_file(c.m, std::string_view(g_exec.path.data()), dos::handoff_layout());
  if (check == dos::ProgramCheck::kSound) return true;
  if (check == dos::ProgramCheck::kCannotOpen) return false;
  const auto n = static_cast<std::size_t>(check);
  return refuse(c, static_cast<dos::CalibrationNote>(n), kWhy[n - 1]);
}

bool CALIB_VGA(calibration::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_VGA", caller);
  return run_screen(c, dos::Screen::kStandardVga, {});
}

bool CALIB_16(calibration::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_16", caller);
  return run_screen(c, dos::Screen::kVesaText, {});
}

bool CALIB_256(calibration::Context& c, std::string_view depth, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_256", caller);
  return run_screen(c, dos::Screen::kPixel, depth);
}

}  // namespace calibration
