/*
 * Turns the text of a key script into a flat run of 16-bit words, which the timer code later walks
 * step by step. Each line goes through ScriptCompiler::line, which drops blank lines and comments
 * and hands the rest to command; that picks a branch by the first word, checks the arguments with
 * the small parsers above it and appends words through put. The words land in the caller's span,
 * while their count and the first error are kept in result_. After an error no further line is
 * compiled, and the words stored so far are not a usable script.
 */
#include "dos/key_feed_script.h"

#include "pc/key_names.h"

namespace dos::key_feed {

namespace {

// The carriage return is dropped at the end only, so a line from a CRLF file compiles like one
// from an LF file. The result is a view into the caller's text, not a copy.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Plain decimal digits only: a sign, a point or an empty word gives nullopt. Tighter upper limits
// are left to the callers.
std::optional<uint32_t> number(std::string_view s) {
  if (s.empty() || s.size() > 7) return std::nullopt;  // up to 9999999 ms: no overflow below
  uint32_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  return n;
}

// "0", "1", "0.25", "1.000": a fraction of the glass as numerator and a
// power of ten, up to six decimals.
bool fraction(std::string_view s, uint32_t& numerator, uint32_t& denominator) {
  // The point only scales the denominator: "0.25" ends as 25 over 100. ".5" and "1." pass, while
  // "." fails for want of a digit.
  numerator = 0;
  denominator = 1;
  bool point = false, digits = false;
  for (char c : s) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    // Stops before a seventh decimal and before the whole part can grow, so the numerator stays
    // far inside 32 bits. A value such as "10" gets through here and is refused by the comparison
    // at the end.
    if (c < '0' || c > '9' || (point && denominator == 1000000) || (!point && numerator > 1)) return false;
    numerator = numerator * 10 + static_cast<uint32_t>(c - '0');
    if (point) denominator *= 10;
    digits = true;
  }
  return digits && numerator <= denominator;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "RRGGBB": six hexadecimal digits.
bool colour(std::string_view s, uint32_t& rgb) {
  if (s.size() != 6) return false;
  rgb = 0;
  for (char c : s) {
    const int digit = hex_digit(c);
    if (digit < 0) return false;
    rgb = rgb << 4 | static_cast<uint32_t>(digit);
  }
  return true;
}

// Two words separated by blanks.
bool two_words(std::string_view rest, std::string_view& first, std::string_view& second) {
  // Expects `rest` without leading blanks, else the first word would come out empty. A third word
  // shows as a blank inside `second` and is refused.
  const size_t blank = rest.find_first_of(" \t");
  if (blank == std::string_view::npos) return false;
  first = rest.substr(0, blank);
  second = trimmed(rest.substr(blank));
  return !second.empty() && second.find_first_of(" \t") == std::string_view::npos;
}

}  // namespace

uint16_t raw_for_fraction(uint32_t numerator, uint32_t denominator) {
  // Adding half the divisor before dividing does the rounding: 25 / 100 gives (51150 + 100) / 200
  // = 256, for an exact 255.75. With a denominator of at most 1000000 the product fits in 32 bits.
  return static_cast<uint16_t>((numerator * 2046u + denominator) / (2u * denominator));
}

uint16_t raw_for_cell(uint16_t index, uint16_t count) {
  if (count == 0) return raw_for_fraction(1, 2);
  if (index >= count) index = static_cast<uint16_t>(count - 1);
  // The middle of a cell is an odd number of half cells: cell 0 of 80 is 1/160 of the glass, raw
  // word 6, and cell 79 is 159/160, raw word 1017.
  return raw_for_fraction(2u * index + 1u, 2u * count);
}

uint16_t ticks_for(uint32_t milliseconds) {
  // 18.2 ticks a second: 91 ticks in 5000 ms.
  const uint32_t ticks = (milliseconds * 91u + 4999u) / 5000u;
  // Waits beyond about an hour are cut to 65535 ticks, the most one word holds.
  return static_cast<uint16_t>(ticks > 0xFFFF ? 0xFFFF : ticks);
}

// The one place that writes steps. When the span is full it stores nothing and returns false,
// which the commands report as kFull.
bool ScriptCompiler::put(uint16_t word) {
  if (result_.words == steps_.size()) return false;
  steps_[result_.words++] = word;
  return true;
}

// The error text, or an empty view when the command is good.
std::string_view ScriptCompiler::command(std::string_view line) {
  // Errors are string literals, so the view kept in ParseResult stays valid after the compiler is
  // gone.
  constexpr std::string_view kFull = "the script is longer than KEYFEED can hold";
  const size_t blank = line.find_first_of(" \t");
  const std::string_view verb = line.substr(0, blank);
  const std::string_view rest = blank == std::string_view::npos ? std::string_view() : trimmed(line.substr(blank));
  if (verb == "key") {
    const std::optional<uint16_t> k = pc::key_from_name(rest);
    if (!k) return "unknown key name";
    return put(*k) ? std::string_view() : kFull;
  }
  if (verb == "type") {
    // Only the first and last characters must be quotes; a quote between them is typed as it
    // stands. The size check keeps a single quote from serving as both ends.
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return "type takes a text in double quotes";
    for (char c : rest.substr(1, rest.size() - 2)) {
      const std::optional<uint16_t> k = pc::key_for_char(c);
      if (!k) return "a character no key types";
      if (!put(*k)) return kFull;
    }
    return {};
  }
  if (verb == "wait") {
    const std::optional<uint32_t> ms = number(rest);
    if (!ms) return "wait takes a number of milliseconds";
    return put(kWaitMark) && put(ticks_for(*ms)) ? std::string_view() : kFull;
  }
  if (verb == "expect") {
    if (rest.size() < 3 || rest.front() != '"' || rest.back() != '"') return "expect takes a text in double quotes";
    const std::string_view text = rest.substr(1, rest.size() - 2);
    for (char c : text)
      if (c < ' ' || c > '~') return "expect takes printable ASCII characters only";
    // Room for the whole step is checked first, so the results of the puts below need no check.
    // "abc" takes four words: the mark, 3, 6261h and 0063h.
    if (result_.words + expect_words(static_cast<uint16_t>(text.size())) > steps_.size()) return kFull;
    put(kExpectMark);
    put(static_cast<uint16_t>(text.size()));
    for (size_t i = 0; i < text.size(); i += 2) {
      const uint8_t low = static_cast<uint8_t>(text[i]);
      const uint8_t high = i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : 0;
      put(static_cast<uint16_t>(low | high << 8));
    }
    return {};
  }
  if (verb == "touch") {
    std::string_view fx, fy;
    uint32_t nx = 0, dx = 1, ny = 0, dy = 1;
    if (!two_words(rest, fx, fy) || !fraction(fx, nx, dx) || !fraction(fy, ny, dy))
      return "touch takes two fractions of the screen from 0 to 1 (at most six decimals)";
    // Tells the caller that the script needs the touch driver; KEYFEED looks for it only when this
    // is set.
    result_.touches = true;
    return put(kTouchMark) && put(raw_for_fraction(nx, dx)) && put(raw_for_fraction(ny, dy)) ? std::string_view() : kFull;
  }
  if (verb == "touch-cell") {
    std::string_view row, column;
    std::optional<uint32_t> r, c;
    if (two_words(rest, row, column)) {
      r = number(row);
      c = number(column);
    }
    if (!r || !c || *r > 255 || *c > 255) return "touch-cell takes a row and a column, whole numbers from 0 to 255";
    result_.touches = true;
    // Stored as row and column, not raw words, because the screen's size is known only when the
    // touch is made. The order is row first, the reverse of touch, whose first word is X.
    return put(kTouchCellMark) && put(static_cast<uint16_t>(*r)) && put(static_cast<uint16_t>(*c)) ? std::string_view()
                                                                                                     : kFull;
  }
  if (verb == "expect-pixel") {
    std::string_view x_word, y_word, rgb_word;
    std::optional<uint32_t> x, y;
    uint32_t rgb = 0;
    const size_t after_x = rest.find_first_of(" \t");
    // The first word is split off here and two_words takes the other two. With too few or too many
    // words x and y stay empty, so the check below reports the error.
    if (after_x != std::string_view::npos && two_words(trimmed(rest.substr(after_x)), y_word, rgb_word)) {
      x_word = rest.substr(0, after_x);
      x = number(x_word);
      y = number(y_word);
    }
    if (!x || !y || *x > 0xFFFF || *y > 0xFFFF || !colour(rgb_word, rgb))
      return "expect-pixel takes X and Y (whole numbers from 0 to 65535) and a colour RRGGBB";
    // For FF8000 the colour words are 8000h (green 80h, blue 00h) and 00FFh (red), the order
    // pixel_shows reads them in.
    return put(kExpectPixelMark) && put(static_cast<uint16_t>(*x)) && put(static_cast<uint16_t>(*y)) &&
                   put(static_cast<uint16_t>(rgb & 0xFFFF)) && put(static_cast<uint16_t>(rgb >> 16))
               ? std::string_view()
               : kFull;
  }
  if (verb == "lift") {
    if (!rest.empty()) return "lift takes nothing after it";
    result_.touches = true;
    return put(kLiftMark) ? std::string_view() : kFull;
  }
  return "unknown command (key, type, wait, expect, expect-pixel, touch, touch-cell and lift are known)";
}

bool ScriptCompiler::line(std::string_view text) {
  if (result_.error_line != 0) return false;
  // Blank lines and comments are counted too, so the number in an error message matches the line
  // in the file.
  ++line_number_;
  // Measured before trimming, so blanks at the ends and lines that are only a comment count as
  // well.
  if (text.size() > kLongestLine) {
    result_.error_line = line_number_;
    result_.error = "line longer than 200 characters";
    return false;
  }
  text = trimmed(text);
  if (text.empty() || text.front() == '#') return true;
  const std::string_view error = command(text);
  if (error.empty()) return true;
  result_.error_line = line_number_;
  result_.error = error;
  return false;
}

ParseResult parse_script(std::string_view text, std::span<uint16_t> steps) {
  ScriptCompiler compiler(steps);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Without a further newline `end` is npos and substr takes all that is left, so a last line
    // needs no line end.
    if (!compiler.line(text.substr(0, end))) break;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return compiler.result();
}

}  // namespace dos::key_feed
