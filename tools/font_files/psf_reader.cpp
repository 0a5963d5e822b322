/*
 * Reads both PSF versions through one Layout, so that only the header and the Unicode table need
 * to know which version they have. read_header must succeed first, since its size checks are what
 * lets decode_glyph index the data without testing. A Unicode table is turned round into a map
 * from character to glyph, which read_psf then asks for the character of each code.
 */
#include "tools/font_files/psf_reader.h"

#include <map>

#include "host/base/cp437.h"

namespace fonts {
namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint32_t kPsf2Magic = 0x864AB572;
constexpr uint8_t kPsf1Has512 = 0x01;
constexpr uint8_t kPsf1HasTable = 0x02;
constexpr uint32_t kPsf2HasTable = 0x01;

uint32_t le32(std::span<const uint8_t> d, size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

struct Layout {
  uint32_t count = 0, bytes_per_glyph = 0, width = 0, height = 0;
  size_t glyphs_at = 0;
  bool has_table = false;
  bool version2 = false;
};

std::optional<Layout> read_header(std::span<const uint8_t> d, std::string& error) {
  Layout l;
  if (d.size() >= 4 && d[0] == kPsf1Magic[0] && d[1] == kPsf1Magic[1]) {
    l.count = (d[2] & kPsf1Has512) ? 512 : 256;
    l.has_table = (d[2] & kPsf1HasTable) != 0;
    l.width = 8;
    // Version 1 glyphs are 8 pixels wide, one byte a row, so the height is also the glyph's size
    // in bytes.
    l.height = l.bytes_per_glyph = d[3];
    l.glyphs_at = 4;
  } else if (d.size() >= 32 && le32(d, 0) == kPsf2Magic) {
    l.version2 = true;
    l.glyphs_at = le32(d, 8);
    l.has_table = (le32(d, 12) & kPsf2HasTable) != 0;
    l.count = le32(d, 16);
    l.bytes_per_glyph = le32(d, 20);
    l.height = le32(d, 24);
    l.width = le32(d, 28);
  } else {
    error = "not a PSF font";
    return std::nullopt;
  }
  // Rows fill whole bytes: a 12 x 24 glyph needs 2 bytes a row and 48 in all. A larger
  // bytes_per_glyph is accepted, and decode_glyph passes over the surplus.
  const uint64_t row_bytes = (l.width + 7) / 8;
  if (l.width == 0 || l.height == 0 || l.width > 64 || l.height > 128 || l.count == 0 || l.count > 65536 ||
      l.bytes_per_glyph < row_bytes * l.height) {
    error = "the PSF header gives an impossible glyph size or count";
    return std::nullopt;
  }
  // Added in 64 bits, so that large header values cannot wrap round and slip under the file size.
  if (l.glyphs_at + static_cast<uint64_t>(l.count) * l.bytes_per_glyph > d.size()) {
    error = "the PSF font is cut short";
    return std::nullopt;
  }
  return l;
}

Glyph decode_glyph(std::span<const uint8_t> d, const Layout& l, uint32_t index) {
  Glyph g(static_cast<int>(l.width), static_cast<int>(l.height));
  const size_t row_bytes = (l.width + 7) / 8;
  const size_t base = l.glyphs_at + static_cast<size_t>(index) * l.bytes_per_glyph;
  for (uint32_t y = 0; y < l.height; ++y)
    for (uint32_t x = 0; x < l.width; ++x)
      g.set(static_cast<int>(x), static_cast<int>(y), (d[base + y * row_bytes + x / 8] >> (7 - x % 8)) & 1);
  return g;
}

// Decodes one UTF-8 character at `at`; 0 bytes used when it is not valid.
char32_t next_utf8(std::span<const uint8_t> d, size_t end, size_t& at) {
  const uint8_t c = d[at];
  const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // Steps over a single byte, so the loop in read_table still moves forward on bad input.
  if (len == 0 || at + static_cast<size_t>(len) > end) {
    ++at;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  // Each following byte adds six bits: C3 A9 gives 3 * 64 + 41 = 233, U+00E9.
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (d[at + static_cast<size_t>(k)] & 0x3F);
  at += static_cast<size_t>(len);
  return cp;
}

// Unicode character -> glyph index, from the table after the glyphs. Only
// single characters count; sequences (after a separator) are skipped.
std::map<char32_t, uint32_t> read_table(std::span<const uint8_t> d, const Layout& l) {
  std::map<char32_t, uint32_t> table;
  size_t at = l.glyphs_at + static_cast<size_t>(l.count) * l.bytes_per_glyph;
  for (uint32_t index = 0; index < l.count && at < d.size(); ++index) {
    bool in_sequence = false;
    if (l.version2) {
      while (at < d.size() && d[at] != 0xFF) {
        if (d[at] == 0xFE) {
          in_sequence = true;
          ++at;
          continue;
        }
        const char32_t cp = next_utf8(d, d.size(), at);
        // emplace keeps an existing entry, so when several glyphs claim a character the lowest
        // index wins.
        if (!in_sequence) table.emplace(cp, index);
      }
      // Passes the 0xFF that ends this glyph's list, so the next glyph starts on its own entries.
      ++at;
    } else {
      // Version 2 lists are UTF-8 with single-byte marks; here everything is a 16-bit unit, low
      // byte first, with 0xFFFF ending a glyph's list and 0xFFFE starting a sequence.
      while (at + 1 < d.size()) {
        const uint16_t u = static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) {
          in_sequence = true;
          continue;
        }
        if (!in_sequence) table.emplace(u, index);
      }
    }
  }
  return table;
}

}  // namespace

std::optional<CodePageFont> read_psf(std::span<const uint8_t> data, std::string& error) {
  const auto layout = read_header(data, error);
  if (!layout) return std::nullopt;
  CodePageFont font;
  font.width = static_cast<int>(layout->width);
  font.height = static_cast<int>(layout->height);
  if (!layout->has_table) {
    // A font with fewer than 256 glyphs leaves the remaining codes empty.
    for (uint32_t code = 0; code < 256 && code < layout->count; ++code) font.glyphs[code] = decode_glyph(data, *layout, code);
    return font;
  }
  const auto table = read_table(data, *layout);
  for (int code = 0; code < 256; ++code) {
    // A character missing from the table leaves its code empty rather than failing the font.
    // Indices found are below the glyph count, as read_table assigns no others.
    const auto found = table.find(host::cp437_to_unicode(static_cast<uint8_t>(code)));
    if (found != table.end()) font.glyphs[static_cast<size_t>(code)] = decode_glyph(data, *layout, found->second);
  }
  return font;
}

}  // namespace fonts
