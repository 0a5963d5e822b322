/*
 * Loads a PSF font of either version into one byte vector per glyph, plus the characters each
 * glyph shows when the file has a table. load_psf reads the whole file, picks the version by its
 * magic bytes, then cuts out the glyphs and after them the table. That order is needed because the
 * table readers take their number of entries from font.glyphs. Data that ends inside either part
 * fails the whole load, and no partial font is returned.
 */
#include "tools/rom_fonts/psf_font.h"

#include <zlib.h>

namespace rom_fonts {
namespace {

constexpr uint8_t kPsf1Magic0 = 0x36, kPsf1Magic1 = 0x04;
constexpr uint8_t kPsf1Mode512 = 0x01, kPsf1ModeTable = 0x02, kPsf1ModeSeq = 0x04;
constexpr uint16_t kPsf1Separator = 0xFFFF, kPsf1StartSeq = 0xFFFE;
constexpr uint32_t kPsf2Magic = 0x864AB572;
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr uint8_t kPsf2Separator = 0xFF, kPsf2StartSeq = 0xFE;
// Far beyond any console font: larger ones are taken for damaged headers.
constexpr uint32_t kMaxPsf2Width = 64, kMaxPsf2Height = 128;

// gzread takes plain files as they are, so one reader serves both.
std::optional<std::vector<uint8_t>> read_all(const std::filesystem::path& file) {
  gzFile in = gzopen(file.c_str(), "rb");
  if (!in) return std::nullopt;
  std::vector<uint8_t> data;
  uint8_t chunk[16384];
  int n = 0;
  while ((n = gzread(in, chunk, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + n);
  // gzread returns 0 at the end and a negative number on an error, so the last n tells them apart;
  // bytes read before an error are dropped.
  const bool failed = n < 0;
  gzclose(in);
  if (failed) return std::nullopt;
  return data;
}

// Low byte first. The top byte is widened to unsigned before its shift, which could otherwise
// reach the sign bit of an int.
uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
  return static_cast<uint32_t>(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24);
}

bool take_glyphs(PsfFont& font, const std::vector<uint8_t>& d, size_t at, size_t count, size_t bytes) {
  // Checked before anything is allocated or copied: 256 glyphs of 16 bytes from offset 4 need a
  // file of at least 4100 bytes.
  if (d.size() < at + count * bytes) return false;
  font.glyphs.resize(count);
  for (size_t i = 0; i < count; ++i) font.glyphs[i].assign(d.begin() + static_cast<long>(at + i * bytes), d.begin() + static_cast<long>(at + (i + 1) * bytes));
  return true;
}

// Version 1 table: per glyph, UCS-2 words up to FFFFh; FFFEh starts a
// sequence of combining characters, which a ROM font cannot use.
bool take_table1(PsfFont& font, const std::vector<uint8_t>& d, size_t at) {
  // One list per glyph, even if it stays empty, keeps the indices of `unicode` and `glyphs` in
  // step and makes has_unicode_table true.
  font.unicode.assign(font.glyphs.size(), {});
  for (auto& chars : font.unicode) {
    bool in_sequence = false;
    for (;;) {
      // Every list must be closed by its separator, the last one included, so running out of data
      // is a failure.
      if (at + 2 > d.size()) return false;
      const uint16_t v = static_cast<uint16_t>(d[at] | d[at + 1] << 8);
      at += 2;
      if (v == kPsf1Separator) break;
      // Once a sequence starts, the rest of this glyph's entry is ignored; single characters
      // listed before it are kept.
      if (v == kPsf1StartSeq) in_sequence = true;
      else if (!in_sequence) chars.push_back(v);
    }
  }
  return true;
}

// Version 2 table: per glyph, UTF-8 characters up to FFh; FEh starts a sequence.
bool take_table2(PsfFont& font, const std::vector<uint8_t>& d, size_t at) {
  font.unicode.assign(font.glyphs.size(), {});
  for (auto& chars : font.unicode) {
    bool in_sequence = false;
    for (;;) {
      if (at >= d.size()) return false;
      const uint8_t b = d[at];
      if (b == kPsf2Separator) {
        ++at;
        break;
      }
      if (b == kPsf2StartSeq) {
        in_sequence = true;
        ++at;
        continue;
      }
      const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      if (at + static_cast<size_t>(length) > d.size()) return false;
      // The lead byte gives its low bits and each further byte adds six: E2h 94h 80h goes from 2h
      // to 94h to 2500h.
      char32_t ch = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
      for (int i = 1; i < length; ++i) ch = (ch << 6) | (d[at + static_cast<size_t>(i)] & 0x3F);
      at += static_cast<size_t>(length);
      if (!in_sequence) chars.push_back(ch);
    }
  }
  return true;
}

}  // namespace

std::optional<int> PsfFont::glyph_for(char32_t ch) const {
  // Lists are searched in glyph order, so the lowest index wins when several glyphs show the
  // character. Without a table there is nothing to search and the result is empty.
  for (size_t i = 0; i < unicode.size(); ++i)
    for (char32_t c : unicode[i])
      if (c == ch) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<PsfFont> load_psf(const std::filesystem::path& file, std::string& error) {
  const auto data = read_all(file);
  if (!data) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  const std::vector<uint8_t>& d = *data;
  PsfFont font;
  if (d.size() >= 4 && d[0] == kPsf1Magic0 && d[1] == kPsf1Magic1) {
    const uint8_t mode = d[2];
    const size_t count = (mode & kPsf1Mode512) ? 512 : 256;
    font.width = 8;
    font.height = d[3];
    font.bytes_per_row = 1;
    // take_table1 runs after take_glyphs has succeeded, and starts right behind the glyphs: at 4 +
    // 512 * 16 = 8196 for 512 glyphs of 16 rows. Either mode flag is enough to make a table
    // required.
    if (!take_glyphs(font, d, 4, count, static_cast<size_t>(font.height)) ||
        ((mode & (kPsf1ModeTable | kPsf1ModeSeq)) && !take_table1(font, d, 4 + count * static_cast<size_t>(font.height)))) {
      error = file.string() + " is cut short";
      return std::nullopt;
    }
    return font;
  }
  // The 32 bytes cover the eight header fields read below, so those reads stay in range.
  if (d.size() >= 32 && le32(d, 0) == kPsf2Magic) {
    const uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16), bytes = le32(d, 20);
    // The glyph size must match exactly: 9 by 16 pixels means (9 + 7) / 8 * 16 = 32 bytes, and a
    // padded glyph is refused.
    const uint32_t height = le32(d, 24), width = le32(d, 28);
    // Sizes checked before any arithmetic on them: a damaged header must
    // not overflow the glyph size it is compared with.
    if (width == 0 || width > kMaxPsf2Width || height == 0 || height > kMaxPsf2Height ||
        bytes != (width + 7) / 8 * height || count == 0 || count > 65536) {
      error = file.string() + " has an inconsistent header";
      return std::nullopt;
    }
    font.height = static_cast<int>(height);
    font.width = static_cast<int>(width);
    font.bytes_per_row = static_cast<int>((width + 7) / 8);
    // Glyphs start at the offset the file itself gives, which need not be 32.
    if (!take_glyphs(font, d, header, count, bytes) ||
        ((flags & kPsf2HasTable) && !take_table2(font, d, header + static_cast<size_t>(count) * bytes))) {
      error = file.string() + " is cut short";
      return std::nullopt;
    }
    return font;
  }
  error = file.string() + " is not a PC Screen Font";
  return std::nullopt;
}

}  // namespace rom_fonts
