// The 43 video modes the calibration offers. Row k (from 1) also names the
// driver's calibration record k.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/mode_geometry.h"

namespace panel {

// A text of at most three characters held in place: the table's columns
// take no pointers, which keeps the table small in a DOS data segment.
class ShortText {
 public:
  template <std::size_t N>
  constexpr ShortText(const char (&text)[N]) {  // NOLINT: the table is written with literals
    static_assert(N <= 4, "at most three characters");
    for (std::size_t i = 0; i + 1 < N; ++i) text_[i] = text[i];
    size_ = static_cast<uint8_t>(N - 1);
  }
  constexpr operator std::string_view() const { return std::string_view(text_, size_); }  // NOLINT
  friend constexpr bool operator==(const ShortText& a, std::string_view b) { return std::string_view(a) == b; }

 private:
  char text_[3] = {};
  uint8_t size_ = 0;
};

struct VideoMode {
  ShortText kind;          // "VGA": standard BIOS mode, "VBE": VESA BIOS Extension mode
  ShortText mode;          // mode number in hexadecimal
  char text_or_graphics;   // 'T' or 'G'
  int16_t width, height;   // pixels
  ShortText colours;       // "2" ... "256", "32K", "64K", "16M"
  int16_t columns, rows;   // text grid
};

inline constexpr std::size_t kVideoModeRows = 43;

inline constexpr std::array<VideoMode, kVideoModeRows> A_VIDEO{{
    {"VGA", "00", 'T', 360, 400, "16", 40, 25},     {"VGA", "01", 'T', 360, 400, "16", 40, 25},
    {"VGA", "02", 'T', 720, 400, "16", 80, 25},     {"VGA", "03", 'T', 720, 400, "16", 80, 25},
    {"VGA", "04", 'G', 320, 200, "4", 40, 25},      {"VGA", "05", 'G', 320, 200, "4", 40, 25},
    {"VGA", "06", 'G', 640, 200, "2", 80, 25},      {"VGA", "07", 'T', 720, 400, "2", 80, 25},
    {"VGA", "0D", 'G', 320, 200, "16", 40, 25},     {"VGA", "0E", 'G', 640, 200, "16", 80, 25},
    {"VGA", "0F", 'G', 640, 350, "2", 80, 25},      {"VGA", "10", 'G', 640, 350, "16", 80, 25},
    {"VGA", "11", 'G', 640, 480, "2", 80, 30},      {"VGA", "12", 'G', 640, 480, "16", 80, 30},
    {"VGA", "13", 'G', 320, 200, "256", 40, 25},    {"VBE", "100", 'G', 640, 400, "256", 80, 30},
    {"VBE", "101", 'G', 640, 480, "256", 80, 30},   {"VBE", "102", 'G', 800, 600, "16", 100, 37},
    {"VBE", "103", 'G', 800, 600, "256", 100, 37},  {"VBE", "104", 'G', 1024, 768, "16", 128, 48},
    {"VBE", "105", 'G', 1024, 768, "256", 128, 48}, {"VBE", "106", 'G', 1280, 1024, "16", 160, 64},
    {"VBE", "107", 'G', 1280, 1024, "256", 160, 64}, {"VBE", "108", 'T', 720, 480, "16", 80, 60},
    {"VBE", "109", 'T', 1056, 350, "16", 132, 25},  {"VBE", "10A", 'T', 1056, 350, "16", 132, 43},
    {"VBE", "10B", 'T', 1056, 400, "16", 132, 50},  {"VBE", "10C", 'T', 1056, 480, "16", 132, 60},
    {"VBE", "10D", 'G', 320, 200, "32K", 40, 25},   {"VBE", "10E", 'G', 320, 200, "64K", 40, 25},
    {"VBE", "10F", 'G', 320, 200, "16M", 40, 25},   {"VBE", "110", 'G', 640, 480, "32K", 80, 30},
    {"VBE", "111", 'G', 640, 480, "64K", 80, 30},   {"VBE", "112", 'G', 640, 480, "16M", 80, 30},
    {"VBE", "113", 'G', 800, 600, "32K", 100, 37},  {"VBE", "114", 'G', 800, 600, "64K", 100, 37},
    {"VBE", "115", 'G', 800, 600, "16M", 100, 37},  {"VBE", "116", 'G', 1024, 768, "32K", 128, 48},
    {"VBE", "117", 'G', 1024, 768, "64K", 128, 48}, {"VBE", "118", 'G', 1024, 768, "16M", 128, 48},
    {"VBE", "119", 'G', 1280, 1024, "32K", 160, 64}, {"VBE", "11A", 'G', 1280, 1024, "64K", 160, 64},
    {"VBE", "11B", 'G', 1280, 1024, "16M", 160, 64},
}};

// The mode number a row names, from its hexadecimal text.
constexpr uint16_t video_mode_number(const VideoMode& v) {
  uint16_t n = 0;
  for (char c : std::string_view(v.mode))
    n = static_cast<uint16_t>(n * 16 + (c <= '9' ? c - '0' : c - 'A' + 10));
  return n;
}

// Each row offers the mode the graphics routines set: a standard mode for
// "VGA", a VESA one for "VBE", with the same pixel size and text grid.
constexpr bool video_rows_match_mode_geometry() {
  for (const VideoMode& v : A_VIDEO) {
    const uint16_t mode = video_mode_number(v);
    if ((v.kind == "VGA") != (mode <= 0x13)) return false;
    const graphics::ModeGeometry& g = graphics::mode_geometry(mode);
    if (graphics::mode_geometry_index(mode) == graphics::kUnsupportedEntry) return false;
    if (g.width != v.width || g.height != v.height || g.columns != v.columns || g.rows != v.rows) return false;
  }
  return true;
}
static_assert(video_rows_match_mode_geometry(), "A_VIDEO and graphics::kModeGeometry disagree on a mode");

}  // namespace panel
