/*
 * Turns a script's text into a list of checked commands, so that a bad line is reported before
 * anything runs. parse_script copies the text, then takes each line through split_words and
 * parse_command, which looks the first word up in kShapes, checks the number of arguments and
 * converts them. The commands hold views, not strings, so the copied text and the decoded pieces
 * live in a shared ScriptTexts that must not change once views point into it. The first error ends
 * the parse.
 */
#include "host/ui/script.h"
#include "pc/key_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>

namespace host {

// The script's own copy of its text, which the commands' views point into,
// and the few texts that are not a piece of it as they stand.
struct ScriptTexts {
  std::string lines;
  // A deque, because adding at its end leaves the earlier strings where they are; a vector would
  // move them and break the views.
  std::deque<std::string> decoded;  // quoted texts with \" or \\ in them, the bytes of expect-file
};

namespace {

// Splits one line into words; a word in double quotes may hold blanks, and
// \" and \\ stand for a quote and a backslash inside it. A word is a view
// into the line, or into `texts` where its quotes held such a pair.
struct Word {
  // Points into the script's text or a decoded string, and does not own it.
  std::string_view text;
  bool quoted = false;
};

// Adds the line's words to `words`; an empty or comment line adds none and still succeeds. Only an
// unclosed quote fails.
bool split_words(std::string_view line, ScriptTexts& texts, std::vector<Word>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Seen only where a word would begin: in `a#b` or inside quotes the sign is plain text.
    if (c == '#') break;
    Word word;
    if (c == '"') {
      word.quoted = true;
      const size_t begin = ++i;
      std::string decoded;
      bool closed = false, escaped = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash before any other character stays as it is, so "C:\DOS" needs no doubling.
        // The pair is taken together, so an escaped quote does not close the text.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          d = line[i++];
          escaped = true;
        }
        decoded += d;
      }
      if (!closed) {
        error = "unterminated quoted text";
        return false;
      }
      // `i` already stands past the closing quote, hence the 1 taken off: in `type "ab"` begin is
      // 6 and i is 9, which leaves 2 characters. Only a text with escapes differs from the script
      // and needs a string of its own.
      word.text = escaped ? std::string_view(texts.decoded.emplace_back(std::move(decoded))) : line.substr(begin, i - 1 - begin);
    } else {
      const size_t begin = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      word.text = line.substr(begin, i - begin);
    }
    words.push_back(std::move(word));
  }
  return true;
}

// The number must fill the whole word: "12x", "+5", an empty word and a value too large for the
// type are all refused.
bool parse_int(std::string_view s, long long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

bool parse_fraction(std::string_view s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // from_chars also accepts "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && p == end && std::isfinite(out) && out >= 0.0 && out <= 1.0;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0A0B0C@12": bytes in hexadecimal, then the offset in the file (decimal,
// or hexadecimal with 0x).
bool parse_hex_at(std::string_view s, std::string& bytes, uint32_t& offset, std::string& error) {
  const size_t at = s.find('@');
  // Without an '@' the position is npos and the whole word is taken as digits.
  const std::string_view hex = s.substr(0, at);
  if (hex.empty() || hex.size() % 2 != 0) {
    error = "expected an even number of hexadecimal digits before '@' in \"" + std::string(s) + "\"";
    return false;
  }
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = hex_digit(hex[i]), lo = hex_digit(hex[i + 1]);
    if (hi < 0 || lo < 0) {
      error = "not a hexadecimal byte: \"" + std::string(hex.substr(i, 2)) + "\"";
      return false;
    }
    // High digit first: "0A" gives 0 * 16 + 10, the byte 10.
    bytes.push_back(static_cast<char>(hi * 16 + lo));
  }
  offset = 0;
  // The offset may be left out and is then 0, the start of the file.
  if (at == std::string_view::npos) return true;
  std::string_view off = s.substr(at + 1);
  int base = 10;
  // A bare "0x" is too short to count as a prefix; it is read as decimal, stops at the x and is
  // refused below.
  if (off.size() > 2 && off[0] == '0' && (off[1] == 'x' || off[1] == 'X')) {
    off = off.substr(2);
    base = 16;
  }
  unsigned long long value = 0;
  auto [p, ec] = std::from_chars(off.data(), off.data() + off.size(), value, base);
  // Parsed in 64 bits and then compared, so an offset beyond 32 bits is an error and is not cut
  // short.
  if (off.empty() || ec != std::errc() || p != off.data() + off.size() || value > 0xFFFFFFFFull) {
    error = "bad offset after '@' in \"" + std::string(s) + "\"";
    return false;
  }
  offset = static_cast<uint32_t>(value);
  return true;
}

// One command of the language: `args` counts the words after the name, and `usage` is shown when
// that count is wrong.
struct Shape {
  std::string_view name;
  ScriptCommand::Kind kind;
  std::string_view usage;
  size_t args;
};

// A new command needs its row here and its case in parse_command; script_command_names follows
// this order.
constexpr Shape kShapes[] = {
    {"key", ScriptCommand::Kind::Key, "key NAME", 1},
    {"type", ScriptCommand::Kind::Type, "type \"TEXT\"", 1},
    {"touch", ScriptCommand::Kind::Touch, "touch FX FY (fractions 0..1)", 2},
    {"touch-cell", ScriptCommand::Kind::TouchCell, "touch-cell ROW COL", 2},
    {"lift", ScriptCommand::Kind::Lift, "lift", 0},
    {"wait", ScriptCommand::Kind::Wait, "wait MS", 1},
    {"expect", ScriptCommand::Kind::Expect, "expect \"TEXT\"", 1},
    {"expect-at", ScriptCommand::Kind::ExpectAt, "expect-at ROW COL \"TEXT\"", 3},
    {"expect-file", ScriptCommand::Kind::ExpectFile, "expect-file NAME HEXBYTES@OFFSET", 2},
    {"dump-text", ScriptCommand::Kind::DumpText, "dump-text FILE", 1},
    {"dump-png", ScriptCommand::Kind::DumpPng, "dump-png FILE", 1},
    {"buttons", ScriptCommand::Kind::Buttons, "buttons none|left,right,middle", 1},
    {"expect-pixel", ScriptCommand::Kind::ExpectPixel, "expect-pixel X Y RRGGBB", 3},
    {"expect-png", ScriptCommand::Kind::ExpectPng, "expect-png FILE", 1},
};

// "none", or button names joined by commas, each at most once.
bool parse_buttons(std::string_view s, uint16_t& bits, std::string& error) {
  bits = 0;
  if (s == "none") return true;
  size_t pos = 0;
  // A position equal to the size still makes a round, so the empty name after the comma in "left,"
  // is refused.
  while (pos <= s.size()) {
    const size_t comma = s.find(',', pos);
    const std::string name(s.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
    // Each button has its own bit, so "left,middle" gives 1 | 4 = 5. "none" inside a list matches
    // no button and is an error.
    const uint16_t bit = name == "left" ? 1 : name == "right" ? 2 : name == "middle" ? 4 : 0;
    if (bit == 0 || (bits & bit)) {
      error = bit == 0 ? "unknown button \"" + name + "\" (left, right, middle, or none alone)"
                       : "button \"" + name + "\" named twice";
      return false;
    }
    bits |= bit;
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return true;
}

// `words` must hold at least one word, as parse_script makes sure. On failure `cmd` may be partly
// filled and is not to be used.
bool parse_command(const std::vector<Word>& words, ScriptTexts& texts, ScriptCommand& cmd, std::string& error) {
  const Shape* shape = nullptr;
  // A quoted first word is no command, even if it spells one.
  for (const Shape& s : kShapes)
    if (!words[0].quoted && words[0].text == s.name) shape = &s;
  if (!shape) {
    error = "unknown command \"" + std::string(words[0].text) + "\"";
    return false;
  }
  if (words.size() - 1 != shape->args) {
    error = "expected: " + std::string(shape->usage);
    return false;
  }
  cmd.kind = shape->kind;
  const auto arg = [&](size_t i) { return words[i + 1].text; };
  long long a = 0, b = 0;
  switch (cmd.kind) {
    case ScriptCommand::Kind::Key: {
      const auto key = pc::key_from_name(arg(0));
      if (!key) {
        error = "unknown key \"" + std::string(arg(0)) + "\"";
        return false;
      }
      cmd.key = *key;
      return true;
    }
    case ScriptCommand::Kind::Type:
      // Checked for the whole text now, so a script cannot stop halfway through typing it.
      for (char c : arg(0))
        if (!pc::key_for_char(c)) {
          error = "cannot type the character \"" + std::string(1, c) + "\"";
          return false;
        }
      cmd.text = arg(0);
      return true;
    case ScriptCommand::Kind::Touch:
      if (!parse_fraction(arg(0), cmd.fx) || !parse_fraction(arg(1), cmd.fy)) {
        error = "touch takes two fractions of the screen between 0 and 1";
        return false;
      }
      return true;
    case ScriptCommand::Kind::TouchCell:
    case ScriptCommand::Kind::ExpectAt:
      // Rows and columns are kept in 8 bits, so anything over 255 is refused before the casts
      // below.
      if (!parse_int(arg(0), a) || !parse_int(arg(1), b) || a < 0 || b < 0 || a > 255 || b > 255) {
        error = "expected a row and a column, whole numbers from 0";
        return false;
      }
      cmd.row = static_cast<uint8_t>(a);
      cmd.col = static_cast<uint8_t>(b);
      if (cmd.kind == ScriptCommand::Kind::ExpectAt) {
        if (arg(2).empty()) {
          error = "expect-at needs a text that is not empty";
          return false;
        }
        cmd.text = arg(2);
      }
      return true;
    case ScriptCommand::Kind::Lift:
      return true;
    case ScriptCommand::Kind::Wait:
      // At most one day, 86,400,000 ms, which fits the 32-bit field.
      if (!parse_int(arg(0), a) || a < 0 || a > 24LL * 3600 * 1000) {
        error = "wait takes milliseconds, a whole number from 0";
        return false;
      }
      cmd.ms = static_cast<uint32_t>(a);
      return true;
    case ScriptCommand::Kind::Expect:
      if (arg(0).empty()) {
        error = "expect needs a text that is not empty";
        return false;
      }
      cmd.text = arg(0);
      return true;
    case ScriptCommand::Kind::ExpectFile: {
      cmd.text = arg(0);
      std::string bytes;
      if (!parse_hex_at(arg(1), bytes, cmd.offset, error)) return false;
      // The bytes move into the shared texts before the span is taken, since the local string ends
      // with this case.
      const std::string& kept = texts.decoded.emplace_back(std::move(bytes));
      cmd.bytes = std::span(reinterpret_cast<const uint8_t*>(kept.data()), kept.size());
      return true;
    }
    case ScriptCommand::Kind::DumpText:
    case ScriptCommand::Kind::DumpPng:
    case ScriptCommand::Kind::ExpectPng:
      cmd.text = arg(0);
      if (cmd.text.empty()) error = "an empty file name";
      return !cmd.text.empty();
    case ScriptCommand::Kind::Buttons:
      return parse_buttons(arg(0), cmd.buttons, error);
    case ScriptCommand::Kind::ExpectPixel: {
      if (!parse_int(arg(0), a) || !parse_int(arg(1), b) || a < 0 || b < 0 || a > 0xFFFF || b > 0xFFFF) {
        error = "expected the pixel's X and Y, whole numbers from 0";
        return false;
      }
      cmd.x = static_cast<uint16_t>(a);
      cmd.y = static_cast<uint16_t>(b);
      const std::string_view colour = arg(2);
      uint32_t rgb = 0;
      // Six characters are required as well as valid digits, so a short form such as "FFF" is
      // refused.
      bool hex = colour.size() == 6;
      for (char c : colour) {
        const int digit = hex_digit(c);
        if (digit < 0) hex = false;
        // Each digit moves the earlier ones up four bits: "1A2B3C" ends as 0x1A2B3C. A bad digit
        // counts as 0 here, and the value is dropped after the loop.
        rgb = rgb << 4 | static_cast<uint32_t>(digit < 0 ? 0 : digit);
      }
      if (!hex) {
        error = "expected the colour as six hexadecimal digits RRGGBB, not \"" + std::string(colour) + "\"";
        return false;
      }
      cmd.rgb = rgb;
      return true;
    }
  }
  // Each kind returns from its own case above.
  return false;
}

}  // namespace

std::string script_command_names() {
  std::string names;
  for (const Shape& s : kShapes) names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}

std::optional<Script> parse_script(std::string_view script_text, std::string& error) {
  Script script;
  auto texts = std::make_shared<ScriptTexts>();
  // Copied before any view is taken, so the commands do not depend on the caller's buffer.
  texts->lines = script_text;
  const std::string_view text = texts->lines;
  // A command a line at most: the commands never move while the script is read.
  script.commands.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  int line_no = 0;
  size_t pos = 0;
  // The last line needs no newline; after a final newline one empty line is read, which adds no
  // command.
  while (pos <= text.size()) {
    const size_t nl = text.find('\n', pos);
    const std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    ++line_no;
    std::vector<Word> words;
    std::string why;
    ScriptCommand cmd;
    // The words are parsed only if splitting succeeded, and `why` then comes from whichever step
    // failed.
    if (!split_words(line, *texts, words, why) || (!words.empty() && !parse_command(words, *texts, cmd, why))) {
      error = "line " + std::to_string(line_no) + ": " + why;
      return std::nullopt;
    }
    if (!words.empty()) {
      cmd.line = line_no;
      // The whole line with its indent and any comment, less the blanks and carriage returns
      // trimmed from its end below.
      cmd.source = line;
      while (!cmd.source.empty() && (cmd.source.back() == '\r' || cmd.source.back() == ' ')) cmd.source.remove_suffix(1);
      script.commands.push_back(cmd);
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  // Comments and empty lines left room for commands that never came.
  if (script.commands.capacity() - script.commands.size() > script.commands.size() / 8) script.commands.shrink_to_fit();
  // Moves the pointer alone: the ScriptTexts stays at its address, and so do the views into it.
  script.texts = std::move(texts);
  return script;
}

}  // namespace host
