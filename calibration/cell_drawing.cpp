// What a cell screen draws: the frame of redefined characters, the heading
// and help line, the message lines, and the targets, all through the video
// BIOS so that the same calls serve text and graphics modes.
#include "calibration/cell_screen.h"
#include "calibration/video_texts.h"
#include "console/fixed_text.h"
#include "device/bios_video.h"

namespace calibration {
namespace {

// Codes 200 to 207, the frame pieces whose shapes kRows in cell_glyphs.cpp defines. erase_target
// writes the same codes as literals, so a renumbering has to change both places and kGlyphCodes.
constexpr char kFrameTopLeft = '\xC8', kFrameTop = '\xC9', kFrameTopRight = '\xCA', kFrameLeft = '\xCB',
               kFrameRight = '\xCC', kFrameBottomLeft = '\xCD', kFrameBottom = '\xCE', kFrameBottomRight = '\xCF';

using CellLine = console::FixedText<160>;

void say(CellRun& run, int row, int column, std::string_view text, int colour) {
  device::BIOS_SAY(run.c.m, row, column, text, colour, run.screen.P_PAGE, run.screen.P_CLEAN);
}

void say_frame(CellRun& run, int row, int column, std::string_view pieces) {
  say(run, row, column, pieces, run.screen.P_DRAW);
}

}  // namespace

// Pads the text with blanks to the full P_MAX_WW, so a shorter line wipes a longer one written
// there before. An odd remainder goes to the right: at width 40, the 11 characters of
// "CALIBRATION" get 14 blanks before and 15 after. Text beyond the width is cut at its end.
void say_centred(CellRun& run, int row, std::string_view text, int colour) {
  // A negative width would turn into a huge unsigned count; taken as 0 it leaves the line empty,
  // and nothing is written.
  const std::size_t width = run.screen.P_MAX_WW > 0 ? static_cast<std::size_t>(run.screen.P_MAX_WW) : 0;
  const std::size_t used = text.size() < width ? text.size() : width;
  const std::size_t left = (width - used) / 2;
  CellLine line;
  line.append_repeated(' ', left).append(text.substr(0, used)).append_repeated(' ', width - used - left);
  if (!line.empty()) say(run, row, run.screen.P_MESG_C1, line, colour);
}

void clear_message_area(CellRun& run) {
  const CellScreen& s = run.screen;
  device::DOS_CLSWIN(run.c.m, s.P_MESG_R1, s.P_MESG_C1, s.P_MESG_R3, s.P_MESG_C2, s.P_FILL);
}

void say_message(CellRun& run, std::string_view line1, std::string_view line2, std::string_view line3) {
  clear_message_area(run);
  const CellScreen& s = run.screen;
  say_centred(run, s.P_MESG_R1, line1, s.P_COLOR3);
  say_centred(run, s.P_MESG_R2, line2, s.P_COLOR3);
  say_centred(run, s.P_MESG_R3, line3, s.P_COLOR3);
}

// Corners plus K - 2 edge pieces fill a row exactly. On 80 x 25 cells that is 78 pieces between
// the corners, with side pieces on rows 1 to 23 and the bottom on row 24.
void draw_frame(CellRun& run) {
  const CellScreen& s = run.screen;
  CellLine top, bottom;
  top.append(kFrameTopLeft).append_repeated(kFrameTop, static_cast<std::size_t>(s.K - 2)).append(kFrameTopRight);
  bottom.append(kFrameBottomLeft).append_repeated(kFrameBottom, static_cast<std::size_t>(s.K - 2)).append(kFrameBottomRight);
  say_frame(run, 0, 0, top);
  for (int row = 1; row <= s.R - 2; ++row) {
    // The piece is a single char with no terminating zero, so the view is given its length of 1.
    say_frame(run, row, 0, std::string_view(&kFrameLeft, 1));
    say_frame(run, row, s.K - 1, std::string_view(&kFrameRight, 1));
  }
  say_frame(run, s.R - 1, 0, bottom);
}

void draw_heading(CellRun& run) {
  const CellScreen& s = run.screen;
  const int row = run.c.P_CALIBRAT;
  say_centred(run, s.P_HEAD_R1, "CALIBRATION", s.P_COLOR1);
  // Forty columns split kind and specification over two rows; other widths put VIDEO_SPEC on one
  // and leave P_HEAD_R3 unwritten.
  if (s.K == 40) {
    say_centred(run, s.P_HEAD_R2, KIND_STRIN(row), s.P_COLOR2);
    say_centred(run, s.P_HEAD_R3, SPEC_STRIN(row), s.P_COLOR2);
    say_centred(run, s.P_HELP_R1, "Press [ESC] to Break", s.P_COLOR4);
  } else {
    say_centred(run, s.P_HEAD_R2, VIDEO_SPEC(row), s.P_COLOR2);
    say_centred(run, s.P_HELP_R1, "Press [ESC] to Break Calibration", s.P_COLOR4);
  }
}

// Gives the upper-left cell of the target's 2 x 2 block. Targets 1-4 run clockwise from the
// top-left corner, 5-8 clockwise from the top side. On 80 x 25 cells, target 3 starts at row 23,
// column 78, and target 6 at row 11, column 78. Any number outside 1-7 is placed as target 8.
Cell target_cell(const CellScreen& s, int n) {
  switch (n) {
    case 1: return Cell{0, 0};
    case 2: return Cell{0, s.K - 2};
    case 3: return Cell{s.R - 2, s.K - 2};
    case 4: return Cell{s.R - 2, 0};
    case 5: return Cell{0, s.K / 2 - 1};
    case 6: return Cell{s.R / 2 - 1, s.K - 2};
    case 7: return Cell{s.R - 2, s.K / 2 - 1};
    default: return Cell{s.R / 2 - 1, 0};
  }
}

// A target's centre is the corner its four cells meet at.
pc::ScreenNote target_note(const Cell& at, pc::ScreenNote::Kind kind) {
  pc::ScreenNote note;
  note.kind = kind;
  note.cells = true;
  // Target 1 gets centre 1, 1, which agrees with the inset of 1 that corner_cells and side_cells
  // use.
  note.x = static_cast<int16_t>(at.column + 1);
  note.y = static_cast<int16_t>(at.row + 1);
  note.width = note.height = 1;
  return note;
}

void draw_target(CellRun& run, int n) {
  const Cell at = target_cell(run.screen, n);
  say(run, at.row, at.column, "\xDC\xDD", run.screen.P_ON);
  say(run, at.row + 1, at.column, "\xDE\xDF", run.screen.P_ON);
  run.c.m.note(target_note(at, pc::ScreenNote::Kind::kTarget));
}

// Blanks the whole block first, then restores the frame pieces the target had covered: three cells
// for a corner target, two for a side target. In the other order the blanking would wipe the
// restored pieces. The positions must stay in step with target_cell and draw_frame.
void erase_target(CellRun& run, int n) {
  const CellScreen& s = run.screen;
  const Cell at = target_cell(s, n);
  device::DOS_CLSWIN(run.c.m, at.row, at.column, at.row + 1, at.column + 1, s.P_FILL);
  run.c.m.note(target_note(at, pc::ScreenNote::Kind::kTargetGone));
  const int K = s.K, R = s.R;
  switch (n) {
    case 1:
      say_frame(run, 0, 0, "\xC8\xC9");
      say_frame(run, 1, 0, "\xCB");
      break;
    case 2:
      say_frame(run, 0, K - 2, "\xC9\xCA");
      say_frame(run, 1, K - 1, "\xCC");
      break;
    case 3:
      say_frame(run, R - 2, K - 1, "\xCC");
      say_frame(run, R - 1, K - 2, "\xCE\xCF");
      break;
    case 4:
      say_frame(run, R - 2, 0, "\xCB");
      say_frame(run, R - 1, 0, "\xCD\xCE");
      break;
    case 5: say_frame(run, 0, K / 2 - 1, "\xC9\xC9"); break;
    case 6:
      say_frame(run, R / 2 - 1, K - 1, "\xCC");
      say_frame(run, R / 2, K - 1, "\xCC");
      break;
    case 7: say_frame(run, R - 1, K / 2 - 1, "\xCE\xCE"); break;
    default:
      say_frame(run, R / 2 - 1, 0, "\xCB");
      say_frame(run, R / 2, 0, "\xCB");
      break;
  }
}

void MESG_BIOS(calibration::CellRun& run, int n, errors::Caller caller) {
  ACTIVE_ROUTINE("MESG_BIOS", caller);
  // Fills the three strings of run.prompt, which say_message then shows.
  MESG_STRIN(run.prompt, n, run.screen.K == 40);
  calibration::say_message(run, run.prompt.F_STR1, run.prompt.F_STR2, run.prompt.F_STR3);
}

}  // namespace calibration
