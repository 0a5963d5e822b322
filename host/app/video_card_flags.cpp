/*
 * Turns the video card flags, kept as text, into settings of the emulated PC's configuration.
 * Small parsers read decimal sizes, hex mode numbers and comma-separated mode lists, and give
 * nothing for text they cannot read to its end. The checks run in a fixed order and stop at the
 * first bad value, whose flag, text and reason go into the error message. A flag that was not
 * given leaves its setting as it stood.
 */
#include "host/app/video_card_flags.h"

#include <bit>
#include <charconv>
#include <string_view>
#include <vector>

#include "host/pc/bios/video_modes.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {

constexpr uint16_t kFirstVesaMode = 0x100, kLastVesaMode = 0x11B;

std::optional<uint32_t> decimal(std::string_view text) {
  uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number has to fill the whole text: "64" gives 64, while "64k" stops at the k and "-1" does
  // not start, as the type is unsigned. A value beyond 32 bits fails through ec.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A mode number in hex as the BIOS takes it: "101", "0x101" or "101h".
std::optional<uint16_t> hex_mode(std::string_view text) {
  // The prefix goes only when something follows it, so a bare "0x" stays, parses as 0 up to the x
  // and is refused below.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  // A lone "h" becomes empty here, which the test for empty text below turns away.
  if (!text.empty() && (text.back() == 'h' || text.back() == 'H')) text.remove_suffix(1);
  uint16_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // Five digits such as "10000" do not fit 16 bits and come back as an error, not cut down to a
  // valid mode.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A comma-separated list of modes; `vesa_only`: 100h-11Bh alone, else any
// mode the BIOS knows (the standard ones too).
std::optional<std::vector<uint16_t>> mode_list(const std::string& text, bool vesa_only, std::string& why) {
  std::vector<uint16_t> modes;
  std::string_view rest = text;
  while (true) {
    const size_t comma = rest.find(',');
    // For the last item comma is npos, and substr then takes all that is left.
    const std::string_view item = rest.substr(0, comma);
    const std::optional<uint16_t> mode = hex_mode(item);
    // Tested before the parse result, which is also empty here, so that a stray comma gets its own
    // message. "101," ends up here too: after 101 the rest is empty and goes round once more.
    if (item.empty()) {
      why = "an empty mode number; give hex numbers separated by commas, e.g. 101,107";
      return std::nullopt;
    }
    if (!mode) {
      why.assign(1, '"').append(item).append("\" is not a hex mode number");
      return std::nullopt;
    }
    const bool vesa = *mode >= kFirstVesaMode && *mode <= kLastVesaMode;
    if (vesa_only ? !vesa : !find_any_mode(*mode)) {
      why.assign(vesa_only ? "no VESA mode " : "no mode ")
          .append(item)
          .append(vesa_only ? "; the VESA modes are 100-11B" : "; the modes are 0-7, D-13 and 100-11B");
      return std::nullopt;
    }
    modes.push_back(*mode);
    if (comma == std::string_view::npos) return modes;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace

bool apply_video_card_flags(const VideoCardFlags& flags, PcConfig& config, std::string& error) {
  // Returns false so that a check can set the message and leave in one statement.
  auto bad = [&](const char* flag, const std::string& value, const std::string& why) {
    error = std::string(flag) + " " + value + ": " + why;
    return false;
  };
  // Settings go into config as each check passes, so after a false return it may already hold some
  // of them.
  config.vesa = flags.vesa;
  if (!flags.vesa) {
    // No VESA BIOS at all: nothing of it can be set up.
    const std::pair<const char*, const std::optional<std::string>*> vesa_flags[] = {
        {"--vesa-version", &flags.vesa_version},         {"--vesa-granularity", &flags.vesa_granularity},
        {"--vesa-windows", &flags.vesa_windows},         {"--vesa-window-function", &flags.vesa_window_function},
        {"--vesa-modes", &flags.vesa_modes},             {"--vesa-refuse", &flags.vesa_refuse}};
    // The video memory flag is not in the table, as it applies without a VESA BIOS too.
    for (const auto& [flag, value] : vesa_flags)
      if (*value) return bad(flag, **value, "there is no VESA BIOS with --vesa off");
  }

  VesaOptions& vesa = config.vesa_options;
  if (flags.vesa_version) {
    // The major number is in the high byte and the minor in the low one, so 1.2 becomes 0102h.
    if (*flags.vesa_version == "1.2")
      vesa.version = 0x0102;
    else if (*flags.vesa_version == "2.0")
      vesa.version = 0x0200;
    else
      return bad("--vesa-version", *flags.vesa_version, "the version is 1.2 or 2.0");
  }
  if (flags.vesa_granularity) {
    const std::optional<uint32_t> kb = decimal(*flags.vesa_granularity);
    // A power of two has exactly one bit set: 32 passes, 48 (110000b) does not.
    if (!kb || *kb < 1 || *kb > 64 || !std::has_single_bit(*kb))
      return bad("--vesa-granularity", *flags.vesa_granularity, "the granularity is 1, 2, 4, 8, 16, 32 or 64 (KB)");
    vesa.granularity_kb = static_cast<uint16_t>(*kb);
  }
  if (flags.vesa_windows) {
    if (*flags.vesa_windows == "a")
      vesa.windows = VesaWindows::A;
    else if (*flags.vesa_windows == "b")
      vesa.windows = VesaWindows::B;
    else if (*flags.vesa_windows == "read-a-write-b")
      vesa.windows = VesaWindows::ReadAWriteB;
    else
      return bad("--vesa-windows", *flags.vesa_windows, "the windows are a, b or read-a-write-b");
  }
  if (flags.vesa_window_function) {
    // Both words are checked first, so anything but "on" below can only be "off".
    if (*flags.vesa_window_function != "on" && *flags.vesa_window_function != "off")
      return bad("--vesa-window-function", *flags.vesa_window_function, "the window function is on or off");
    vesa.window_function = *flags.vesa_window_function == "on";
  }
  std::string why;
  if (flags.vesa_modes) {
    const auto modes = mode_list(*flags.vesa_modes, true, why);
    if (!modes) return bad("--vesa-modes", *flags.vesa_modes, why);
    vesa.modes = *modes;
  }
  if (flags.vesa_refuse) {
    // Standard modes may be refused as well, hence the wider check than for the list of VESA
    // modes.
    const auto modes = mode_list(*flags.vesa_refuse, false, why);
    if (!modes) return bad("--vesa-refuse", *flags.vesa_refuse, why);
    vesa.refused = *modes;
  }
  if (flags.video_memory) {
    const std::optional<uint32_t> kb = decimal(*flags.video_memory);
    // The limits come from the emulated card in bytes and are compared in KB; the message prints
    // the same two constants, so it follows when they change.
    constexpr uint32_t kMinKb = Vga::kMinMemoryBytes / 1024, kMaxKb = Vga::kMaxMemoryBytes / 1024;
    if (!kb || *kb < kMinKb || *kb > kMaxKb || !std::has_single_bit(*kb))
      return bad("--video-memory", *flags.video_memory,
                 "video memory is a power of two from " + std::to_string(kMinKb) + " to " + std::to_string(kMaxKb) + " (KB)");
    config.video_memory_kb = *kb;
  }
  return true;
}

}  // namespace host
