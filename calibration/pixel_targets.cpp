// The targets of the pixel screen: where their boxes stand, how they are
// drawn and erased, and the target steps with the lift-off message.
#include "calibration/pixel_screen.h"
#include "calibration/point_reader.h"
#include "console/text_layout.h"
#include "graphics/boxes.h"
#include "graphics/lines.h"

namespace calibration {
namespace {

// The outline of colour 3 that CROSS256OF draws over the sides of target n
// that do not lie on the screen frame: offsets from the box's top-left
// pixel, (y1, x1) to (y2, x2).
struct Outline {
  int y1, x1, y2, x2;
};
// Target 1 has its top and left sides on the frame, so its outline starts at (1, 1) and reaches
// the box's far corner (32, 16). Target 5 touches the frame only at the top, so only its first row
// is left out: (1, 0) to (32, 16).
constexpr Outline kInnerSides[8] = {
    {1, 1, 32, 16}, {1, 0, 32, 15}, {0, 0, 31, 15}, {0, 1, 31, 16},
    {1, 0, 32, 16}, {0, 0, 32, 15}, {0, 0, 31, 16}, {0, 1, 32, 16},
};

// `screen` must point to the PixelRun that L256_READ put into the LiftMessage. MESSAGE256 must
// have run before, since the text is centred in the padded prompt lines and starts at their
// message_x.
void show_lift_message(void* screen) {
  PixelRun& run = *static_cast<PixelRun*>(screen);
  const Prompt& p = run.prompt;
  clear_message_box(run);
  say_message_line(run, 1, console::centred("- OK -", p.F_STR1.size()));
  if (run.layout.short_prompts) {
    say_message_line(run, 2, console::centred("", p.F_STR2.size()));
    say_message_line(run, 3, console::centred("Please LIFT OFF to next step", p.F_STR3.size()));
  } else {
    say_message_line(run, 3, console::centred("Please LIFT OFF to next step", p.F_STR2.size()));
  }
}

// A target's centre is the crossing of its lines.
pc::ScreenNote target_note(int y, int x, pc::ScreenNote::Kind kind) {
  pc::ScreenNote note;
  note.kind = kind;
  note.x = static_cast<int16_t>(x + 8);
  note.y = static_cast<int16_t>(y + 16);
  note.width = 8;
  note.height = 16;
  return note;
}

}  // namespace

// One body for the eight target routines, under the name of each.
bool target_step(PixelRun& run, int n, const char* name) {
  ACTIVE_ROUTINE(name, errors::Caller::here());
  const PixelPoint box = target_box(run.W, run.H, n);
  MESSAGE256(run, n);
  CROSS256ON(run, box.y, box.x);
  // The result is kept until the target and the message are erased, so that Esc also leaves a
  // clean screen.
  const bool taken = L256_READ(run, n);
  CROSS256OF(run, box.y, box.x, n);
  clear_message_box(run);
  return taken;
}

// The box covers 17 x 33 pixels, so target 3 on 640 x 480 starts at (447, 623) and ends on the
// last pixel, (479, 639). Target 7 starts at x = 320 - 9 = 311, which puts the middle of its cross
// at 319.
PixelPoint target_box(int width, int height, int n) {
  switch (n) {
    case 1: return PixelPoint{0, 0};
    case 2: return PixelPoint{0, width - 17};
    case 3: return PixelPoint{height - 33, width - 17};
    case 4: return PixelPoint{height - 33, 0};
    case 5: return PixelPoint{0, width / 2 - 9};
    case 6: return PixelPoint{height / 2 - 17, width - 17};
    case 7: return PixelPoint{height - 33, width / 2 - 9};
    // Target 8, and also the place for a number outside 1-8.
    default: return PixelPoint{height / 2 - 17, 0};
  }
}

}  // namespace calibration

using calibration::PixelRun;

namespace calibration {

void CROSS256ON(PixelRun& run, int y, int x, errors::Caller caller) {
  ACTIVE_ROUTINE("CROSS256ON", caller);
  const graphics::Context g = run.c.graphics();
  BOX_256(g, y, x, y + 32, x + 16, calibration::kPixelTarget, calibration::kPixelBackground, calibration::kReplace);
  LINE_256(g, y + 1, x + 8, y + 31, x + 8, calibration::kPixelTarget, calibration::kReplace);
  LINE_256(g, y + 16, x + 1, y + 16, x + 15, calibration::kPixelTarget, calibration::kReplace);
  run.c.m.note(calibration::target_note(y, x, pc::ScreenNote::Kind::kTarget));
}

void CROSS256OF(PixelRun& run, int y, int x, int n, errors::Caller caller) {
  ACTIVE_ROUTINE("CROSS256OF", caller);
  const graphics::Context g = run.c.graphics();
  BOX_256(g, y, x, y + 32, x + 16, calibration::kPixelFrame, calibration::kPixelBackground, calibration::kReplace);
  run.c.m.note(calibration::target_note(y, x, pc::ScreenNote::Kind::kTargetGone));
  if (n < 1 || n > 8) return;
  const calibration::Outline& o = calibration::kInnerSides[n - 1];
  BOX_256(g, y + o.y1, x + o.x1, y + o.y2, x + o.x2, calibration::kPixelBackground);
}

bool L256_READ(PixelRun& run, int n, errors::Caller caller) {
  ACTIVE_ROUTINE("L256_READ", caller);
  return calibration::read_point(run.c.m, run.points, n, calibration::LiftMessage{calibration::show_lift_message, &run});
}

}  // namespace calibration
