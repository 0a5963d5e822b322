// The touch test of a cell screen: the pointer, now moved by the new
// calibration, follows the finger; touching "[ESC]" on the help row and
// lifting there, or pressing Esc, ends it.
#include "calibration/cell_screen.h"
#include "calibration/label_press.h"
#include "calibration/video_texts.h"
#include "device/bios_video.h"
#include "device/pointer.h"

namespace calibration {
namespace {

constexpr std::string_view kHelp = "Press [ESC] to Exit Test";
constexpr std::string_view kLabel = "[ESC]";
constexpr int kLabelCells = 6;

LabelArea label_area(const CellRun& run, int row, int column) {
  const CellScreen& s = run.screen;
  const panel::VideoMode& v = video_row(run.c.P_CALIBRAT);
  LabelArea a{};
  if (s.kind == CellKind::kStandardVga && s.P_MODE == 'T') {
    // The driver counts 8 units a cell in every text mode, mode 07h too.
    a = LabelArea{row * 8, row * 8 + 7, column * 8, column * 8 + 40, 1};
  } else if (s.kind == CellKind::kStandardVga) {
    // h = height / R and w = width / K with their fractions: over R x K.
    const int32_t d = s.R * s.K;
    a = LabelArea{row * v.height * s.K, (row + 1) * v.height * s.K, column * v.width * s.R,
                  (column + 5) * v.width * s.R, d};
  } else {
    // The label's own row in every mode, 10Ah too: the calibration just
    // made maps row r to r x h there as everywhere, so a row one cell
    // height higher would take the touch on the row above the label.
    const int32_t d = s.R * s.K;
    const int32_t y_low = row * v.height * s.K;
    a = LabelArea{y_low, y_low + v.height * s.K - d, column * v.width * s.R, column * v.width * s.R + 5 * v.width * s.R, d};
  }
  if (s.K == 40) {
    a.x_low *= 2;
    a.x_high *= 2;
  }
  return a;
}

void say_label(CellRun& run, int row, int column, int colour) {
  const CellScreen& s = run.screen;
  device::MOUSE_OFF(run.c.m);
  device::DOS_CLSWIN(run.c.m, row, column, row, column + kLabelCells - 1, s.P_FILL);
  device::BIOS_SAY(run.c.m, row, column, kLabel, colour, s.P_PAGE, s.P_CLEAN);
  device::MOUSE_ON(run.c.m);
}

// The six cells from the "[": pressed in P_COLOR1, at rest in P_COLOR4.
class CellLabel final : public LabelView {
 public:
  CellLabel(CellRun& run, int row, int column) : run_(run), row_(row), column_(column) {}
  void show_pressed() override { say_label(run_, row_, column_, run_.screen.P_COLOR1); }
  void show_at_rest() override { say_label(run_, row_, column_, run_.screen.P_COLOR4); }

 private:
  CellRun& run_;
  int row_, column_;
};

}  // namespace

void cell_touch_test(CellRun& run) {
  pc::Machine& m = run.c.m;
  const CellScreen& s = run.screen;
  clear_message_area(run);
  device::DOS_CLSWIN(m, s.P_HELP_R1, s.P_MESG_C1, s.P_HELP_R1, s.P_MESG_C2, s.P_FILL);
  console::FixedText<16> completed(" ");
  completed.append('\xFE').append(" COMPLETED ").append('\xFE');
  say_centred(run, s.P_MESG_R1, completed, s.P_COLOR3);
  say_centred(run, s.P_MESG_R2, "", s.P_COLOR3);
  say_centred(run, s.P_MESG_R3, "Please touch the screen to test", s.P_COLOR3);
  say_centred(run, s.P_HELP_R1, kHelp, s.P_COLOR4);

  const int F_ESC_RR = s.P_HELP_R1;
  const int width = s.P_MAX_WW;
  const int used = static_cast<int>(kHelp.size()) < width ? static_cast<int>(kHelp.size()) : width;
  const int F_ESC_CC = s.P_MESG_C1 + (width - used) / 2 + static_cast<int>(kHelp.find('['));
  const LabelArea area = label_area(run, F_ESC_RR, F_ESC_CC);

  CellLabel label(run, F_ESC_RR, F_ESC_CC);
  wait_for_the_label(m, area, LiftOnLabel::kEndsTheTest, label);
}

}  // namespace calibration
