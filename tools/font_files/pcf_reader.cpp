/*
 * Turns the tables of a PCF file into 256 cells of one common size. The table of contents gives
 * each table's place, and metrics, bitmaps, encodings and font extent are then read separately,
 * each through its own TableReader. Only when all four have been read without failure does
 * read_pcf join them: a code leads through the encodings to a glyph index, and that index picks
 * both the ink box and the bitmap offset. The helpers report failure by an empty result or a false
 * flag, and read_pcf turns that into the message for the caller.
 */
#include "tools/font_files/pcf_reader.h"

#include <algorithm>
#include <vector>

namespace fonts {
namespace {

// Table types in the file's table of contents.
constexpr uint32_t kAccelerators = 1u << 1;
constexpr uint32_t kMetrics = 1u << 2;
constexpr uint32_t kBitmaps = 1u << 3;
constexpr uint32_t kEncodings = 1u << 5;
constexpr uint32_t kBdfAccelerators = 1u << 8;

// Bits of a table's format word.
constexpr uint32_t kCompressedMetrics = 0x100;
constexpr uint32_t kMostSignificantByteFirst = 1u << 2;
constexpr uint32_t kMostSignificantBitFirst = 1u << 3;

// `offset` counts from the start of the file. Entries that leave read_contents have an offset
// inside the file and a size that ends no later than the file does.
struct TableEntry {
  uint32_t type = 0, format = 0, size = 0, offset = 0;
};

// The ink box measured from the glyph's origin on the baseline. With left 1, right 7, ascent 9 and
// descent 2 the stored bitmap is 6 pixels wide and 11 high; `width` is the advance, not the ink.
struct Metric {
  int left = 0, right = 0, width = 0, ascent = 0, descent = 0;
};

// Reads the numbers of one table in the byte order its format names; any
// read past the end of the data marks the reader as failed.
class TableReader {
 public:
  // Consumes the format word, so the next read starts at the table's first own field.
  TableReader(std::span<const uint8_t> data, const TableEntry& entry) : data_(data), at_(entry.offset) {
    format_ = u32le();  // the format word itself is always least significant byte first
  }
  uint32_t format() const { return format_; }
  bool ok() const { return ok_; }
  size_t position() const { return at_; }
  void skip(size_t n) { need(n) ? void(at_ += n) : void(); }

  uint8_t u8() { return need(1) ? data_[at_++] : 0; }
  int16_t i16() {
    if (!need(2)) return 0;
    const auto v =
        static_cast<uint16_t>(msb() ? (data_[at_] << 8) | data_[at_ + 1] : data_[at_] | (data_[at_ + 1] << 8));
    at_ += 2;
    // Goes through 16 bits to keep the sign: 0xFFFE becomes -2. Callers that want the unsigned
    // number cast the result back.
    return static_cast<int16_t>(v);
  }
  uint32_t u32() {
    if (!need(4)) return 0;
    uint32_t v = 0;
    // The bytes 00 00 01 00 give 256 when the most significant byte comes first and 65536
    // otherwise.
    for (int k = 0; k < 4; ++k) {
      const uint32_t b = data_[at_ + static_cast<size_t>(k)];
      v |= msb() ? b << (8 * (3 - k)) : b << (8 * k);
    }
    at_ += 4;
    return v;
  }

 private:
  bool msb() const { return (format_ & kMostSignificantByteFirst) != 0; }
  uint32_t u32le() {
    if (!need(4)) return 0;
    const uint32_t v = data_[at_] | (data_[at_ + 1] << 8) | (data_[at_ + 2] << 16) |
                       (static_cast<uint32_t>(data_[at_ + 3]) << 24);
    at_ += 4;
    return v;
  }
  // A failure sticks: once ok_ is false every later read returns 0 without moving, so callers can
  // do a run of reads and test ok() once at the end.
  bool need(size_t n) {
    if (at_ + n > data_.size()) ok_ = false;
    return ok_;
  }

  std::span<const uint8_t> data_;
  size_t at_;
  uint32_t format_ = 0;
  bool ok_ = true;
};

std::optional<std::vector<TableEntry>> read_contents(std::span<const uint8_t> d, std::string& error) {
  if (d.size() < 8 || d[0] != 1 || d[1] != 'f' || d[2] != 'c' || d[3] != 'p') {
    error = "not a PCF font";
    return std::nullopt;
  }
  const auto le = [&](size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
  };
  const uint32_t count = le(4);
  // Eight bytes of header and 16 for each entry must be there, so 8 tables need 136 bytes. This is
  // what keeps the unchecked reads of `le` below inside the data.
  if (count > 64 || 8 + static_cast<size_t>(count) * 16 > d.size()) {
    error = "the PCF table of contents is damaged";
    return std::nullopt;
  }
  std::vector<TableEntry> tables;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = 8 + static_cast<size_t>(i) * 16;
    TableEntry e{le(at), le(at + 4), le(at + 8), le(at + 12)};
    // Must come before the size is clipped, or the subtraction there could wrap round.
    if (e.offset >= d.size()) {
      error = "a PCF table lies past the end of the file";
      return std::nullopt;
    }
    // Writers round the last table's size up; what is really there counts.
    e.size = static_cast<uint32_t>(std::min<uint64_t>(e.size, d.size() - e.offset));
    tables.push_back(e);
  }
  return tables;
}

// The first entry of a type wins. The pointer leads into `tables` and lasts only as long as that
// vector does.
const TableEntry* find_table(const std::vector<TableEntry>& tables, uint32_t type) {
  for (const TableEntry& t : tables)
    if (t.type == type) return &t;
  return nullptr;
}

std::vector<Metric> read_metrics(std::span<const uint8_t> d, const TableEntry& entry, bool& ok) {
  TableReader r(d, entry);
  std::vector<Metric> metrics;
  if (r.format() & kCompressedMetrics) {
    // Without the cast a count above 32767 would turn negative and no metric would be read.
    const int count = static_cast<uint16_t>(r.i16());
    for (int i = 0; i < count && r.ok(); ++i) {
      Metric m;
      // Compressed metrics are bytes with 0x80 added: 0x88 stands for 8 and 0x7F for -1.
      m.left = r.u8() - 0x80;
      m.right = r.u8() - 0x80;
      m.width = r.u8() - 0x80;
      m.ascent = r.u8() - 0x80;
      m.descent = r.u8() - 0x80;
      metrics.push_back(m);
    }
  } else {
    const uint32_t count = r.u32();
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
      Metric m;
      m.left = r.i16();
      m.right = r.i16();
      m.width = r.i16();
      m.ascent = r.i16();
      m.descent = r.i16();
      r.i16();  // attributes
      metrics.push_back(m);
    }
  }
  ok = r.ok();
  return metrics;
}

// `data_at` is a position in the whole file, while `offsets` count from `data_at`.
struct Bitmaps {
  std::vector<uint32_t> offsets;
  size_t data_at = 0, data_size = 0;
  uint32_t format = 0;
};

std::optional<Bitmaps> read_bitmaps(std::span<const uint8_t> d, const TableEntry& entry) {
  TableReader r(d, entry);
  Bitmaps b;
  b.format = r.format();
  const uint32_t count = r.u32();
  if (count > 65536) return std::nullopt;
  for (uint32_t i = 0; i < count && r.ok(); ++i) b.offsets.push_back(r.u32());
  // The table gives the data size for each of four row paddings, and the low two format bits say
  // which one applies. All four are read so that the position afterwards is the first bitmap byte.
  uint32_t sizes[4];
  for (uint32_t& s : sizes) s = r.u32();
  b.data_size = sizes[b.format & 3];
  b.data_at = r.position();
  if (!r.ok() || b.data_at + b.data_size > entry.offset + static_cast<size_t>(entry.size)) return std::nullopt;
  return b;
}

// Glyph index of each code 0-255; -1 where the font has none.
std::optional<std::array<int, 256>> read_encodings(std::span<const uint8_t> d, const TableEntry& entry) {
  TableReader r(d, entry);
  // The reads happen from left to right, in the order of the fields in the file.
  const int min2 = r.i16(), max2 = r.i16(), min1 = r.i16(), max1 = r.i16();
  r.i16();  // default character
  // These bounds also limit the index list to 256 rows of 256 entries.
  if (!r.ok() || min2 > max2 || min1 > max1 || max2 > 255 || max1 > 255 || min2 < 0 || min1 < 0) return std::nullopt;
  const int per_row = max2 - min2 + 1;
  std::vector<int> indices(static_cast<size_t>(per_row * (max1 - min1 + 1)));
  for (int& index : indices) {
    const uint16_t v = static_cast<uint16_t>(r.i16());
    index = v == 0xFFFF ? -1 : v;
  }
  if (!r.ok()) return std::nullopt;
  std::array<int, 256> by_code;
  by_code.fill(-1);
  if (min1 != 0) return by_code;  // no single-byte codes at all
  // Rows go by the high byte of a code and start at min1, so with min1 at 0 the single-byte codes
  // are the first row. If min2 is 32, code 65 is entry 33.
  for (int code = min2; code <= std::min(max2, 255); ++code) by_code[static_cast<size_t>(code)] = indices[static_cast<size_t>(code - min2)];
  return by_code;
}

// Ascent and descent of the font as a whole.
bool read_font_extent(std::span<const uint8_t> d, const TableEntry& entry, int& ascent, int& descent) {
  TableReader r(d, entry);
  r.skip(8);  // flags and padding
  // Unsigned in the file: each is checked before they are added, so that a
  // damaged value can neither turn negative nor overflow the sum.
  const uint32_t file_ascent = r.u32();
  const uint32_t file_descent = r.u32();
  // With an ascent of 200 the descent may be at most 56. The subtraction cannot wrap, because the
  // ascent has already passed its own test.
  if (!r.ok() || file_ascent > 256 || file_descent > 256 - file_ascent) return false;
  ascent = static_cast<int>(file_ascent);
  descent = static_cast<int>(file_descent);
  return true;
}

// x and y count from the top left of the ink box, not of the cell.
bool bit_of(std::span<const uint8_t> d, const Bitmaps& b, size_t glyph_at, size_t row_bytes, int x, int y) {
  const uint32_t format = b.format;
  const size_t unit = size_t{1} << ((format >> 4) & 3);
  size_t byte = glyph_at + static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x) / 8;
  // When byte and bit order differ, the bytes of each scan unit are stored reversed.
  const bool byte_msb = (format & kMostSignificantByteFirst) != 0;
  const bool bit_msb = (format & kMostSignificantBitFirst) != 0;
  if (byte_msb != bit_msb && unit > 1) {
    // Mirrors the byte within its scan unit, counted from the glyph's start: in a unit of 4, byte
    // 1 becomes byte 2.
    const size_t in_unit = (byte - glyph_at) % unit;
    byte = byte - in_unit + (unit - 1 - in_unit);
  }
  if (byte >= d.size()) return false;
  const int bit = bit_msb ? 7 - x % 8 : x % 8;
  return (d[byte] >> bit) & 1;
}

}  // namespace

std::optional<CodePageFont> read_pcf(std::span<const uint8_t> data, std::string& error) {
  const auto tables = read_contents(data, error);
  if (!tables) return std::nullopt;
  const TableEntry* metrics_entry = find_table(*tables, kMetrics);
  const TableEntry* bitmaps_entry = find_table(*tables, kBitmaps);
  const TableEntry* encodings_entry = find_table(*tables, kEncodings);
  const TableEntry* extent_entry = find_table(*tables, kBdfAccelerators);
  if (!extent_entry) extent_entry = find_table(*tables, kAccelerators);
  if (!metrics_entry || !bitmaps_entry || !encodings_entry || !extent_entry) {
    error = "the PCF font lacks its metrics, bitmaps, encodings or accelerators";
    return std::nullopt;
  }

  bool ok = false;
  const std::vector<Metric> metrics = read_metrics(data, *metrics_entry, ok);
  const auto bitmaps = read_bitmaps(data, *bitmaps_entry);
  const auto encodings = read_encodings(data, *encodings_entry);
  int ascent = 0, descent = 0;
  // The equal lengths matter later: a glyph index is tested against the metrics alone and then
  // used for the offsets too.
  if (!ok || !bitmaps || !encodings || !read_font_extent(data, *extent_entry, ascent, descent) ||
      bitmaps->offsets.size() != metrics.size()) {
    error = "a PCF table is damaged";
    return std::nullopt;
  }

  CodePageFont font;
  font.height = ascent + descent;
  // Glyphs that no code reaches are compared as well. An empty list leaves the width at 0, which
  // the next check refuses.
  for (const Metric& m : metrics) {
    if (font.width == 0) font.width = m.width;
    if (m.width != font.width) {
      error = "the PCF font is not fixed-width";
      return std::nullopt;
    }
  }
  if (font.width <= 0 || font.width > 64 || font.height <= 0) {
    error = "the PCF font has an impossible cell size";
    return std::nullopt;
  }

  const size_t pad = size_t{1} << (bitmaps->format & 3);
  for (int code = 0; code < 256; ++code) {
    const int index = (*encodings)[static_cast<size_t>(code)];
    // A code without a glyph is no error; its cell simply stays empty.
    if (index < 0 || static_cast<size_t>(index) >= metrics.size()) continue;
    const Metric& m = metrics[static_cast<size_t>(index)];
    const int ink_width = m.right - m.left;
    const int ink_height = m.ascent + m.descent;
    // Rows are padded to whole units of `pad` bytes: with a pad of 4, 9 pixels take 4 bytes and 33
    // take 8. The clamp keeps a negative width from becoming a huge size before the test below
    // rejects it.
    const size_t row_bytes = (static_cast<size_t>(std::max(ink_width, 0)) + 8 * pad - 1) / (8 * pad) * pad;
    const size_t glyph_at = bitmaps->data_at + bitmaps->offsets[static_cast<size_t>(index)];
    if (ink_width < 0 || ink_height < 0 ||
        bitmaps->offsets[static_cast<size_t>(index)] + row_bytes * static_cast<size_t>(ink_height) > bitmaps->data_size) {
      error = "a PCF glyph lies outside the bitmap data";
      return std::nullopt;
    }
    Glyph g(font.width, font.height);
    // Moves the ink box onto the common baseline: with a font ascent of 12 and a glyph ascent of
    // 9, the first ink row lands on cell row 3. Glyph::set drops pixels outside the cell, so
    // overhanging ink is cut off.
    for (int y = 0; y < ink_height; ++y)
      for (int x = 0; x < ink_width; ++x)
        if (bit_of(data, *bitmaps, glyph_at, row_bytes, x, y)) g.set(m.left + x, ascent - m.ascent + y);
    font.glyphs[static_cast<size_t>(code)] = std::move(g);
  }
  return font;
}

}  // namespace fonts
