/*
 * Writes what a settings or serial-port file holds, as text or JSON, and compares two such files.
 * The kind of the ToolFile chooses the branch, and each report decodes the raw bytes afresh
 * through settings_of or ports_of, so no state is kept between calls. A setting byte outside its
 * range is shown as stored, along with what the driver uses instead. The comparison rests on
 * named_values, which flattens a file into a list of fixed order; differences pairs two lists by
 * position and adds the bytes after the layout, and the diff functions print what it found.
 */
#include "tools/settings/reports.h"

#include <algorithm>
#include <iomanip>
#include <optional>
#include <span>
#include <nlohmann/json.hpp>
#include <sstream>

#include "console/text_layout.h"
#include "tools/settings/panel_direction_text.h"
#include "tools/settings/port_fields.h"
#include "tools/settings/record_check.h"
#include "tools/settings/settings_fields.h"
#include "tools/settings/video_mode_text.h"

namespace settings_tool {

namespace {

using Json = nlohmann::ordered_json;

// Takes the leading bytes that the driver's layout covers. The file must be of the settings kind
// and hold at least that many bytes, because the span is built from a bare pointer.
Settings settings_of(const ToolFile& file) {
  return Settings::from_file(std::span<const uint8_t, driver::kSettingsFileBytes>(file.bytes.data(),
                                                                                  driver::kSettingsFileBytes));
}

std::array<PortView, 4> ports_of(const ToolFile& file) {
  return read_ports(std::span<const uint8_t, portsetup::P_COMX_LEN>(file.bytes.data(), portsetup::P_COMX_LEN));
}

// Blanks off both ends (the panel's texts are padded for the screen).
std::string trimmed(std::string_view text) { return std::string(console::trimmed(text)); }

// The setting bytes are the first fields; the record values follow.
std::span<const Field> setting_byte_fields() {
  // Depends on the field table listing the setting bytes ahead of the record values; a record
  // field moved to the front would show up among the settings.
  return std::span<const Field>(settings_fields()).first(driver::kSettingBytes);
}

std::string range_of(const Field& field) {
  const driver::SettingRule& rule = driver::kSettingRules[field.offset];
  return std::to_string(rule.min) + "-" + std::to_string(rule.max);
}

// For a value outside its set: what the driver does with it instead.
std::string refusal_note(const Settings& s, const Field& field) {
  const int fallback = driver_fallback(field);
  // The fallback is set in a copy so that value_text can word it like any stored value, while the
  // caller's settings keep the refused one.
  Settings with_fallback = s;
  with_fallback.set(field, fallback);
  std::string note = "out of range (" + range_of(field) + "); the driver uses " + std::to_string(fallback);
  const std::string text = value_text(with_fallback, field);
  if (!text.empty()) note += " (" + text + ")";
  return note;
}

// The value's text, with the refusal note when the value is outside its set.
std::string checked_value_text(const Settings& s, const Field& field) {
  std::string text = value_text(s, field);
  if (!value_allowed(field, s.value(field))) text += (text.empty() ? "" : " -- ") + refusal_note(s, field);
  return text;
}

// Keeps the stored byte apart from the row in use: when the byte is refused, byte still shows what
// the file holds while row is the driver's fallback.
struct RecordInForce {
  int byte = 0;
  int row = 0;  // what the driver uses
  bool valid = true;
};

RecordInForce record_in_force(const Settings& s) {
  const Field& field = *find_field("calibration-row");
  RecordInForce r;
  r.byte = s.value(field);
  r.valid = value_allowed(field, r.byte);
  r.row = r.valid ? r.byte : driver_fallback(field);
  return r;
}

int record_value(const Settings& s, int row, std::size_t index) {
  return s.state().A_CALIBRAT[static_cast<std::size_t>(row - 1)][index];
}

// The file's name, kind and size, and for a file longer than its layout
// what its reader makes of the rest.
void file_heading(const ToolFile& file, std::ostream& out) {
  out << file.path.string() << ": " << kind_name(file.kind) << ", " << file.bytes.size() << " bytes\n";
  if (file.trailing_size() > 0) {
    const std::string after = "; the " + std::to_string(file.trailing_size()) + " after them ";
    if (file.kind == FileKind::kSettings)
      out << "The driver reads the first " << file.layout_size() << " bytes" << after
          << "are no setting of it, and set keeps them as they are.\n";
    else
      out << "PORTCONF reads the first " << file.layout_size() << " bytes" << after
          << "it does not read, and it writes " << file.layout_size() << " bytes when it saves.\n";
  }
  out << "\n";
}

void show_settings_text(const ToolFile& file, std::ostream& out) {
  const Settings s = settings_of(file);
  file_heading(file, out);
  // setw lasts for one item only, but left and right stay set on the stream, so each line switches
  // to left for its first column and back to right for the numbers.
  out << std::left << std::setw(18) << "Field" << std::right << std::setw(5) << "Byte" << std::setw(7) << "Value"
      << "  Text\n";
  for (const Field& f : setting_byte_fields()) {
    const int value = s.value(f);
    const std::string text = checked_value_text(s, f);
    out << std::left << std::setw(18) << f.name << std::right << std::setw(5) << f.offset << std::setw(7) << value
        << (text.empty() ? "" : "  " + text) << "\n";
  }

  const int direction = s.value(*find_field("panel-direction"));
  out << "\nPanel direction: " << panel_direction_words(direction) << " (code " << direction << ")";
  if (direction < 0 || direction > 7) out << "; the driver uses 0 (normal)";
  out << "\n";

  const RecordInForce in_force = record_in_force(s);
  out << "Record in force: ";
  if (!in_force.valid) out << "byte 9 holds " << in_force.byte << ", no row (1-43); the driver uses ";
  out << "row " << in_force.row << ", " << video_row_text(in_force.row) << "\n  ";
  for (std::size_t v = 0; v < kRecordValueNames.size(); ++v)
    out << (v ? "  " : "") << kRecordValueNames[v] << " " << record_value(s, in_force.row, v);
  out << "\n";
  const RecordVerdict in_force_verdict = judge_record(record_of(s, in_force.row));
  if (in_force_verdict.never_calibrated) out << "  the driver's defaults: this row was never calibrated\n";
  if (!in_force_verdict.problem.empty()) out << "  cannot be right: " << in_force_verdict.problem << "\n";
  out << "\nCalibration records\n";
  out << "   Row  Mode      ";
  for (std::string_view name : kRecordValueNames) out << std::setw(7) << name;
  out << "  Mode description\n";
  // The reasons are gathered while the table is printed and listed under it; the row itself gets
  // just a ! so that the columns stay readable.
  std::vector<std::string> problems;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    out << (row == in_force.row ? " *" : "  ") << std::setw(4) << row << "  " << std::left << std::setw(9)
        << trimmed(video_option_text(row)) << std::right;
    for (std::size_t v = 0; v < kRecordValueNames.size(); ++v) out << std::setw(7) << record_value(s, row, v);
    out << "  " << trimmed(video_mode_description(row));
    const RecordVerdict verdict = judge_record(record_of(s, row));
    if (!verdict.problem.empty()) {
      out << "  !";
      problems.push_back("  row " + std::to_string(row) + " (" + trimmed(video_option_text(row)) +
                         "): " + verdict.problem);
    }
    out << "\n";
  }
  out << "(* the record in force" << (problems.empty() ? "" : "; ! a record that cannot be right") << ")\n";
  if (!problems.empty()) {
    out << "\nRecords that cannot be right\n";
    for (const std::string& line : problems) out << line << "\n";
  }
}

std::string port_notes(const PortView& p) {
  // An unknown IRQ has to be handled first: read_ports leaves controller_bytes_match false for it
  // as well, so the second test would claim that the bytes get rewritten.
  if (!p.irq_known) return "IRQ " + std::to_string(p.irq) + " is no IRQ line (0-15); PORTCONF keeps bytes 4-7 as they are";
  if (!p.controller_bytes_match)
    return "bytes 4-7 are not those of IRQ " + std::to_string(p.irq) + "; PORTCONF rewrites them when it saves";
  return {};
}

std::string hex_byte(uint8_t b) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  return {kDigits[b >> 4], kDigits[b & 15]};
}

std::string label_text(char label) {
  // Where char is signed, a label above 7Fh would be negative; the cast brings it to 128-255.
  // Printable ASCII is shown as it is and anything else by its code, so 07h becomes "byte 07h".
  const auto c = static_cast<unsigned char>(label);
  if (c >= 0x20 && c < 0x7F) return std::string(1, label);
  return "byte " + hex_byte(c) + "h";
}

void show_ports_text(const ToolFile& file, std::ostream& out) {
  file_heading(file, out);
  for (const PortView& p : ports_of(file)) {
    out << "Port " << p.port << ":  " << p.text << "  (label " << label_text(p.label) << ", address " << p.address
        << "h, IRQ " << p.irq << ")";
    if (const std::string notes = port_notes(p); !notes.empty()) out << " -- " << notes;
    out << "\n";
  }
}

// Json is the ordered kind, so keys appear in the order in which they are written here. The keys
// allowed and driver_uses exist only for a refused value, so a reader of the output must not
// expect them on each field.
Json settings_json(const ToolFile& file) {
  const Settings s = settings_of(file);
  Json fields = Json::array();
  for (const Field& f : setting_byte_fields()) {
    const int value = s.value(f);
    Json j{{"name", f.name}, {"byte", f.offset}, {"value", value}, {"text", value_text(s, f)},
           {"valid", value_allowed(f, value)}};
    if (!value_allowed(f, value)) {
      j["allowed"] = allowed_values(f);
      j["driver_uses"] = driver_fallback(f);
    }
    fields.push_back(j);
  }
  const int direction = s.value(*find_field("panel-direction"));
  // For an invalid code the three flags stay false: 12 has bit 4 set, yet the driver falls back to
  // 0 instead of exchanging the axes.
  const bool direction_valid = direction >= 0 && direction <= 7;
  Json panel_direction{{"code", direction},
                       {"words", panel_direction_words(direction)},
                       {"valid", direction_valid},
                       {"axes_exchanged", direction_valid && (direction & 4) != 0},
                       {"x_mirrored", direction_valid && (direction & 1) != 0},
                       {"y_mirrored", direction_valid && (direction & 2) != 0}};
  const RecordInForce in_force = record_in_force(s);
  Json records = Json::array();
  // Filled by the loop with a copy of the row in force, so that row must lie between kFirstRow and
  // kLastRow; otherwise this stays null and the erase below throws.
  Json in_force_json;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    Json r{{"row", row},
           {"mode", trimmed(video_option_text(row))},
           {"description", trimmed(video_mode_description(row))},
           {"in_force", row == in_force.row}};
    for (std::size_t v = 0; v < kRecordValueNames.size(); ++v) r[std::string(kRecordValueNames[v])] = record_value(s, row, v);
    const RecordVerdict verdict = judge_record(record_of(s, row));
    r["calibrated"] = !verdict.never_calibrated;
    r["plausible"] = verdict.problem.empty();
    r["problem"] = verdict.problem;
    if (row == in_force.row) in_force_json = r;
    records.push_back(r);
  }
  // The flag would be true here in every case, so it goes. byte and valid come in: with a refused
  // byte of 50, row names the driver's fallback and byte says 50.
  in_force_json.erase("in_force");
  in_force_json["byte"] = in_force.byte;
  in_force_json["valid"] = in_force.valid;
  return Json{{"file", file.path.string()},
              {"kind", "settings"},
              {"size", file.bytes.size()},
              {"trailing_bytes", file.trailing_size()},
              {"fields", fields},
              {"panel_direction", panel_direction},
              {"record_in_force", in_force_json},
              {"records", records}};
}

// Labels pass through label_text because dump throws on a string that is not valid UTF-8, and a
// lone label byte above 7Fh is not. The value bar is already UTF-8; just its padding is cut off.
Json ports_json(const ToolFile& file) {
  Json ports = Json::array();
  for (const PortView& p : ports_of(file)) {
    Json controller = Json::array();
    for (uint8_t b : p.controller_bytes) controller.push_back(b);
    ports.push_back(Json{{"port", p.port},
                         {"label", label_text(p.label)},
                         {"address", p.address},
                         {"irq", p.irq},
                         {"text", trimmed(p.text)},
                         {"irq_known", p.irq_known},
                         {"controller_bytes", controller},
                         {"controller_bytes_match", p.controller_bytes_match}});
  }
  return Json{{"file", file.path.string()},
              {"kind", "ports"},
              {"size", file.bytes.size()},
              {"trailing_bytes", file.trailing_size()},
              {"ports", ports}};
}

}  // namespace

void show_text(const ToolFile& file, std::ostream& out) {
  if (file.kind == FileKind::kSettings)
    show_settings_text(file, out);
  else
    show_ports_text(file, out);
}

void show_json(const ToolFile& file, std::ostream& out) {
  out << (file.kind == FileKind::kSettings ? settings_json(file) : ports_json(file)).dump(2) << "\n";
}

// The order of the list is a contract with differences: two files of one kind must give the same
// names at the same positions. A settings file lists all its fields, record values included; a
// port file gives 4 entries for each of its 4 ports, 16 in all. value is what gets compared, and
// text is an explanation for the reader.
std::vector<NamedValue> named_values(const ToolFile& file) {
  std::vector<NamedValue> values;
  if (file.kind == FileKind::kSettings) {
    const Settings s = settings_of(file);
    for (const Field& f : settings_fields())
      values.push_back(NamedValue{f.name, std::to_string(s.value(f)), checked_value_text(s, f)});
    return values;
  }
  for (const PortView& p : ports_of(file)) {
    const std::string prefix = "port-" + std::to_string(p.port) + "-";
    std::string controller;
    for (uint8_t b : p.controller_bytes) controller += (controller.empty() ? "" : " ") + hex_byte(b);
    values.push_back(NamedValue{prefix + "label", label_text(p.label), {}});
    values.push_back(NamedValue{prefix + "address", p.address, {}});
    values.push_back(NamedValue{prefix + "irq", std::to_string(p.irq), port_notes(p)});
    values.push_back(NamedValue{prefix + "controller-bytes", controller, {}});
  }
  return values;
}

namespace {

struct Difference {
  NamedValue a, b;
};

// The bytes after the layout, which no program reads: their number, and
// where they first differ when the files have some in common that do.
std::optional<Difference> trailing_difference(const ToolFile& a, const ToolFile& b) {
  const auto after = [](const ToolFile& f) { return std::span<const uint8_t>(f.bytes).subspan(f.layout_size()); };
  const std::span<const uint8_t> ta = after(a), tb = after(b);
  // This form of equal compares lengths too, so a tail that merely continues the other still
  // counts as a difference.
  if (std::equal(ta.begin(), ta.end(), tb.begin(), tb.end())) return std::nullopt;
  std::size_t at = 0;
  while (at < ta.size() && at < tb.size() && ta[at] == tb[at]) ++at;
  const std::string name = "trailing-bytes";
  std::string text;
  // With 3 and 5 trailing bytes that share the first 3, at stops at 3 and the text stays empty,
  // since the two counts say it all. If the second bytes differ, at is 1 and the text names byte
  // layout_size + 1, counted from 0 at the start of the file.
  if (at < ta.size() && at < tb.size()) text = "not the same from byte " + std::to_string(a.layout_size() + at) + " on";
  return Difference{NamedValue{name, std::to_string(ta.size()), {}}, NamedValue{name, std::to_string(tb.size()), text}};
}

std::vector<Difference> differences(const ToolFile& a, const ToolFile& b) {
  const std::vector<NamedValue> va = named_values(a), vb = named_values(b);
  std::vector<Difference> found;
  for (std::size_t i = 0; i < va.size() && i < vb.size(); ++i)
    if (va[i].value != vb[i].value) found.push_back(Difference{va[i], vb[i]});
  if (const auto trailing = trailing_difference(a, b)) found.push_back(*trailing);
  return found;
}

std::string with_text(const NamedValue& v) { return v.text.empty() ? v.value : v.value + " (" + v.text + ")"; }

}  // namespace

bool diff_text(const ToolFile& a, const ToolFile& b, std::ostream& out) {
  const std::vector<Difference> found = differences(a, b);
  for (const Difference& d : found) out << d.a.name << ": " << with_text(d.a) << " -> " << with_text(d.b) << "\n";
  return !found.empty();
}

// Unlike diff_text this writes a document for equal files too, with an empty list of differences.
// kind is taken from a alone, so both files must be of one kind.
bool diff_json(const ToolFile& a, const ToolFile& b, std::ostream& out) {
  const std::vector<Difference> found = differences(a, b);
  // A settings file's values are numbers; a serial-port file's are texts
  // such as the address digits.
  const bool numbers = a.kind == FileKind::kSettings;
  const auto value_json = [numbers](const NamedValue& v) {
    // stol stops at the first character that is no decimal digit, so an address such as 03F8 would
    // come out as 3; it has to stay a string. The count of trailing bytes is a number for either
    // kind.
    const bool number = numbers || v.name == "trailing-bytes";
    return Json{{"value", number ? Json(std::stol(v.value)) : Json(v.value)}, {"text", v.text}};
  };
  Json list = Json::array();
  for (const Difference& d : found) list.push_back(Json{{"name", d.a.name}, {"a", value_json(d.a)}, {"b", value_json(d.b)}});
  out << Json{{"a", a.path.string()}, {"b", b.path.string()}, {"kind", a.kind == FileKind::kSettings ? "settings" : "ports"},
              {"differences", list}}
             .dump(2)
      << "\n";
  return !found.empty();
}

}  // namespace settings_tool
