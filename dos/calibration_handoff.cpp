/*
 * Checks what the calibration program receives: the command tail becomes a far address or nothing,
 * and the record's screen and depth are matched against the known ones.
 */
#include "dos/calibration_handoff.h"

#include <array>

namespace dos {

namespace {

constexpr std::string_view kDepths[] = {"016", "256", "32K", "64K", "16M"};

// Exactly four hex digits, either case.
std::optional<uint16_t> hex_word(std::string_view w) {
  if (w.size() != 4) return std::nullopt;
  uint16_t value = 0;
  for (char c : w) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else return std::nullopt;
    // The first digit ends up highest: "1A2F" gives 1h, 1Ah, 1A2h, 1A2Fh, and four digits just
    // fill 16 bits.
    value = static_cast<uint16_t>(value << 4 | digit);
  }
  return value;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool known_depth(std::string_view depth) {
  for (std::string_view d : kDepths)
    if (d == depth) return true;
  return false;
}

bool known_screen(Screen screen, std::string_view depth) {
  // Depth counts for the pixel screen alone; the cell screens pass with an empty one.
  return screen == Screen::kStandardVga || screen == Screen::kVesaText || (screen == Screen::kPixel && known_depth(depth));
}

std::optional<pc::FarPtr> read_far_address(std::string_view tail) {
  while (!tail.empty() && blank(tail.front())) tail.remove_prefix(1);
  while (!tail.empty() && blank(tail.back())) tail.remove_suffix(1);
  // The length test comes first, so that tail[4] exists and four characters follow the colon.
  if (tail.size() != 9 || tail[4] != ':') return std::nullopt;
  const std::optional<uint16_t> seg = hex_word(tail.substr(0, 4)), off = hex_word(tail.substr(5));
  if (!seg || !off) return std::nullopt;
  return pc::FarPtr{*seg, *off};
}

}  // namespace dos
