/*
 * Turns a key's name or a single character into the 16-bit keystroke value, or nothing when no
 * rule matches. key_from_name tries its rules in a fixed order: one character, the table of names,
 * F1 to F10, then the Ctrl and Alt combinations. Single characters and the letters after "ctrl-"
 * or "alt-" take their scan codes from the same character table. The tables are constant and no
 * state is kept between calls.
 */
#include "pc/key_names.h"

#include <array>

namespace pc {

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

// F11 and F12 are listed here because their codes 85h and 86h do not follow F10's 44h, so the
// arithmetic for F1 to F10 cannot reach them.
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

// The range check keeps digits and punctuation out: they are in the plain column too, and "ctrl-1"
// would otherwise get a meaningless control code.
std::optional<uint8_t> letter_scan(char c) {
  const char l = lower(c);
  if (l < 'a' || l > 'z') return std::nullopt;
  for (const CharKey& k : kCharKeys)
    if (k.plain == l) return k.scan;
  return std::nullopt;
}

}  // namespace

std::optional<uint16_t> key_for_char(char c) {
  // The space bar has no row in kCharKeys.
  if (c == ' ') return key(0x39, 0x20);
  for (const CharKey& k : kCharKeys)
    if (k.plain == c || k.shifted == c) return key(k.scan, static_cast<uint8_t>(c));
  return std::nullopt;
}

std::optional<uint16_t> key_from_name(std::string_view name) {
  // Comes before the case-blind rules, so "a" gives 1E61h and "A" gives 1E41h. An empty name
  // passes every length test below unmatched and yields nothing.
  if (name.size() == 1) return key_for_char(name[0]);
  for (const NamedKey& k : kNamedKeys)
    if (same_ignoring_case(name, k.name)) return k.key;
  // F1..F10 are consecutive scan codes from 3Bh.
  if ((name.size() == 2 || name.size() == 3) && lower(name[0]) == 'f') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    // "f5" gives 3Ah + 5 = 3Fh, so 3F00h. A leading zero as in "f01" is refused.
    if (n >= 1 && n <= 10 && name[1] != '0') return key(static_cast<uint8_t>(0x3A + n), 0);
    return std::nullopt;
  }
  if (name.size() == 6 && starts_ignoring_case(name, "ctrl-")) {
    // The character is the letter's place in the alphabet: "Ctrl-C" gives 2E03h.
    if (const std::optional<uint8_t> scan = letter_scan(name[5]))
      return key(*scan, static_cast<uint8_t>(lower(name[5]) - 'a' + 1));
  }
  if (name.size() == 5 && starts_ignoring_case(name, "alt-")) {
    // Alt leaves the character byte 0, so "alt-a" is 1E00h.
    if (const std::optional<uint8_t> scan = letter_scan(name[4])) return key(*scan, 0);
  }
  return std::nullopt;
}

}  // namespace pc
