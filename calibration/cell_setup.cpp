// Screen variables, colour sets and redefined characters of the cell screens.
#include <array>

#include "calibration/cell_glyphs.h"
#include "calibration/cell_screen.h"
#include "console/tone.h"
#include "graphics/bios_font.h"
#include "graphics/text_font.h"

namespace calibration {
namespace {

struct ColourSet {
  uint8_t draw, fill, on, page, clean, colour1, colour2, colour3, colour4;
  char mode;
};

// Text modes: attributes on cyan. 16-colour graphics: 128 and up writes by
// exclusive-or, over a fill of colour 3 that the pre-write colour 3 cancels.
constexpr ColourSet kTextColours{63, 63, 60, 0, 0, 62, 58, 63, 49, 'T'};
constexpr ColourSet kTwoColours{1, 0, 1, 0, 0, 1, 1, 1, 1, 'G'};
constexpr ColourSet kMonoText{1, 0, 1, 0, 0, 1, 1, 1, 1, 'T'};
constexpr ColourSet kMode11{2, 0, 1, 0, 0, 1, 1, 1, 1, 'G'};
constexpr ColourSet kSixteenColours{191, 51, 188, 0, 3, 190, 186, 191, 177, 'G'};
constexpr ColourSet kMode13{15, 3, 14, 3, 0, 13, 12, 15, 11, 'G'};

void apply(CellScreen& s, const ColourSet& k) {
  s.P_DRAW = k.draw;
  s.P_FILL = k.fill;
  s.P_ON = k.on;
  s.P_PAGE = k.page;
  s.P_CLEAN = k.clean;
  s.P_COLOR1 = k.colour1;
  s.P_COLOR2 = k.colour2;
  s.P_COLOR3 = k.colour3;
  s.P_COLOR4 = k.colour4;
  s.P_MODE = k.mode;
}

using GlyphLoad = void (*)(const graphics::Context& c, int code, std::span<const uint8_t> glyph);

// The twelve glyphs for a graphics font of `height` rows, each put in
// through `load`; false for a height they are not made for.
bool load_graphics_glyphs(const graphics::Context& g, int height, GlyphLoad load) {
  GlyphSet set;
  switch (height) {
    case 16: SET_8X16GF(set); break;
    case 14: SET_8X14GF(set); break;
    case 8: SET_8X8GF(set); break;
    default: return false;
  }
  for (std::size_t i = 0; i < kGlyphCodes.size(); ++i) load(g, kGlyphCodes[i], set.glyph(i));
  return true;
}

void load_text_font(CellRun& run, const GlyphSet& set) {
  const graphics::Context g = run.c.graphics();
  TF_HOLD(g);
  for (std::size_t i = 0; i < kGlyphCodes.size(); ++i) TF_LOAD(g, 0, kGlyphCodes[i], set.glyph(i));
  TF_FREE(g);
}

}  // namespace

void set_screen_variables(CellScreen& s, CellKind kind, int columns, int rows) {
  s.kind = kind;
  s.K = columns;
  s.R = rows;
  if (kind == CellKind::kStandardVga) {
    s.P_HEAD_R1 = 3, s.P_HEAD_R2 = 5, s.P_HEAD_R3 = 6;
    s.P_MESG_R1 = 9, s.P_MESG_R2 = 10, s.P_MESG_R3 = 11;
    s.P_MESG_C1 = 3, s.P_MESG_C2 = columns - 3;
    s.P_HELP_R1 = rows - 4;
    s.P_MAX_WW = columns - 6;
  } else {
    s.P_HEAD_R1 = 2, s.P_HEAD_R2 = 4, s.P_HEAD_R3 = 5;
    s.P_MESG_R1 = 10, s.P_MESG_R2 = 11, s.P_MESG_R3 = 12;
    s.P_MESG_C1 = 2, s.P_MESG_C2 = columns - 2;
    s.P_HELP_R1 = rows - 5;
    s.P_MAX_WW = columns - 4;
  }
}

}  // namespace calibration

using calibration::CellRun;
using calibration::CellScreen;

namespace calibration {

void MODE_COLOR(CellScreen& s) {
  using namespace calibration;
  switch (s.mode) {
    case 0x00: case 0x01: case 0x02: case 0x03: apply(s, kTextColours); break;
    case 0x04: case 0x05: case 0x06: case 0x0F: apply(s, kTwoColours); break;
    case 0x07: apply(s, kMonoText); break;
    case 0x11: apply(s, kMode11); break;
    case 0x13: apply(s, kMode13); break;
    default: apply(s, kSixteenColours); break;  // 0Dh, 0Eh, 10h, 12h
  }
}

void SET16_COLO(CellScreen& s) { calibration::apply(s, calibration::kTextColours); }

void SETUP_TF(CellRun& run, errors::Caller caller) {
  ACTIVE_ROUTINE("SETUP_TF", caller);
  calibration::GlyphSet set;
  SET_8X16TF(set);
  calibration::load_text_font(run, set);
}

void SET16_TF(CellRun& run, int height, errors::Caller caller) {
  ACTIVE_ROUTINE("SET16_TF", caller);
  calibration::GlyphSet set;
  if (height == 16) {
    SET_8X16TF(set);
  } else {
    SET_8X8TF(set);
  }
  calibration::load_text_font(run, set);
}

void SETUP_XF(CellRun& run, errors::Caller caller) {
  ACTIVE_ROUTINE("SETUP_XF", caller);
  const graphics::Context g = run.c.graphics();
  calibration::load_graphics_glyphs(g, XF_INIT(g), graphics::XF_LOAD);
  XF_STARTUP(g);
}

void SETUP_GF(CellRun& run, errors::Caller caller) {
  ACTIVE_ROUTINE("SETUP_GF", caller);
  const graphics::Context g = run.c.graphics();
  if (!calibration::load_graphics_glyphs(g, GF_INIT(g), graphics::GF_LOAD)) {
    // A font of a height the glyphs are not made for: the codes keep their
    // BIOS shapes, and four tones say so.
    for (int i = 0; i < 4; ++i) console::tone(run.c.m, 500, 1);
  }
  GF_STARTUP(g);
}

void MODE_FONTS(CellRun& run, errors::Caller caller) {
  ACTIVE_ROUTINE("MODE_FONTS", caller);
  const int mode = run.screen.mode;
  if (mode <= 0x03 || mode == 0x07) {
    SETUP_TF(run);
  } else if (calibration::cga_graphics(mode)) {
    SETUP_XF(run);
  } else {
    SETUP_GF(run);
  }
}

void SET16_FONT(CellRun& run, errors::Caller caller) {
  ACTIVE_ROUTINE("SET16_FONT", caller);
  SET16_TF(run, run.screen.mode == 0x109 ? 16 : 8);
}

}  // namespace calibration
