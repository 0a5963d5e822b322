/*
 * Gives each value in the settings file a name, and translates between what a user types, the
 * number stored and the words shown for it. The list of fields is built once from a table of the
 * setting bytes plus the calibration records. Settings keeps the values in a panel::State, filled
 * by the panel's own decoders and turned back into bytes by its encoder. Typed text goes through
 * parse_value and then value_allowed before Settings::set, which stores what it is given;
 * value_text goes the other way.
 */
#include "tools/settings/settings_fields.h"

#include <algorithm>

#include "console/text_layout.h"
#include "menu_screen/menu_values.h"
#include "menu_screen/value_names.h"
#include "panel/setting_block.h"
#include "tools/settings/panel_direction_text.h"
#include "tools/settings/value_matching.h"
#include "tools/settings/video_mode_text.h"

namespace settings_tool {

namespace {

// The main menu's value texts come from the panel's own SET_MENU_O, which
// works on the variables alone; its context wants a PC all the same.
class NoPc final : public pc::Machine {
 public:
  void intr(uint8_t, pc::Regs&) override {}
  uint8_t in8(uint16_t) override { return 0xFF; }
  void out8(uint16_t, uint8_t) override {}
  uint8_t peek8(pc::FarPtr) override { return 0; }
  void poke8(pc::FarPtr, uint8_t) override {}
  // The buffer is filled because a caller would otherwise go on with whatever its memory held.
  void read(pc::FarPtr, std::span<uint8_t> to) override { std::fill(to.begin(), to.end(), uint8_t{0}); }
  void write(pc::FarPtr, std::span<const uint8_t>) override {}
  pc::FarPtr scratch(uint16_t) override { return pc::FarPtr{}; }
  void far_call(pc::FarPtr, pc::Regs&) override {}
  void spin(uint32_t) override {}
};

// `offset` is more than a place in the file: it also picks the variable in kVariables and the rule
// in driver::kSettingRules.
struct ByteField {
  std::string_view name;
  FieldKind kind;
  driver::SettingByte offset;
};

// The order here is the order in which the fields are listed. Each entry carries its own offset,
// so a lookup does not depend on its place in the table.
constexpr std::array<ByteField, driver::kSettingBytes> kByteFields{{
    {"serial-port", FieldKind::kSerialPort, driver::kSerialPort},
    {"baud-rate", FieldKind::kCarried, driver::kBaudRate},
    {"virtual-button", FieldKind::kVirtualButton, driver::kVirtualButton},
    {"feedback", FieldKind::kFeedback, driver::kFeedback},
    {"sensitivity", FieldKind::kCarried, driver::kSensitivity},
    {"cursor-support", FieldKind::kCursorSupport, driver::kCursorSupport},
    {"acceleration", FieldKind::kAcceleration, driver::kAcceleration},
    {"speed-h", FieldKind::kSpeed, driver::kHorizontalSpeed},
    {"speed-v", FieldKind::kSpeed, driver::kVerticalSpeed},
    {"calibration-row", FieldKind::kRecordRow, driver::kRecordInForce},
    {"panel-direction", FieldKind::kPanelDirection, driver::kPanelDirection},
    {"calibration-mode", FieldKind::kCalibrationMode, driver::kCalibrationMode},
}};

// The panel's variable of each setting byte.
constexpr std::array<int16_t panel::State::*, driver::kSettingBytes> kVariables{
    &panel::State::P_SERIALPO, &panel::State::P_BAUDRATE, &panel::State::P_VIRTUALB, &panel::State::P_FEEDBACK,
    &panel::State::P_SENSITIV, &panel::State::P_CURSORSU, &panel::State::P_ACCELERA, &panel::State::P_MOUSEHSP,
    &panel::State::P_MOUSEVSP, &panel::State::P_CALIBRAT, &panel::State::P_PANELDIR, &panel::State::P_CALIBMOD,
};

std::vector<Field> make_fields() {
  std::vector<Field> fields;
  for (const ByteField& b : kByteFields) fields.push_back(Field{std::string(b.name), b.kind, b.offset});
  // Names run from "record-1-x1" on, with two bytes to a value. Six values for each of 43 rows
  // make 516 bytes, which are the bytes 12-527 that the fields command prints.
  for (int row = kFirstRow; row <= kLastRow; ++row)
    for (std::size_t v = 0; v < kRecordValueNames.size(); ++v)
      fields.push_back(Field{"record-" + std::to_string(row) + "-" + std::string(kRecordValueNames[v]),
                             FieldKind::kRecordValue, driver::record_offset(row) + 2 * v, row, static_cast<int>(v)});
  return fields;
}

// The value names of a mode field.
std::span<const std::string_view> names_of(FieldKind kind) {
  switch (kind) {
    case FieldKind::kSerialPort: return panel::A_SERIALPO;
    case FieldKind::kVirtualButton: return panel::A_VIRTUALB;
    case FieldKind::kFeedback: return panel::A_FEEDBACK;
    case FieldKind::kCursorSupport: return panel::A_CURSORSU;
    case FieldKind::kAcceleration: return panel::A_ACCELERA;
    // Kinds without a name table get an empty span, which unmatched_reason turns into the plain
    // "is not one of its values".
    default: return {};
  }
}

// The main-menu entry whose value text shows the field.
int menu_entry_of(FieldKind kind) {
  switch (kind) {
    case FieldKind::kSerialPort: return 1;
    case FieldKind::kVirtualButton: return 2;
    case FieldKind::kFeedback: return 3;
    case FieldKind::kCursorSupport: return 4;
    // Both speeds share this entry, so value_text gives the same text for speed-h and speed-v.
    case FieldKind::kSpeed: return 5;
    case FieldKind::kAcceleration: return 6;
    // Must not reach menu_text, which subtracts 1 to index the menu; value_text deals with these
    // kinds before it asks for an entry.
    default: return 0;
  }
}

std::string menu_text(const panel::State& state, int entry) {
  // SET_MENU_O fills the entry in the variables it is given: a copy of the
  // one menu entry's neighbourhood would do, but the whole copy is simplest.
  auto copy = std::make_unique<panel::State>(state);
  // Laid out afresh so that nothing left in the copied menu can show up in the text.
  copy->A_MENU = panel::kMenuLayout;
  NoPc no_pc;
  panel::Context context{no_pc, *copy};
  SET_MENU_O(context, entry);
  // Entries count from 1, the array from 0. The text is copied into a string because the state it
  // lies in goes away on return.
  return std::string(copy->A_MENU[static_cast<std::size_t>(entry - 1)].value.view());
}

// The number shown is one above the stored value: 0 reads "CalibrationMode #1". parse_value
// compares against this same text, so what is printed can also be typed.
std::string calibration_mode_text(int value) { return "CalibrationMode #" + std::to_string(value + 1); }

}  // namespace

const std::vector<Field>& settings_fields() {
  // Built on the first call and not changed afterwards, so the pointers find_field returns stay
  // good until the program ends.
  static const std::vector<Field> fields = make_fields();
  return fields;
}

// The name must match exactly, capitals included; an unknown one gives null, which the caller has
// to test.
const Field* find_field(std::string_view name) {
  for (const Field& f : settings_fields())
    if (f.name == name) return &f;
  return nullptr;
}

Settings::Settings() : state_(std::make_unique<panel::State>()) {}
Settings::~Settings() = default;
// Copies the whole state, not the pointer, so write_settings can change the copy it was passed
// without touching the caller's settings.
Settings::Settings(const Settings& other) : state_(std::make_unique<panel::State>(*other.state_)) {}
Settings& Settings::operator=(const Settings& other) {
  if (this != &other) *state_ = *other.state_;
  return *this;
}

Settings Settings::from_file(std::span<const uint8_t, driver::kSettingsFileBytes> bytes) {
  Settings settings;
  panel::State& s = *settings.state_;
  // The decoders work on the state alone, so the bytes have to be in P_INF_DATA before they run.
  std::copy(bytes.begin(), bytes.end(), s.P_INF_DATA.begin());
  panel::decode_setting_bytes(s);
  panel::decode_calibration_records(s);
  return settings;
}

Settings Settings::defaults() {
  std::array<uint8_t, driver::kBlockBytes> block{};
  driver::fill_default_block(driver::Block{block});
  // Only the first kSettingsFileBytes of the driver's block are used. Going through from_file
  // means that defaults and a file that was read are decoded alike.
  return from_file(std::span<const uint8_t, driver::kSettingsFileBytes>(block.data(), driver::kSettingsFileBytes));
}

SettingsBytes Settings::file_bytes() const {
  SettingsBytes bytes{};
  panel::encode_settings_file(*state_, bytes);
  return bytes;
}

int Settings::value(const Field& field) const {
  if (field.kind == FieldKind::kRecordValue)
    return state_->A_CALIBRAT[static_cast<std::size_t>(field.row - 1)][static_cast<std::size_t>(field.value_index)];
  // kVariables is indexed by the byte's offset, so its entries must stay in byte order. They all
  // have the same type, so the compiler would not notice two that changed places.
  return (*state_).*kVariables[field.offset];
}

// Stores without checking: 40000 would become -25536 in the 16-bit variable. Callers pass values
// that value_allowed has accepted.
void Settings::set(const Field& field, int value) {
  if (field.kind == FieldKind::kRecordValue) {
    state_->A_CALIBRAT[static_cast<std::size_t>(field.row - 1)][static_cast<std::size_t>(field.value_index)] =
        static_cast<int16_t>(value);
    return;
  }
  (*state_).*kVariables[field.offset] = static_cast<int16_t>(value);
}

bool value_allowed(const Field& field, long value) {
  if (field.kind == FieldKind::kRecordValue) return value >= INT16_MIN && value <= INT16_MAX;
  // The range test comes first because the cast would turn -1 into a huge unsigned number before
  // the driver's rule saw it.
  return value >= 0 && value <= 255 && driver::setting_valid(field.offset, static_cast<unsigned>(value));
}

int driver_fallback(const Field& field) {
  // The rule table covers the setting bytes only, so a record value gets a plain 0.
  return field.kind == FieldKind::kRecordValue ? 0 : driver::kSettingRules[field.offset].fallback;
}

std::string allowed_values(const Field& field) {
  // A record value's offset would lie beyond the rule table, so rule 0 stands in for it; its range
  // is not used in that case.
  const driver::SettingRule& rule = driver::kSettingRules[field.kind == FieldKind::kRecordValue ? 0 : field.offset];
  const std::string range = std::to_string(rule.min) + "-" + std::to_string(rule.max);
  switch (field.kind) {
    case FieldKind::kSerialPort:
    case FieldKind::kCarried: return range;
    case FieldKind::kVirtualButton:
    case FieldKind::kFeedback:
    case FieldKind::kCursorSupport:
    case FieldKind::kAcceleration: {
      std::string text;
      const auto names = names_of(field.kind);
      // The stored value is the position counted from 1, so the first name is printed as value 1.
      for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + std::to_string(i + 1) + " \"" + std::string(names[i]) + "\"";
      return text;
    }
    case FieldKind::kSpeed: return range + ", or 5%-100% in steps of 5%";
    case FieldKind::kRecordRow: return range + ", or a mode of the calibration page such as \"VGA 03h\" or \"101h\"";
    case FieldKind::kPanelDirection:
      return range + ", or \"normal\" or \"axes exchanged\", \"X mirrored\", \"Y mirrored\" joined by commas";
    case FieldKind::kCalibrationMode: return "0 \"CalibrationMode #1\", 1 \"CalibrationMode #2\"";
    case FieldKind::kRecordValue: return "-32768 to 32767";
  }
  return range;
}

std::string value_text(const Settings& settings, const Field& field) {
  const int value = settings.value(field);
  switch (field.kind) {
    case FieldKind::kCarried:
    case FieldKind::kRecordValue: return {};
    case FieldKind::kRecordRow:
      // A file may hold any byte here, since reading does not check it against the rules: 200
      // gives "Unknown row 200" instead of a lookup for a row that does not exist.
      if (value < kFirstRow || value > kLastRow) return "Unknown row " + std::to_string(value);
      return video_row_text(value);
    case FieldKind::kPanelDirection: return panel_direction_words(value);
    case FieldKind::kCalibrationMode: return calibration_mode_text(value);
    default: return menu_text(settings.state(), menu_entry_of(field.kind));
  }
}

// Finds out what the text means, not whether the field may hold it; a number out of range is
// returned as it is for value_allowed to refuse.
std::optional<long> parse_value(const Field& field, std::string_view typed) {
  // Numbers come first and stand for the stored value itself: 10 for a speed is the value 10, the
  // same as 50%.
  if (const auto number = parse_number(typed)) return number;
  switch (field.kind) {
    case FieldKind::kSerialPort: return std::nullopt;  // one name for any byte
    case FieldKind::kVirtualButton:
    case FieldKind::kFeedback:
    case FieldKind::kCursorSupport:
    case FieldKind::kAcceleration:
      if (const auto position = match_name(names_of(field.kind), typed)) return *position;
      return std::nullopt;
    case FieldKind::kSpeed: {
      std::string_view t = typed;
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      if (t.empty() || t.back() != '%') return std::nullopt;
      const auto percent = parse_number(t.substr(0, t.size() - 1));
      // One step is 5%, so "50%" gives 10 and "100%" gives 20, while "52%" falls between two steps
      // and is refused. "0%" gives 0, which is left to value_allowed.
      if (!percent || *percent % 5 != 0) return std::nullopt;
      return *percent / 5;
    }
    case FieldKind::kRecordRow: {
      const std::string wanted = folded(typed);
      // "row 3" folds to "row3" and leaves "3". This form always means the row, so it brings no
      // note about a mode.
      if (wanted.starts_with("row")) return parse_number(wanted.substr(3));
      for (int row = kFirstRow; row <= kLastRow; ++row) {
        const std::string option = folded(video_option_text(row));  // "vga03h"
        // Either the whole option or the part after "vga" matches, so "VGA 03h" and "03h" find the
        // same row.
        if (wanted == option || wanted == option.substr(3)) return row;
      }
      return std::nullopt;
    }
    case FieldKind::kPanelDirection:
      if (const auto code = parse_panel_direction_words(typed)) return *code;
      return std::nullopt;
    case FieldKind::kCalibrationMode: {
      const std::string wanted = folded(typed);
      for (int value = 0; value <= 1; ++value)
        if (wanted == folded(calibration_mode_text(value))) return value;
      return std::nullopt;
    }
    case FieldKind::kCarried:
    case FieldKind::kRecordValue: return std::nullopt;
  }
  return std::nullopt;
}

// Meant for text that parse_value has refused. Two or more names containing it mean that it was
// ambiguous, so they are listed for the user to choose from.
std::string unmatched_reason(const Field& field, std::string_view typed) {
  const std::string quoted = "\"" + std::string(typed) + "\"";
  const auto names = names_of(field.kind);
  const std::vector<int> candidates = names_containing(names, typed);
  if (candidates.size() < 2) return quoted + " is not one of its values";
  std::vector<std::string> texts;
  // The positions count from 1, as the stored values do.
  for (int position : candidates) texts.push_back(std::string(names[static_cast<std::size_t>(position - 1)]));
  return quoted + " matches " + quoted_list(texts);
}

std::optional<int> row_of_mode_number(std::string_view typed) {
  const std::string_view t = console::trimmed(typed);
  // Four digits at most keep std::stol within range, and empty text is turned away because
  // std::stol would throw on it.
  if (t.empty() || t.size() > 4) return std::nullopt;
  for (char c : t)
    if (c < '0' || c > '9') return std::nullopt;
  // Modes are written in hexadecimal, so "101" is read as 101h, which is 257.
  const long wanted = std::stol(std::string(t), nullptr, 16);
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    const std::string option = folded(video_option_text(row));  // "vga03h"
    // Cuts off "vga" in front and the "h" at the end: "vga03h" has 6 characters, so 2 are taken,
    // "03".
    const std::string digits = option.substr(3, option.size() - 4);
    // Compared as numbers so that "3" finds "03h" in spite of the missing zero.
    if (std::stol(digits, nullptr, 16) == wanted) return row;
  }
  return std::nullopt;
}

}  // namespace settings_tool
