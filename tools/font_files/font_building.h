// The glyphs of each font file made from the source faces.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/font_files/font_file_layout.h"
#include "tools/font_files/glyph.h"

namespace fonts {

// A bitmap face (PSF or PCF, plain or gzip-compressed) in code page 437 order.
std::optional<CodePageFont> read_bitmap_face(const std::filesystem::path& file, std::string& error);

// The glyphs of a bitmap file format from a bitmap face of its size, or of
// its width and one row taller (the emptiest edge row is given up).
std::optional<CodePageFont> fit_bitmap_face(const FontFileFormat& format, const CodePageFont& face,
                                            std::string& error);

// The glyphs of a format drawn from a scalable face; a character the face
// lacks is taken from `half_size` (a face of half the width and height)
// doubled with its steps smoothed.
std::optional<CodePageFont> draw_scalable_face(const FontFileFormat& format, const std::filesystem::path& face,
                                               const CodePageFont& half_size, std::string& error);

}  // namespace fonts
