// Character cells drawn from a scalable (TrueType) face: the face is scaled
// so that its advance fills the cell width and its ascender-to-descender
// line height fills the cell height, so letters sit as the designer set them
// and line-drawing characters reach the cell edges.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tools/font_files/glyph.h"

namespace fonts {

class TrueTypeCells {
 public:
  // Nothing, with `error` set, when the face cannot be opened or is not fixed-width.
  static std::unique_ptr<TrueTypeCells> open(const std::filesystem::path& face, int width, int height,
                                             std::string& error);
  ~TrueTypeCells();
  TrueTypeCells(const TrueTypeCells&) = delete;
  TrueTypeCells& operator=(const TrueTypeCells&) = delete;

  // The character in one cell, or nothing when the face has no shape for it.
  std::optional<Glyph> render(char32_t ch) const;

 private:
  struct Face;
  explicit TrueTypeCells(std::unique_ptr<Face> face);
  std::unique_ptr<Face> face_;
};

}  // namespace fonts
