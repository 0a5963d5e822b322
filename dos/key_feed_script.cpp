#include "dos/key_feed_script.h"

#include <array>

namespace dos::key_feed {

namespace {

constexpr uint16_t key(uint8_t scan, uint8_t ascii) { return static_cast<uint16_t>(scan << 8 | ascii); }

// Scan codes of the main block of a US keyboard, by unshifted and shifted
// character.
struct CharKey {
  char plain, shifted;
  uint8_t scan;
};

constexpr std::array<CharKey, 47> kCharKeys{{
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D},
    {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12}, {'r', 'R', 0x13}, {'t', 'T', 0x14},
    {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17}, {'o', 'O', 0x18}, {'p', 'P', 0x19},
    {'[', '{', 0x1A}, {']', '}', 0x1B},
    {'a', 'A', 0x1E}, {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21}, {'g', 'G', 0x22},
    {'h', 'H', 0x23}, {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26},
    {';', ':', 0x27}, {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B},
    {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E}, {'v', 'V', 0x2F}, {'b', 'B', 0x30},
    {'n', 'N', 0x31}, {'m', 'M', 0x32},
    {',', '<', 0x33}, {'.', '>', 0x34}, {'/', '?', 0x35},
}};

struct NamedKey {
  std::string_view name;
  uint16_t key;
};

constexpr std::array<NamedKey, 24> kNamedKeys{{
    {"enter", key(0x1C, 0x0D)},     {"return", key(0x1C, 0x0D)}, {"esc", key(0x01, 0x1B)},
    {"escape", key(0x01, 0x1B)},    {"tab", key(0x0F, 0x09)},    {"shift-tab", key(0x0F, 0x00)},
    {"backspace", key(0x0E, 0x08)}, {"space", key(0x39, 0x20)},  {"up", key(0x48, 0)},
    {"down", key(0x50, 0)},         {"left", key(0x4B, 0)},      {"right", key(0x4D, 0)},
    {"home", key(0x47, 0)},         {"end", key(0x4F, 0)},       {"pgup", key(0x49, 0)},
    {"pageup", key(0x49, 0)},       {"pgdn", key(0x51, 0)},      {"pagedown", key(0x51, 0)},
    {"ins", key(0x52, 0)},          {"insert", key(0x52, 0)},    {"del", key(0x53, 0)},
    {"delete", key(0x53, 0)},       {"f11", key(0x85, 0)},       {"f12", key(0x86, 0)},
}};

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool starts_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && same_ignoring_case(text.substr(0, prefix.size()), prefix);
}

std::optional<uint8_t> letter_scan(char c) {
  const char l = lower(c);
  if (l < 'a' || l > 'z') return std::nullopt;
  for (const CharKey& k : kCharKeys)
    if (k.plain == l) return k.scan;
  return std::nullopt;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<uint32_t> number(std::string_view s) {
  if (s.empty() || s.size() > 7) return std::nullopt;  // up to 9999999 ms: no overflow below
  uint32_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  return n;
}

}  // namespace

std::optional<uint16_t> key_for_char(char c) {
  if (c == ' ') return key(0x39, 0x20);
  for (const CharKey& k : kCharKeys)
    if (k.plain == c || k.shifted == c) return key(k.scan, static_cast<uint8_t>(c));
  return std::nullopt;
}

std::optional<uint16_t> key_from_name(std::string_view name) {
  if (name.size() == 1) return key_for_char(name[0]);
  for (const NamedKey& k : kNamedKeys)
    if (same_ignoring_case(name, k.name)) return k.key;
  // F1..F10 are consecutive scan codes from 3Bh.
  if (name.size() >= 2 && lower(name[0]) == 'f') {
    const std::optional<uint32_t> n = number(name.substr(1));
    if (n && *n >= 1 && *n <= 10 && name.size() <= 3 && name[1] != '0') return key(static_cast<uint8_t>(0x3A + *n), 0);
    return std::nullopt;
  }
  if (name.size() == 6 && starts_ignoring_case(name, "ctrl-")) {
    if (const std::optional<uint8_t> scan = letter_scan(name[5]))
      return key(*scan, static_cast<uint8_t>(lower(name[5]) - 'a' + 1));
  }
  if (name.size() == 5 && starts_ignoring_case(name, "alt-")) {
    if (const std::optional<uint8_t> scan = letter_scan(name[4])) return key(*scan, 0);
  }
  return std::nullopt;
}

uint16_t ticks_for(uint32_t milliseconds) {
  // 18.2 ticks a second: 91 ticks in 5000 ms.
  const uint32_t ticks = (milliseconds * 91u + 4999u) / 5000u;
  return static_cast<uint16_t>(ticks > 0xFFFF ? 0xFFFF : ticks);
}

bool ScriptCompiler::put(uint16_t word) {
  if (result_.words == steps_.size()) return false;
  steps_[result_.words++] = word;
  return true;
}

// The error text, or an empty view when the command is good.
std::string_view ScriptCompiler::command(std::string_view line) {
  constexpr std::string_view kFull = "the script is longer than KEYFEED can hold";
  const size_t blank = line.find_first_of(" \t");
  const std::string_view verb = line.substr(0, blank);
  const std::string_view rest = blank == std::string_view::npos ? std::string_view() : trimmed(line.substr(blank));
  if (verb == "key") {
    const std::optional<uint16_t> k = key_from_name(rest);
    if (!k) return "unknown key name";
    return put(*k) ? std::string_view() : kFull;
  }
  if (verb == "type") {
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return "type takes a text in double quotes";
    for (char c : rest.substr(1, rest.size() - 2)) {
      const std::optional<uint16_t> k = key_for_char(c);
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
  return "unknown command (key, type and wait are known)";
}

bool ScriptCompiler::line(std::string_view text) {
  if (result_.error_line != 0) return false;
  ++line_number_;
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
    if (!compiler.line(text.substr(0, end))) break;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return compiler.result();
}

}  // namespace dos::key_feed
