/*
 * Converts between code page 437 and Unicode through one table of 256 entries, put together at
 * compile time from the low glyphs, plain ASCII, the house glyph at 7Fh and the high half. One
 * direction is an index into the table, the other a search through it.
 */
#include "host/base/cp437.h"

#include <array>

namespace host {
namespace {

// Rows of sixteen; 20h-7Eh are ASCII and filled in below.
constexpr std::array<char32_t, 32> kLow = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// Starts at 80h, so the third entry, é, is code 82h.
constexpr std::array<char32_t, 128> kHigh = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};

constexpr std::array<char32_t, 256> make_table() {
  std::array<char32_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    if (i < 0x20) {
      table[i] = kLow[i];
    } else if (i < 0x7F) {
      table[i] = static_cast<char32_t>(i);
    } else if (i == 0x7F) {
      table[i] = U'⌂';
    } else {
      table[i] = kHigh[i - 0x80];
    }
  }
  return table;
}

constexpr std::array<char32_t, 256> kTable = make_table();

}  // namespace

char32_t cp437_to_unicode(uint8_t code) { return kTable[code]; }

std::optional<uint8_t> cp437_from_unicode(char32_t ch) {
  // ASCII is answered before the search, which makes a typed space 20h and not one of the blanks.
  if (ch >= 0x20 && ch < 0x7F) return static_cast<uint8_t>(ch);
  // A no-break space has to be caught here, because the search cannot find it in the table.
  if (ch == U'\u00A0') return uint8_t{0xFF};  // the table shows FFh as a space
  // 00h and FFh stand for blanks, so they are never the answer of the search.
  for (int i = 0x01; i < 0xFF; ++i) {
    if (kTable[i] == ch && (i < 0x20 || i >= 0x7F)) return static_cast<uint8_t>(i);
  }
  // Characters outside the code page end here, and so do control characters such as U+000D: the
  // table holds glyphs at those codes.
  return std::nullopt;
}

}  // namespace host
