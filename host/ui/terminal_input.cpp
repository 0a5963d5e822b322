#include "host/ui/terminal_input.h"

#include <algorithm>
#include <optional>

#include "host/base/cp437.h"
#include "pc/key_names.h"

namespace host {
namespace {

constexpr char kEsc = '\x1b';
// No key or mouse sequence comes near this; a longer one is garbage.
constexpr size_t kMaxSequence = 64;

// One parse step at the start of the held bytes.
struct Step {
  bool more = false;  // the bytes so far may be the start of something longer
  size_t used = 0;
  std::optional<TerminalEvent> event;
};

Step need_more() { return Step{true, 0, std::nullopt}; }
Step used(size_t n, std::optional<TerminalEvent> event = std::nullopt) { return Step{false, n, event}; }

std::optional<TerminalEvent> key_named(std::string_view name) {
  const std::optional<BiosKey> key = pc::key_from_name(name);
  if (!key) return std::nullopt;
  return TerminalEvent{TerminalEvent::Kind::key, *key, 0, 0};
}

std::optional<TerminalEvent> key_with_prefix(std::string_view prefix, char letter) {
  std::string name(prefix);
  name += letter;
  return key_named(name);
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

Step control_byte(uint8_t b) {
  switch (b) {
    case '\r':
    case '\n':
      return used(1, key_named("Enter"));
    case '\t':
      return used(1, key_named("Tab"));
    case 0x08:
    case 0x7F:
      return used(1, key_named("Backspace"));
    default:
      break;
  }
  if (b >= 1 && b <= 26) return used(1, key_with_prefix("Ctrl-", static_cast<char>('A' + b - 1)));
  return used(1);  // NUL and 1Ch-1Fh have no key of their own here
}

// A UTF-8 character; one that code page 437 has becomes that character's key.
Step utf8_char(std::string_view s) {
  const auto lead = static_cast<uint8_t>(s[0]);
  size_t length = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
  } else {
    return used(1);  // a stray continuation or a byte UTF-8 never has
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return need_more();
    const auto b = static_cast<uint8_t>(s[i]);
    if ((b & 0xC0) != 0x80) return used(i);  // broken off: drop it, the byte starts afresh
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return used(length);
  const std::optional<uint8_t> code = cp437_from_unicode(cp);
  if (!code) return used(length);
  return used(length, TerminalEvent{TerminalEvent::Kind::key, *code, 0, 0});
}

std::optional<TerminalEvent> tilde_key(int code) {
  switch (code) {
    case 1: case 7: return key_named("Home");
    case 4: case 8: return key_named("End");
    case 2: return key_named("Ins");
    case 3: return key_named("Del");
    case 5: return key_named("PgUp");
    case 6: return key_named("PgDn");
    case 11: return key_named("F1");
    case 12: return key_named("F2");
    case 13: return key_named("F3");
    case 14: return key_named("F4");
    case 15: return key_named("F5");
    case 17: return key_named("F6");
    case 18: return key_named("F7");
    case 19: return key_named("F8");
    case 20: return key_named("F9");
    case 21: return key_named("F10");
    case 23: return key_named("F11");
    case 24: return key_named("F12");
    default: return std::nullopt;
  }
}

// Keys whose sequence ends in a letter, after CSI (with or without modifier
// parameters) or SS3.
std::optional<TerminalEvent> letter_key(char final) {
  switch (final) {
    case 'A': return key_named("Up");
    case 'B': return key_named("Down");
    case 'C': return key_named("Right");
    case 'D': return key_named("Left");
    case 'H': return key_named("Home");
    case 'F': return key_named("End");
    case 'P': return key_named("F1");
    case 'Q': return key_named("F2");
    case 'R': return key_named("F3");
    case 'S': return key_named("F4");
    default: return std::nullopt;
  }
}

using Reports = TerminalInput::Reports;

// SGR mouse report: button code; column; row, from 1 (pixels from 1 with
// pixel reports); M pressed or moved, m released. `reports` holds the right
// and middle buttons across reports.
std::optional<TerminalEvent> sgr_mouse(const std::vector<int>& params, char final, Reports& reports) {
  if (params.size() < 3) return std::nullopt;
  uint16_t& buttons = reports.buttons;
  const int code = params[0];
  constexpr int kMotion = 32, kWheel = 64, kExtraButtons = 128;
  // The modifier bits (4, 8, 16) do not matter; wheels and buttons 8-11 are not the PC's.
  if ((code & (kWheel | kExtraButtons)) != 0) return std::nullopt;
  const int button = code & 3;  // 0 left, 1 middle, 2 right, 3 none (motion alone)
  TerminalEvent event;
  event.col = params[1] - 1;
  event.row = params[2] - 1;
  event.pixels = reports.pixels;
  if (code & kMotion) {
    event.kind = button == 0 ? TerminalEvent::Kind::drag : TerminalEvent::Kind::hover;
    return event;
  }
  if (button == 0) {
    event.kind = final == 'm' ? TerminalEvent::Kind::release : TerminalEvent::Kind::press;
    return event;
  }
  if (button == 3) return std::nullopt;  // a release report of the old kind, which names no button
  const uint16_t bit = button == 2 ? 2 : 4;
  const uint16_t now = final == 'm' ? static_cast<uint16_t>(buttons & ~bit) : static_cast<uint16_t>(buttons | bit);
  if (now == buttons) return std::nullopt;
  buttons = now;
  event.kind = TerminalEvent::Kind::buttons;
  event.buttons = now;
  return event;
}

// A reply of the terminal to a query the frontend sent.
std::optional<TerminalEvent> reply(const std::vector<int>& params, TerminalEvent::Kind kind) {
  if (params.size() < 2) return std::nullopt;
  TerminalEvent event;
  event.kind = kind;
  if (kind == TerminalEvent::Kind::mode_state) {
    event.mode = params[0];
    event.state = params[1];
  } else {
    if (params.size() < 3) return std::nullopt;
    event.height = params[1];
    event.width = params[2];
  }
  return event;
}

std::optional<TerminalEvent> csi_event(std::string_view body, char final, Reports& reports) {
  char prefix = 0;
  if (!body.empty() && body[0] >= 0x3C && body[0] <= 0x3F) {
    prefix = body[0];
    body.remove_prefix(1);
  }
  // The one intermediate byte that matters: '$' of a mode report.
  const bool dollar = !body.empty() && body.back() == '$';
  if (dollar) body.remove_suffix(1);
  std::vector<int> params{0};
  bool negative = false, digits = false;  // of the parameter being read
  const auto finish = [&] {
    if (negative) params.back() = -params.back();
    negative = digits = false;
  };
  for (const char c : body) {
    if (c >= '0' && c <= '9') {
      params.back() = std::min(params.back() * 10 + (c - '0'), 99999);
      digits = true;
    } else if (c == ';' || c == ':') {
      finish();
      params.push_back(0);
    } else if (c == '-' && prefix == '<' && !digits && !negative) {
      negative = true;  // a pixel report from the border left of or above the text
    } else {
      return std::nullopt;  // intermediate bytes or a stray prefix: nothing we know
    }
  }
  finish();
  if (dollar) {
    // CSI ? mode ; state $ y: the state of a DEC private mode.
    if (prefix != '?' || final != 'y') return std::nullopt;
    std::optional<TerminalEvent> event = reply(params, TerminalEvent::Kind::mode_state);
    if (event && event->mode == kPixelReportsMode) reports.pixels = event->state == 1 || event->state == 3;
    return event;
  }
  if (prefix == '<' && (final == 'M' || final == 'm')) return sgr_mouse(params, final, reports);
  if (prefix != 0) return std::nullopt;
  if (final == 't') {
    // CSI 4 ; height ; width t and CSI 6 ; height ; width t: sizes in pixels.
    if (params[0] == 4) return reply(params, TerminalEvent::Kind::area_pixels);
    if (params[0] == 6) return reply(params, TerminalEvent::Kind::cell_pixels);
    return std::nullopt;
  }
  if (final == '~') return tilde_key(params[0]);
  if (final == 'Z') return key_named("Shift-Tab");
  return letter_key(final);
}

// ESC [ ... final byte. Parameter bytes 30h-3Fh, intermediates 20h-2Fh.
Step csi(std::string_view s, Reports& reports) {
  if (s.size() < 3) return need_more();
  if (s[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ A-E.
    if (s.size() < 4) return need_more();
    if (s[3] >= 'A' && s[3] <= 'E') return used(4, key_with_prefix("F", static_cast<char>('1' + s[3] - 'A')));
    return s[3] >= 0x20 && s[3] <= 0x7E ? used(4) : used(3);
  }
  for (size_t i = 2; i < s.size(); ++i) {
    const auto c = static_cast<uint8_t>(s[i]);
    if (c >= 0x20 && c <= 0x3F) continue;
    if (c >= 0x40 && c <= 0x7E) return used(i + 1, csi_event(s.substr(2, i - 2), static_cast<char>(c), reports));
    return used(i);  // broken off by another byte: drop it, that byte starts afresh
  }
  return need_more();
}

Step ss3(std::string_view s) {
  if (s.size() < 3) return need_more();
  const auto c = static_cast<uint8_t>(s[2]);
  if (c < 0x20 || c == 0x7F) return used(2, key_named("Alt-O"));  // Alt-O, then a key of its own
  if (c == 'M') return used(3, key_named("Enter"));                 // keypad Enter
  return used(3, letter_key(static_cast<char>(c)));
}

Step escape(std::string_view s, Reports& reports) {
  if (s.size() < 2) return need_more();
  const char c = s[1];
  if (c == '[') return csi(s, reports);
  if (c == 'O') return ss3(s);
  if (is_letter(c)) return used(2, key_with_prefix("Alt-", upper(c)));
  return used(1, key_named("Esc"));  // Esc, then whatever follows as itself
}

Step parse_one(std::string_view s, Reports& reports) {
  const auto b = static_cast<uint8_t>(s[0]);
  if (b == kEsc) return escape(s, reports);
  if (b < 0x20 || b == 0x7F) return control_byte(b);
  if (b < 0x80) {
    const std::optional<BiosKey> key = pc::key_for_char(static_cast<char>(b));
    if (!key) return used(1);
    return used(1, TerminalEvent{TerminalEvent::Kind::key, *key, 0, 0});
  }
  return utf8_char(s);
}

}  // namespace

std::vector<TerminalEvent> TerminalInput::feed(std::string_view bytes) {
  held_.append(bytes);
  std::vector<TerminalEvent> events;
  size_t pos = 0;
  while (pos < held_.size()) {
    if (skipping_) {
      const auto c = static_cast<uint8_t>(held_[pos]);
      if (c >= 0x20 && c <= 0x7E) {
        ++pos;
        skipping_ = c <= 0x3F;  // the final byte ends it
        continue;
      }
      skipping_ = false;
    }
    const Step step = parse_one(std::string_view(held_).substr(pos), reports_);
    if (step.more) {
      if (held_.size() - pos > kMaxSequence) {
        skipping_ = true;
        pos = held_.size();
      }
      break;
    }
    pos += step.used;
    if (step.event) events.push_back(*step.event);
  }
  held_.erase(0, pos);
  return events;
}

std::vector<TerminalEvent> TerminalInput::timeout() {
  std::vector<TerminalEvent> events;
  std::optional<TerminalEvent> event;
  if (held_ == "\x1b") event = key_named("Esc");
  if (held_ == "\x1bO") event = key_named("Alt-O");
  if (event) events.push_back(*event);
  held_.clear();
  skipping_ = false;
  return events;
}

PointerFraction pointer_fraction(int row, int col, int screen_rows, int screen_cols) {
  if (screen_rows <= 0 || screen_cols <= 0) return PointerFraction{0.5, 0.5};
  row = std::clamp(row, 0, screen_rows - 1);
  col = std::clamp(col, 0, screen_cols - 1);
  return PointerFraction{(col + 0.5) / screen_cols, (row + 0.5) / screen_rows};
}

}  // namespace host
