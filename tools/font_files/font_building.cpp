/*
 * Turns source faces into the glyph sets that font files are packed from. read_bitmap_face picks a
 * reader by the file's first bytes, and fit_bitmap_face brings such a face to a format's size.
 * draw_scalable_face renders a larger format and needs a finished face of half the size to fill
 * gaps. Each returns nothing and sets error on failure.
 */
#include "tools/font_files/font_building.h"

#include "host/base/cp437.h"
#include "tools/font_files/glyph_fitting.h"
#include "tools/font_files/pcf_reader.h"
#include "tools/font_files/psf_reader.h"
#include "tools/font_files/source_file.h"
#include "tools/font_files/truetype_cells.h"

namespace fonts {
namespace {

std::string size_text(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

std::optional<CodePageFont> read_bitmap_face(const std::filesystem::path& file, std::string& error) {
  const auto data = read_source_file(file, error);
  if (!data) return std::nullopt;
  std::optional<CodePageFont> font;
  // The length is tested first so that a shorter file is not indexed past its end. Whatever lacks
  // the PCF signature goes to the PSF reader, whose error then covers unknown formats too.
  if (data->size() >= 4 && (*data)[0] == 1 && (*data)[1] == 'f' && (*data)[2] == 'c' && (*data)[3] == 'p')
    font = read_pcf(*data, error);
  else
    font = read_psf(*data, error);
  if (!font) error = file.string() + ": " + error;
  return font;
}

std::optional<CodePageFont> fit_bitmap_face(const FontFileFormat& format, const CodePageFont& face,
                                            std::string& error) {
  const bool same = face.width == format.width && face.height == format.height;
  // For example, an 8x16 face for the 8x15 format.
  const bool one_taller = face.width == format.width && face.height == format.height + 1;
  if (!same && !one_taller) {
    error = "a " + size_text(face.width, face.height) + " face cannot make " + std::string(format.name) + " (" +
            size_text(format.width, format.height) + ")";
    return std::nullopt;
  }
  CodePageFont out;
  out.width = format.width;
  out.height = format.height;
  // Chosen once for the whole face: dropping a different row from each glyph would shift
  // characters against each other.
  const int dropped = one_taller ? emptiest_edge_row(face) : -1;
  for (size_t code = 0; code < 256; ++code) {
    const auto& g = face.glyphs[code];
    // A code without a glyph stays empty in the result and is no error here.
    if (!g) continue;
    out.glyphs[code] = one_taller ? without_row(*g, dropped) : *g;
  }
  return out;
}

std::optional<CodePageFont> draw_scalable_face(const FontFileFormat& format, const std::filesystem::path& face,
                                               const CodePageFont& half_size, std::string& error) {
  if (half_size.width * 2 != format.width || half_size.height * 2 != format.height) {
    error = "the stand-in face for " + std::string(format.name) + " must be " +
            size_text(format.width / 2, format.height / 2) + ", not " + size_text(half_size.width, half_size.height);
    return std::nullopt;
  }
  auto cells = TrueTypeCells::open(face, format.width, format.height, error);
  if (!cells) return std::nullopt;
  CodePageFont out;
  out.width = format.width;
  out.height = format.height;
  for (int code = format.first_code; code < 256; ++code) {
    auto g = cells->render(host::cp437_to_unicode(static_cast<uint8_t>(code)));
    // A character missing from both faces leaves its code empty, so the result may have gaps.
    if (!g && half_size.glyphs[static_cast<size_t>(code)]) g = doubled_smoothly(*half_size.glyphs[static_cast<size_t>(code)]);
    out.glyphs[static_cast<size_t>(code)] = std::move(g);
  }
  return out;
}

}  // namespace fonts
