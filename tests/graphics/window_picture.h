// One picture drawn with every primitive of the 256-colour modes, the same
// whatever the card: a frame outline and a filled box, lines of every kind
// across bank boundaries, text from the glyph files the data folder gets,
// and XOR, OR, AND and NOT operations that read back what lies under them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/boxes.h"
#include "graphics/font_files.h"
#include "graphics/graphics_text.h"
#include "graphics/lines.h"
#include "pc/dos_calls.h"
#include "tests/graphics/graphics_fixture.h"

namespace graphics_test {

// The glyph files as the build makes them for the data folder, copied to
// drive C:; false when this build made none.
inline bool put_font_files(const std::filesystem::path& drive_c) {
  for (const graphics::FileFont* font : {&graphics::kFont15, &graphics::kFont24}) {
    const std::filesystem::path from = std::filesystem::path(PADCONF_FONT_DIR) / font->file;
    std::error_code error;
    std::filesystem::copy_file(from, drive_c / font->file, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return false;
  }
  return true;
}

inline int open_font(pc::Machine& m, const graphics::FileFont& font) {
  const pc::DosResult opened = pc::dos_open(m, font.file, pc::kOpenRead);
  EXPECT_TRUE(opened.ok()) << font.file << ": " << opened.error;
  return static_cast<int>(opened.value);
}

// Draws the picture over the whole screen of the mode in force.
inline void draw_picture(const graphics::Context& c, int font15, int font24) {
  const int w = c.s.video.width, h = c.s.video.height;
  BOX_256(c, 0, 0, h - 1, w - 1, 15);                 // the frame's outline
  BOX_256(c, 4, 4, h - 5, w - 5, 15, 3);              // and its filled inner area
  BOX_256(c, 40, 30, h / 2, w / 2, 12, 7, 0);         // XOR over the fill, corners written twice
  BOX_256(c, h / 3, w / 3, h - 40, w - 30, 9, 0x30, 1, 1);  // OR
  BOX_256(c, h / 4, w / 5, h / 4 + 90, w / 5 + 300, 14, 0xF5, 2, 1);  // AND
  for (int i = 0; i < 24; ++i) {
    // General lines of every slope from one centre, crossing many banks.
    const int y2 = (i * 97) % h, x2 = (i * 211) % w;
    LINE_256(c, h / 2, w / 2, y2, x2, 1 + i, i % 2 == 0 ? 3 : 0);
  }
  for (int y = 6; y < h; y += 37) LINE_256(c, y, 8, y, w - 9, 0x2A, 0);  // rows, XOR
  for (int x = 6; x < w; x += 53) LINE_256(c, 8, x, h - 9, x, 0x55, 9);  // columns, NOT
  const std::string text = "Touch the centre of the cross 0123456789 !@#";
  for (int row = 0; row < 6; ++row) {
    const int y = 20 + row * (h - 60) / 6;
    ASC15(c, font15, false, y, 10 + row * 3, row % 3, 0x0F, 0x01, row % 4, text);
    ASC24(c, font24, false, y + 18, 16 + row * 5, 1, 0x0E, 0x04, row % 3 == 0 ? 0 : 3, text.substr(0, 30));
  }
}

}  // namespace graphics_test
