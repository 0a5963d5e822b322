/*
 * Scales a fixed-width face to one pixel cell and then draws single characters in it as one-bit
 * glyphs. open sets separate horizontal and vertical sizes and the baseline row once; render
 * relies on both for each character. Although render is const, each call loads into the one glyph
 * slot of the shared FT_Face and overwrites the previous bitmap, so the pixels are copied into a
 * Glyph before it returns.
 */
#include "tools/font_files/truetype_cells.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace fonts {

struct TrueTypeCells::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int width = 0, height = 0;
  int baseline = 0;  // pixel row of the baseline from the top of the cell
  // The face goes before the library that owns it. The null checks allow for an open that failed
  // halfway.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

TrueTypeCells::TrueTypeCells(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here, where Face is complete, because unique_ptr needs the full type to delete it.
TrueTypeCells::~TrueTypeCells() = default;

std::unique_ptr<TrueTypeCells> TrueTypeCells::open(const std::filesystem::path& file, int width, int height,
                                                   std::string& error) {
  auto f = std::make_unique<Face>();
  f->width = width;
  f->height = height;
  if (FT_Init_FreeType(&f->library) != 0) {
    error = "cannot start FreeType";
    return nullptr;
  }
  if (FT_New_Face(f->library, file.c_str(), 0, &f->face) != 0) {
    error = "cannot open the face " + file.string();
    return nullptr;
  }
  FT_Face face = f->face;
  if (!FT_IS_SCALABLE(face) || !FT_IS_FIXED_WIDTH(face)) {
    error = file.string() + " is not a scalable fixed-width face";
    return nullptr;
  }
  // Held as doubles so that the ratios below are not cut to whole numbers.
  const double em = face->units_per_EM;
  const double advance = face->max_advance_width;
  const double line = face->ascender - face->descender;
  if (advance <= 0 || line <= 0) {
    error = file.string() + " gives no advance or line height";
    return nullptr;
  }
  // Sizes in 26.6 points at 72 dots an inch, that is in 1/64 pixel.
  const auto char_width = static_cast<FT_F26Dot6>(std::lround(width * 64.0 * em / advance));
  // The em is sized so that the line height, not the em, fills the cell: with 2048 units per em
  // and a line of 2400, 16 pixels give 16 * 64 * 2048 / 2400, rounded to 874.
  const auto char_height = static_cast<FT_F26Dot6>(std::lround(height * 64.0 * em / line));
  if (FT_Set_Char_Size(face, char_width, char_height, 72, 72) != 0) {
    error = "cannot scale " + file.string() + " to " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  // An ascender of 1900 in a line of 2400 puts the baseline of a 16-row cell at 12.67, rounded to
  // row 13.
  f->baseline = static_cast<int>(std::lround(height * face->ascender / line));
  return std::unique_ptr<TrueTypeCells>(new TrueTypeCells(std::move(f)));
}

std::optional<Glyph> TrueTypeCells::render(char32_t ch) const {
  FT_Face face = face_->face;
  const FT_UInt index = FT_Get_Char_Index(face, ch);
  // Index 0 is the face's missing-character glyph, which must not pass for a real shape.
  if (index == 0) return std::nullopt;
  // Hinted for a one-bit target: stems come out whole pixels wide rather
  // than as grey edges cut at a threshold.
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return std::nullopt;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return std::nullopt;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  Glyph g(face_->width, face_->height);
  const int left = face->glyph->bitmap_left;
  // bitmap_top counts upward from the baseline while cell rows count downward: baseline 13 and top
  // 10 start the bitmap at row 3.
  const int top = face_->baseline - face->glyph->bitmap_top;
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    // Rows are stepped by pitch, since FreeType may pad them beyond the bytes that the width
    // needs.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x)
      if ((row[x / 8] >> (7 - x % 8)) & 1) g.set(left + static_cast<int>(x), top + static_cast<int>(y));
  }
  return g;
}

}  // namespace fonts
