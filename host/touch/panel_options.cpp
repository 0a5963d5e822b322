/*
 * Turns the text of the panel flag into a `PanelOptions`, one comma-separated item at a time. Each
 * pass of the loop cuts an item off the front, splits it at its first equals sign, refuses a
 * repeated name, then stores the value. Rules that involve two items wait until the loop has
 * ended, so the order of items does not matter. The first error ends the parse, and the
 * half-filled options are dropped with it.
 */
#include "host/touch/panel_options.h"

#include <charconv>

namespace host::touch {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text must be a decimal number within [lo, hi].
template <typename T>
bool parse_number(std::string_view text, T lo, T hi, T& out) {
  if (text.empty()) return false;
  T value{};
  // `from_chars` takes no leading blank or plus sign and reports overflow through `ec`. It stops
  // at the first character that does not fit, so "10x" parses as 10 and is refused because `end`
  // falls short of the text's end.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return false;
  if (value < lo || value > hi) return false;
  out = value;
  return true;
}

// Built by appending: GCC 12 warns wrongly about "literal" + std::string.
std::string quoted(std::string_view item) {
  std::string out(1, '\'');
  out.append(item).push_back('\'');
  return out;
}

// Shown to the user for an unknown item; a new option has to be added here as well as to the chain
// of names in the parser.
constexpr std::string_view kKnownItems =
    "swap, mirror-x, mirror-y, noise=N, seed=N, range=LO-HI, dead, device=PATH, nograb, recording=FILE";

}  // namespace

std::optional<PanelOptions> parse_panel_options(std::string_view text, std::string& error) {
  PanelOptions options;
  if (trim(text).empty()) return options;

  // Each item once: a repeated item is most likely a typing slip, and which
  // of two values would win is not obvious.
  std::string seen = ",";
  // Names are kept between commas, as in ",swap,noise,", and looked up with both commas, so that a
  // name cannot match a part of another.
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view item = trim(text.substr(0, comma));
    // A trailing comma ends here too: "swap," leaves empty text for a second pass, which is
    // refused.
    if (item.empty()) {
      error = "empty item in the panel options";
      return std::nullopt;
    }
    const size_t equals = item.find('=');
    const std::string_view name = item.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : item.substr(equals + 1);
    // Tells "swap=" from "swap", since `value` is empty for both and the first is refused.
    const bool has_value = equals != std::string_view::npos;

    std::string key(1, ',');
    key.append(name).push_back(',');
    if (seen.find(key) != std::string::npos) {
      error = "panel option " + quoted(name) + " given twice";
      return std::nullopt;
    }

    if (name == "device" || name == "recording") {
      if (value.empty()) {
        error = "panel option " + quoted(item) + ": " + std::string(name) + "= needs a " +
                (name == "device" ? "device path" : "recording file");
        return std::nullopt;
      }
      (name == "device" ? options.device : options.recording) = std::string(value);
    } else if (name == "swap" || name == "mirror-x" || name == "mirror-y" || name == "dead" || name == "nograb") {
      if (has_value) {
        error = "panel option " + quoted(item) + " takes no value";
        return std::nullopt;
      }
      if (name == "swap") options.swap = true;
      if (name == "mirror-x") options.mirror_x = true;
      if (name == "mirror-y") options.mirror_y = true;
      if (name == "dead") options.dead = true;
      if (name == "nograb") options.grab = false;
    } else if (name == "noise") {
      if (!parse_number(value, 0, kMaxNoise, options.noise)) {
        error = "panel option " + quoted(item) + ": noise must be a number from 0 to " + std::to_string(kMaxNoise);
        return std::nullopt;
      }
    } else if (name == "seed") {
      // The type is spelled out because the literal 0 and `UINT32_MAX` would deduce different
      // types for `T`.
      if (!parse_number<uint32_t>(value, 0, UINT32_MAX, options.seed)) {
        error = "panel option " + quoted(item) + ": seed must be a number from 0 to 4294967295";
        return std::nullopt;
      }
    } else if (name == "range") {
      // The split is at the first dash, so "-5-100" has an empty LO and "10-20-30" has "20-30" as
      // HI; `parse_number` refuses both.
      const size_t dash = value.find('-');
      int lo = 0, hi = 0;
      if (dash == std::string_view::npos || !parse_number(value.substr(0, dash), 0, kMaxRawValue, lo) ||
          !parse_number(value.substr(dash + 1), 0, kMaxRawValue, hi) || lo >= hi) {
        error = "panel option " + quoted(item) + ": range must be LO-HI with 0 <= LO < HI <= " +
                std::to_string(kMaxRawValue);
        return std::nullopt;
      }
      options.range_lo = lo;
      options.range_hi = hi;
    } else {
      error = "unknown panel option " + quoted(item) + " (known: " + std::string(kKnownItems) + ")";
      return std::nullopt;
    }
    seen += std::string(name) + ",";

    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (!options.device.empty() && !options.recording.empty()) {
    error = "device= and recording= do not go together: the panel is one or the other";
    return std::nullopt;
  }
  // This refuses nograb with a recording as well as with the simulated panel, because `device` is
  // empty in both cases.
  if (!options.grab && options.device.empty()) {
    error = "nograb goes with device=PATH only";
    return std::nullopt;
  }
  return options;
}

}  // namespace host::touch
