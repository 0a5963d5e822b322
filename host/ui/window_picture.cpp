/*
 * Works out where a frame goes in the window, converts its pixels to the window's format and adds
 * what a display shows on top of video memory. The scale functions produce a WindowScale, which
 * draw_picture_rows uses to map window pixels back to frame pixels. changed_rows returns a band of
 * frame rows in the form draw_picture_rows takes, so a redraw can be kept to what differs. No
 * state is kept between calls, but draw_display_extras writes into the frame it is given, so it
 * has to run before that frame is converted.
 */
#include "host/ui/window_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/pc/bios/video_modes.h"
#include "host/ui/pointer_overlay.h"

namespace host {

namespace {

// Relative error allowed between a scaled picture's shape and the mode's. It is just wide enough
// for 720x400 at 2x3, which is 0.1 off 4:3.
constexpr double kAspectTolerance = 0.11;
constexpr int kMaxFactor = 12;
constexpr double kLeastFill = 0.75;  // of the width a picture at the mode's aspect would take

// The arrow a mouse driver draws by default over graphics, 1 outline, 2 fill.
constexpr int kArrowWidth = 10, kArrowHeight = 16;
// A dot is transparent. The tip is the top left character, so the arrow needs no offset from the
// pointer's position.
constexpr const char* kArrow[kArrowHeight] = {
    "1.........", "11........", "121.......", "1221......", "12221.....", "122221....",
    "1222221...", "12222221..", "122222221.", "1222222221", "1222211111", "121221....",
    "11.1221...", "1..1221...", "....1221..", ".....11...",
};

// Clips at the right and bottom edges but not at the left and top, so x0 and y0 must not be
// negative.
void fill_cell(Frame& frame, int x0, int y0, int w, int h, Rgb colour) {
  for (int y = y0; y < y0 + h && y < frame.height; ++y)
    for (int x = x0; x < x0 + w && x < frame.width; ++x) frame.pixels[static_cast<size_t>(y * frame.width + x)] = colour;
}

void draw_arrow(Frame& frame, int px, int py) {
  for (int r = 0; r < kArrowHeight; ++r)
    for (int c = 0; c < kArrowWidth; ++c) {
      const char dot = kArrow[r][c];
      const int x = px + c, y = py + r;
      if (dot == '.' || x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
      frame.pixels[static_cast<size_t>(y * frame.width + x)] = dot == '1' ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    }
}

// The largest picture at `aspect` in a window of ww x wh, centred.
WindowScale largest_at_aspect(double aspect, int ww, int wh) {
  // Starts from the full width and falls back to the full height if that is too tall. At 4:3 a
  // 1000x600 window would need 750 rows, so the picture becomes 800x600 with 100 pixels free on
  // either side.
  int w = ww, h = static_cast<int>(std::lround(ww / aspect));
  if (h > wh) {
    h = wh;
    w = static_cast<int>(std::lround(wh * aspect));
  }
  // Rounding can bring a side down to 0 in a very narrow window; the clamp keeps it at 1 or more.
  w = std::clamp(w, 1, ww);
  h = std::clamp(h, 1, wh);
  return WindowScale{1, 1, false, (ww - w) / 2, (wh - h) / 2, w, h};
}

}  // namespace

double display_aspect(int frame_width, int frame_height) {
  // The height alone selects 4:3: 320x200 and 720x400 both get it, while 640x480 gets its own
  // shape, which is the same ratio.
  if (frame_height == 200 || frame_height == 400) return 4.0 / 3.0;
  return frame_height > 0 ? static_cast<double>(frame_width) / frame_height : 1.0;
}

WindowScale choose_scale(int fw, int fh, int ww, int wh) {
  // Sizes of zero or less are raised to 1, which keeps the divisions below defined.
  fw = std::max(fw, 1);
  fh = std::max(fh, 1);
  ww = std::max(ww, 1);
  wh = std::max(wh, 1);
  const double aspect = display_aspect(fw, fh);
  WindowScale best;
  long best_area = 0;
  for (int sx = 1; sx <= kMaxFactor; ++sx)
    for (int sy = 1; sy <= kMaxFactor; ++sy) {
      const int w = fw * sx, h = fh * sy;
      if (w > ww || h > wh) continue;
      // 720x400 at 2x3 is 1440x1200, a ratio of 1.2 against 1.333, so the error is 0.1 and it
      // passes. At 2x2 the ratio is 1.8 and the error 0.35, so it is skipped.
      const double error = std::abs(static_cast<double>(w) / h / aspect - 1.0);
      if (error > kAspectTolerance) continue;
      const long area = static_cast<long>(w) * h;
      // On equal areas the earlier pair stays, the one with the smaller horizontal factor. An area
      // still 0 after the loops means that no pair fitted.
      if (area > best_area) {
        best_area = area;
        best = WindowScale{sx, sy, true, (ww - w) / 2, (wh - h) / 2, w, h};
      }
    }
  if (best_area > 0) return best;
  return largest_at_aspect(aspect, ww, wh);
}

WindowScale scale_into(int fw, int fh, int ww, int wh) {
  const WindowScale whole = choose_scale(fw, fh, ww, wh);
  if (!whole.integer) return whole;
  const WindowScale largest = largest_at_aspect(display_aspect(std::max(fw, 1), std::max(fh, 1)), std::max(ww, 1),
                                                std::max(wh, 1));
  // 640x480 in a 1200x900 window fits at 1x, but 640 is under 0.75 * 1200 = 900, so the stretched
  // picture is taken. In 800x600 the limit is 600 and 1x stays.
  return whole.width >= kLeastFill * largest.width ? whole : largest;
}

std::pair<int, int> draw_picture_rows(const Frame& frame, int first_row, int end_row, const WindowScale& scale,
                                      const WindowPixels& window) {
  first_row = std::max(first_row, 0);
  end_row = std::min(end_row, frame.height);
  // The part of the picture inside the window.
  const int x0 = std::max(scale.x, 0), x1 = std::min(scale.x + scale.width, window.width);
  const int y0 = std::max(scale.y, 0), y1 = std::min(scale.y + scale.height, window.height);
  if (first_row >= end_row || x0 >= x1 || y0 >= y1 || frame.width <= 0 || !window.pixels) return {0, 0};
  const long fw = frame.width, fh = frame.height, sw = scale.width, sh = scale.height;
  // The frame column under each window column's centre.
  std::vector<int> column(static_cast<size_t>(x1 - x0));
  // At three times the width, 320 to 960, window columns 0 to 2 give 320, 960 and 1600 over 1920,
  // all 0, and column 3 gives 2240 / 1920 = 1. The result stays below the frame's width because 2k
  // + 1 is below 2 * sw.
  for (int x = x0; x < x1; ++x) column[static_cast<size_t>(x - x0)] = static_cast<int>((2L * (x - scale.x) + 1) * fw / (2 * sw));
  // Holds only when no column is clipped at either side, so convert_row can index the frame row
  // directly.
  const bool one_to_one = sw == fw && x0 == scale.x && x1 - x0 == frame.width;
  const auto pixel = [&](const Rgb& c) {
    return window.opaque | static_cast<uint32_t>(c.r) << window.red_shift |
           static_cast<uint32_t>(c.g) << window.green_shift | static_cast<uint32_t>(c.b) << window.blue_shift;
  };
  // The usual layout (X11's 24-bit visuals): red, green and blue from the top
  // byte down, which a four-byte load of a frame pixel gives byte-swapped;
  // the byte after the pixel falls off in the shift. Only the frame's very
  // last pixel has no byte after it in memory.
  static_assert(sizeof(Rgb) == 3, "a frame packs its pixels three bytes each, red first");
  const bool xrgb = window.red_shift == 16 && window.green_shift == 8 && window.blue_shift == 0;
  const uint32_t opaque = window.opaque;
  const auto fast = [opaque](const Rgb* c) {
    uint32_t word;
    std::memcpy(&word, c, sizeof word);
    // Bytes 12 34 56 followed by 99 load as 0x99563412 on a little-endian machine, swap to
    // 0x12345699 and shift to 0x00123456. The shift binds tighter than the or.
    return opaque | __builtin_bswap32(word) >> 8;
  };
  const int width = frame.width;
  const int* const columns = column.data();
  const int drawn = x1 - x0;
  // The window's pixels and the frame's never overlap: told to the
  // compiler, the loops keep their figures in registers.
  const auto convert_row = [&](uint32_t* __restrict out, const Rgb* __restrict in, bool last_row) {
    if (one_to_one) {
      int x = 0;
      // Stopping one pixel short leaves the row's last pixel to the bytewise loop below, so the
      // last row needs no case of its own here.
      if (xrgb)
        for (; x + 1 < width; ++x) out[x] = fast(in + x);
      for (; x < width; ++x) out[x] = pixel(in[x]);
    } else if (xrgb && !last_row) {
      // With scaling, several window columns may show the frame's last pixel, so the whole last
      // row takes the bytewise path instead.
      for (int x = 0; x < drawn; ++x) out[x] = fast(in + columns[x]);
    } else {
      for (int x = 0; x < drawn; ++x) out[x] = pixel(in[columns[x]]);
    }
  };
  // The range starts out inverted, so it stays empty if no row is drawn. A last_source of -1
  // matches no frame row.
  int first = y1, end = y0, last_source = -1;
  const uint32_t* last_drawn = nullptr;
  for (int y = y0; y < y1; ++y) {
    const int source = static_cast<int>((2L * (y - scale.y) + 1) * fh / (2 * sh));
    if (source < first_row) continue;
    // source doesn't decrease as y grows, so nothing further down can fall inside the band.
    if (source >= end_row) break;
    uint32_t* out = window.pixels + static_cast<ptrdiff_t>(y) * window.pitch + x0;
    // The copy is read back from the window row drawn just before, so window.pixels must be
    // readable memory.
    if (source == last_source) {
      std::memcpy(out, last_drawn, sizeof(uint32_t) * static_cast<size_t>(x1 - x0));
    } else {
      convert_row(out, frame.pixels.data() + static_cast<ptrdiff_t>(source) * frame.width, source + 1 == frame.height);
    }
    last_source = source;
    last_drawn = out;
    first = std::min(first, y);
    end = y + 1;
  }
  return first < end ? std::pair{first, end} : std::pair{0, 0};
}

std::pair<int, int> changed_rows(const Frame& now, const Frame& before) {
  // Frames that can't be compared row by row count as changed throughout. The size tests also keep
  // the memcmp below inside both buffers.
  if (now.width != before.width || now.height != before.height || now.pixels.size() != before.pixels.size() ||
      now.pixels.size() < static_cast<size_t>(std::max(now.width, 0)) * static_cast<size_t>(std::max(now.height, 0)))
    return {0, std::max(now.height, 0)};
  const size_t row = static_cast<size_t>(std::max(now.width, 0)) * sizeof(Rgb);
  const auto same = [&](int y) {
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(now.width);
    return std::memcmp(now.pixels.data() + at, before.pixels.data() + at, row) == 0;
  };
  // The band is trimmed from both ends, so unchanged rows between two changes stay in it: changes
  // in rows 10 and 50 give {10, 51}.
  int first = 0, end = now.height;
  while (first < end && same(first)) ++first;
  while (end > first && same(end - 1)) --end;
  return first < end ? std::pair{first, end} : std::pair{0, 0};
}

std::string mode_name(uint8_t bios_mode) {
  const VideoMode* mode = mode_in_force(bios_mode);
  // A mode that isn't found is shown by the byte itself.
  const unsigned number = mode ? mode->number : bios_mode;
  char text[8];
  std::snprintf(text, sizeof text, number >= 0x100 ? "%03Xh" : "%02Xh", number);
  return text;
}

std::string scale_note(const WindowScale& scale, int fw, int fh) {
  char text[32];
  if (scale.integer && scale.x_factor == scale.y_factor)
    std::snprintf(text, sizeof text, "%dx", scale.x_factor);
  else if (scale.integer)
    std::snprintf(text, sizeof text, "%dx%d", scale.x_factor, scale.y_factor);
  else
    std::snprintf(text, sizeof text, "%.2fx%.2f", static_cast<double>(scale.width) / std::max(fw, 1),
                  static_cast<double>(scale.height) / std::max(fh, 1));
  return text;
}

void draw_display_extras(Frame& frame, const TextScreen& screen, const std::optional<PointerInput::Shown>& pointer,
                         bool blink_on, bool cursor_on) {
  if (frame.width <= 0 || frame.height <= 0) return;
  if (!screen.text_mode) {
    // The pointer's position is scaled from its own range to the frame's: x 320 of 640 lands at
    // 160 in a frame 320 wide.
    if (pointer && pointer->width > 0 && pointer->height > 0)
      draw_arrow(frame, static_cast<int>(static_cast<long>(pointer->x) * frame.width / pointer->width),
                 static_cast<int>(static_cast<long>(pointer->y) * frame.height / pointer->height));
    return;
  }
  if (screen.cols <= 0 || screen.rows <= 0) return;
  // 720x400 with 80 columns and 25 rows gives cells of 9x16. The division rounds down, so leftover
  // pixels at the right and bottom belong to no cell.
  const int cell_w = frame.width / screen.cols, cell_h = frame.height / screen.rows;
  if (cell_w <= 0 || cell_h <= 0) return;
  if (screen.blink_enabled && !blink_on) {
    for (int row = 0; row < screen.rows; ++row)
      for (int col = 0; col < screen.cols; ++col) {
        const ScreenCell& cell = screen.at(row, col);
        // Bit 7 of the attribute marks blinking and bits 4 to 6 hold the background; filling the
        // cell with that colour hides the character.
        if (cell.attr & 0x80) fill_cell(frame, col * cell_w, row * cell_h, cell_w, cell_h, screen.colours[(cell.attr >> 4) & 7]);
      }
  }
  if (cursor_on && screen.cursor_visible && screen.cursor_row >= 0 && screen.cursor_row < screen.rows &&
      screen.cursor_col >= 0 && screen.cursor_col < screen.cols) {
    // The BIOS's usual cursor: two scan lines near the foot of the cell.
    const ScreenCell& cell = screen.at(screen.cursor_row, screen.cursor_col);
    const int lines = cell_h >= 8 ? 2 : 1;
    fill_cell(frame, screen.cursor_col * cell_w, screen.cursor_row * cell_h + cell_h - 1 - lines, cell_w, lines,
              screen.colours[cell.attr & 0x0F]);
  }
  int row = 0, col = 0;
  if (pointer && pointer_cell(*pointer, screen.rows, screen.cols, row, col)) {
    const uint8_t attr = screen.at(row, col).attr;
    const uint8_t shown = pointer_attribute(attr);
    const Rgb fg = screen.colours[attr & 0x0F];
    const Rgb new_fg = screen.colours[shown & 0x0F], new_bg = screen.colours[shown >> 4];
    for (int y = row * cell_h; y < (row + 1) * cell_h && y < frame.height; ++y)
      for (int x = col * cell_w; x < (col + 1) * cell_w && x < frame.width; ++x) {
        Rgb& p = frame.pixels[static_cast<size_t>(y * frame.width + x)];
        // A pixel in the old foreground colour takes the new foreground and the rest take the new
        // background. This has to follow the blink and cursor steps, so that what they drew in
        // this cell is recoloured too.
        p = p == fg ? new_fg : new_bg;
      }
  }
}

}  // namespace host
