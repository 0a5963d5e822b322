// The fields of a driver settings file by their short names, held as the
// control panel holds them: its program-wide variables, filled and written
// back by the panel's own codec (panel/setting_block.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "driver/block_layout.h"
#include "state/state.h"

namespace settings_tool {

using SettingsBytes = std::array<uint8_t, driver::kSettingsFileBytes>;

enum class FieldKind {
  kCarried,          // bytes the driver keeps without using them
  kSerialPort,       // carried too, shown as the panel shows it
  kVirtualButton,
  kFeedback,
  kCursorSupport,
  kAcceleration,
  kSpeed,
  kRecordRow,        // the record in force
  kPanelDirection,
  kCalibrationMode,
  kRecordValue,      // one of the six values of a calibration record
};

struct Field {
  std::string name;  // "feedback", "record-17-x1"
  FieldKind kind;
  std::size_t offset;  // of its byte, or of its word, in the file
  int row = 0;          // record values: the record, 1-43
  int value_index = 0;  // record values: 0-5 for X1, Y1, X2, Y2, X3, Y3
};

// Every field of the file in file order: the twelve setting bytes, then the
// six values of each of the 43 records.
const std::vector<Field>& settings_fields();
const Field* find_field(std::string_view name);
// The names of the six values of a record, in file order: x1 y1 x2 y2 x3 y3.
inline constexpr std::array<std::string_view, 6> kRecordValueNames{"x1", "y1", "x2", "y2", "x3", "y3"};

// A settings file as the panel reads it at start-up.
class Settings {
 public:
  static Settings from_file(std::span<const uint8_t, driver::kSettingsFileBytes> bytes);
  // What the driver starts with when it has no settings file.
  static Settings defaults();

  SettingsBytes file_bytes() const;
  int value(const Field& field) const;
  void set(const Field& field, int value);
  const panel::State& state() const { return *state_; }

  Settings(const Settings& other);
  Settings& operator=(const Settings& other);
  Settings(Settings&&) = default;
  Settings& operator=(Settings&&) = default;
  ~Settings();

 private:
  Settings();
  std::unique_ptr<panel::State> state_;  // some 6 KB: not on the stack
};

// Whether the driver takes the value (record values: any 16-bit number).
bool value_allowed(const Field& field, long value);
// What the field may hold, for messages and help: "1 Silence, 2 Touch on only, ...".
std::string allowed_values(const Field& field);
// The value the driver falls back to for a setting byte out of its range.
int driver_fallback(const Field& field);
// The panel's text for the field's value ("Touch on only", "Horizontal 45%,
// Vertical 100%", "Unknown value 9"); empty for plain numbers.
std::string value_text(const Settings& settings, const Field& field);
// A number, or a value text as value_text writes it (letter case, blanks and
// punctuation aside, or a unique part of it: "slow"); speeds also as a
// percentage ("45%"), the record in force also as its mode ("VGA 03h",
// "101h"). Nothing when it names no value; the range is not checked here.
// The record in force also as "row N" ("row 3", "row=3"), which never reads
// as a mode.
std::optional<long> parse_value(const Field& field, std::string_view typed);

// Why parse_value takes nothing from `typed`: "\"lift off\" matches \"Lift off
// only\" and \"Both touch on & lift off\"" for a part of several value texts,
// else "\"loud\" is not one of its values".
std::string unmatched_reason(const Field& field, std::string_view typed);

// For the record in force given as a bare number ("3", "101"): the row whose
// mode has that number in hexadecimal (mode 03h: row 4), which the user may
// have meant; nothing for any other text or when no mode has that number.
std::optional<int> row_of_mode_number(std::string_view typed);

}  // namespace settings_tool
