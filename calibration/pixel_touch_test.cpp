// The touch test of the pixel screen: the pointer, now moved by the new
// calibration, follows the finger; touching "[ESC]" on the help line and
// lifting there, or pressing Esc, ends it.
#include "calibration/label_press.h"
#include "calibration/pixel_screen.h"
#include "console/key_input.h"
#include "console/text_layout.h"
#include "console/text_output.h"
#include "console/tone.h"
#include "device/pointer.h"

namespace calibration {
namespace {

constexpr std::string_view kHelp = "Press [ESC] to Exit Test";
constexpr std::size_t kOldHelpLength = 32;  // "Press [ESC] to Break Calibration"
constexpr std::string_view kPressedLabel = "[ESC]";
constexpr int kLabelColour = 9, kPressedColour = 0, kPressedBackground = 14;
// Where the two console lines of the 320 x 200 layout start: text row 22 of
// the 40 x 25 grid, inside the frame and below the help box.
constexpr uint8_t kConsoleRow = 22, kConsoleColumn = 2;

// The label at rest reads "<ESC>" on the 320 x 200 screen and "[ESC]"
// elsewhere, also when it is put back after a press, so that it looks the
// same before and after each press; pressed it reads "[ESC]" everywhere.
struct Label {
  int y, x;  // pixel place of the label's first character
  std::string_view at_rest;
};

void say_label(PixelRun& run, const Label& label, std::string_view text, int colour, int background) {
  device::MOUSE_OFF(run.c.m);
  pixel_text(run, run.layout.help_font, label.y, label.x, 0, colour, background, kReplace, text);
  device::MOUSE_ON(run.c.m);
}

// Pressed it reads "[ESC]" in black on yellow, at rest in its own text.
class PixelLabel final : public LabelView {
 public:
  PixelLabel(PixelRun& run, const Label& label) : run_(run), label_(label) {}
  void show_pressed() override { say_label(run_, label_, kPressedLabel, kPressedColour, kPressedBackground); }
  void show_at_rest() override { say_label(run_, label_, label_.at_rest, kLabelColour, kPixelBackground); }

 private:
  PixelRun& run_;
  const Label& label_;
};

// 320 x 200: the screen asks for a key before the test, on the console.
void console_pause(pc::Machine& m) {
  for (int i = 0; i < 4; ++i) console::tone(m, 500, 9);
  console::set_cursor(m, kConsoleRow, kConsoleColumn);
  console::write_text(m, "xxxxxxxxxx");
  console::write_line_break(m);
  console::set_cursor(m, kConsoleRow + 1, kConsoleColumn);
  console::write_text(m, "Press any key to continue...");
  const int key = console::key_wait(m);
  if (key >= 32 && key < 127) {
    const char echoed = static_cast<char>(key);
    console::write_text(m, std::string_view(&echoed, 1));
  }
}

}  // namespace

void pixel_touch_test(PixelRun& run) {
  pc::Machine& m = run.c.m;
  const PixelLayout& l = run.layout;
  const bool ascii15 = l.help_font == PixelFont::k15;
  const int w = font_cell_width(l.help_font);
  clear_help_box(run);

  const console::ScreenLine line2("Please touch the screen to test");
  console::FixedText<16> completed;
  completed.append('\xFE').append(" COMPLETED ").append('\xFE');
  const console::ScreenLine line1 = console::centred(completed, line2.size());
  run.P_HELP_STR.assign(console::centred(kHelp, kOldHelpLength));
  const int F_ESC_CC = static_cast<int>(run.P_HELP_STR.view().find('['));

  run.message_x = centred_x(run.W, static_cast<int>(line1.size()), l.message_width);
  say_message_line(run, 1, line1);
  say_message_line(run, 3, line2);
  const int x_help = help_x(run);
  pixel_text(run, l.help_font, l.help_y, x_help, 0, run.P_HELP_PXL, kTextBackground, kStrokesOnly, run.P_HELP_STR);

  LabelArea area{l.help_y, l.help_y + (ascii15 ? 15 : 23), x_help + F_ESC_CC * w, x_help + F_ESC_CC * w + 5 * w};
  const Label label{l.help_y, area.x_low, l.short_prompts ? std::string_view("<ESC>") : kPressedLabel};
  pixel_text(run, l.help_font, label.y, label.x, 0, kLabelColour, kPixelBackground, kReplace, label.at_rest);
  if (l.short_prompts) {
    // The pointer driver counts 640 positions across the 320 pixels.
    area.x_low *= 2;
    area.x_high *= 2;
    console_pause(m);
  }

  PixelLabel shown(run, label);
  wait_for_the_label(m, area, LiftOnLabel::kPutsEscIntoTheBuffer, shown);
}

}  // namespace calibration
