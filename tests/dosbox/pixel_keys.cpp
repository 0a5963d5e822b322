#include "tests/dosbox/pixel_keys.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "calibration/pixel_layout.h"
#include "calibration/prompts.h"
#include "graphics/font_files.h"
#include "tests/dosbox/calibration_script.h"
#include "tests/support/program_run.h"

namespace dosbox_test {

const std::string kOpenPage = "expect \"Save & Exit\"\ntouch-cell 19 15\nlift\nexpect \"CalibrationMode #1\"\n";
const std::string kToCommands = "key Tab\n";
const std::string kStart = "key Enter\n";

std::string choose_row(int row, const std::string& mode) {
  const int cell_row = 6 + (row - 1) % 12, cell_column = 10 + 15 * ((row - 1) / 12);
  return "touch-cell " + std::to_string(cell_row) + " " + std::to_string(cell_column) + "\nwait 100\nlift\nexpect \"Mode #" +
         mode + "\"\n";
}

std::string page_and_leave(int calibration_mode) {
  return "expect \"CalibrationMode #" + std::to_string(calibration_mode) +
         "\"\nkey Esc\nexpect \"Various Functions\"\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\n";
}

namespace {

// Colours of the pixel screen, as both sides read them.
constexpr const char* kTargetColour = "FF0000";
constexpr const char* kBackgroundColour = "00A1A1";
constexpr const char* kMessageColour = "FFFFFF";
constexpr const char* kPressedBackground = "FFFF00";

std::string expect_pixel(int x, int y, const char* colour) {
  return "expect-pixel " + std::to_string(x) + " " + std::to_string(y) + " " + colour + "\n";
}

// A pixel of the glyph of `code` that its strokes cover (`covered`) or
// leave clear, the one nearest the middle of its cell, as {column, row}
// from the cell's top-left pixel.
std::pair<int, int> glyph_pixel(calibration::PixelFont font, unsigned char code, bool covered) {
  const graphics::FileFont& f = calibration::file_font(font);
  static std::map<std::string, std::vector<unsigned char>> files;
  std::vector<unsigned char>& bytes = files[std::string(f.file)];
  if (bytes.empty()) bytes = test_support::read_file(std::filesystem::path(PADCONF_FONT_DIR) / std::string(f.file));
  const size_t glyph = graphics::glyph_offset(f, code);
  std::pair<int, int> best{-1, -1};
  int best_distance = 1 << 30;
  for (int row = 0; row < f.rows; ++row)
    for (int column = 0; column < f.cell_width; ++column) {
      const size_t at = glyph + static_cast<size_t>(row) * f.bytes_per_row + static_cast<size_t>(column / 8);
      const bool set = at < bytes.size() && (bytes[at] >> (7 - column % 8) & 1) != 0;
      const int distance = (2 * column - f.cell_width) * (2 * column - f.cell_width) + (2 * row - f.rows) * (2 * row - f.rows);
      if (set == covered && distance < best_distance) {
        best = {column, row};
        best_distance = distance;
      }
    }
  return best;
}

// The "P" that starts line 1 of target n's prompt: the lift message, which
// takes the prompt's place once the point is read, leaves it blank.
std::pair<int, int> prompt_start(const pixel_test::PixelGeometry& g, int n) {
  const calibration::PixelLayout l = calibration::pixel_layout(g.width, g.height);
  calibration::Prompt prompt;
  MESG_STRIN(prompt, n, l.short_prompts);
  const int x = calibration::centred_x(g.width, static_cast<int>(prompt.F_STR1.size()), l.message_width);
  const auto [column, row] = glyph_pixel(l.message_font, 'P', true);
  return {x + column, l.message_y1 + row};
}

// The first square of the touch test's " COMPLETED " line (line 1, 13
// characters centred in the 31 of "Please touch the screen to test").
std::pair<int, int> completed_mark(const pixel_test::PixelGeometry& g) {
  const calibration::PixelLayout l = calibration::pixel_layout(g.width, g.height);
  const int x = calibration::centred_x(g.width, 31, l.message_width) + 9 * l.message_width;
  const auto [column, row] = glyph_pixel(l.message_font, 0xFE, true);
  return {x + column, l.message_y1 + row};
}

// A pixel of the label's "[" that the pressed label shows in its
// background colour.
std::pair<int, int> pressed_label(const pixel_test::PixelGeometry& g) {
  const pixel_test::HelpPlace h = pixel_test::help_place(g);
  const calibration::PixelLayout l = calibration::pixel_layout(g.width, g.height);
  const int x = (g.width - 32 * h.width) / 2 + 10 * h.width;
  const auto [column, row] = glyph_pixel(l.help_font, '[', false);
  return {x + column, h.y + row};
}

std::string touch_at(GlassPoint p) {
  char touch[64];
  std::snprintf(touch, sizeof touch, "touch %.6f %.6f\n", p.fx, p.fy);
  return touch;
}

}  // namespace

// The screen shows no text the key feeder can read, so its pixels pace
// the run: each target is touched once it is drawn, and lifted once its
// prompt has given way to the lift message (the point is read); the touch
// test is on once its " COMPLETED " line stands, and the label's touch is
// lifted once the label shows pressed. Without the glyph files the screen
// writes no texts: a touch is then held for a fixed time, and the test is
// taken to be on a while after the last target is gone. The 320 x 200
// screen asks for a key on the console before its test; the key feeder's
// touches wait for the type-ahead to be empty, so the touch on "[ESC]"
// follows the key.
std::string pixel_calibration(const PixelRow& r, bool side_targets, TestEnd end, Texts texts) {
  const bool written = texts == Texts::kWritten;
  std::string s = kStart;
  std::pair<int, int> last_centre;
  for (int n = side_targets ? 5 : 1, last = n + 4; n < last; ++n) {
    const auto [x, y] = pixel_test::target_box(r.shown, n);
    last_centre = {x + 8, y + 16};
    const auto [px, py] = prompt_start(r.shown, n);
    s += expect_pixel(x + 8, y + 16, kTargetColour) + touch_at(pixel_target_point(x + 8, y + 16, r.shown.width, r.shown.height)) +
         (written ? expect_pixel(px, py, kBackgroundColour) : "wait 1200\n") + "lift\n";
  }
  if (written) {
    const auto [cx, cy] = completed_mark(r.shown);
    s += expect_pixel(cx, cy, kMessageColour);
  } else {
    s += expect_pixel(last_centre.first, last_centre.second, kBackgroundColour) + "wait 1500\n";
  }
  if (r.shown.width == 320) s += "key a\n";
  if (end == TestEnd::kEscKey) return s + "key Esc\n";
  const auto [fx, fy] = pixel_test::escape_label(r.shown);
  const auto [lx, ly] = pressed_label(r.shown);
  return s + touch_at({fx, fy}) + (written ? expect_pixel(lx, ly, kPressedBackground) : "wait 1200\n") + "lift\n";
}

std::string calibration_session(const PixelRow& r, TestEnd end, Texts texts) {
  return kOpenPage + choose_row(r.row, r.mode) + kToCommands + pixel_calibration(r, false, end, texts) + page_and_leave(1);
}

}  // namespace dosbox_test
