#include "panel/save_settings.h"

#include <array>

#include "console/key_input.h"
#include "console/text_output.h"
#include "pc/dos_calls.h"

namespace panel {

namespace {

constexpr uint8_t kBrightWhiteOnBlack = 0x0F;

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + ('a' - 'A')) : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

SaveOutcome write_to(pc::Machine& m, const State& s, std::string_view path, std::string_view temporary) {
  const pc::DosResult created = pc::dos_create(m, temporary);
  if (!created.ok()) return SaveOutcome::kCannotCreate;
  const auto handle = static_cast<uint16_t>(created.value);

  std::array<uint8_t, kSettingsFileBytes> bytes{};
  encode_settings_file(s, bytes);
  const pc::DosResult written = pc::dos_write(m, handle, bytes);
  const pc::DosResult closed = pc::dos_close(m, handle);
  SaveOutcome outcome = SaveOutcome::kSaved;
  if (!written.ok())
    outcome = SaveOutcome::kCannotWrite;
  else if (written.value != bytes.size())
    outcome = SaveOutcome::kDiskFull;
  else if (!closed.ok())
    outcome = SaveOutcome::kCannotClose;
  if (outcome != SaveOutcome::kSaved) {
    // The old file has not been touched yet; take the partial copy away.
    pc::dos_delete(m, temporary);
    return outcome;
  }

  const pc::DosResult deleted = pc::dos_delete(m, path);
  if (!deleted.ok() && deleted.error != pc::kDosFileNotFound) return SaveOutcome::kCannotReplace;
  if (!pc::dos_rename(m, temporary, path).ok()) return SaveOutcome::kCannotReplace;
  return SaveOutcome::kSaved;
}

void say_outcome(pc::Machine& m, SaveOutcome outcome, std::string_view path, std::string_view temporary) {
  const auto say = [&m](std::string_view text) { console::write_text(m, text); };
  switch (outcome) {
    case SaveOutcome::kSaved: say("OK"); break;
    case SaveOutcome::kNoPath: say("FAILED - the driver names no settings file"); break;
    case SaveOutcome::kCannotCreate: say("FAILED - cannot create "); say(temporary); break;
    case SaveOutcome::kCannotWrite: say("FAILED - cannot write "); say(temporary); break;
    case SaveOutcome::kDiskFull: say("FAILED - disk full writing "); say(temporary); break;
    case SaveOutcome::kCannotClose: say("FAILED - cannot close "); say(temporary); break;
    case SaveOutcome::kCannotReplace:
      say("FAILED - cannot replace ");
      say(path);
      say("; the new settings are in ");
      say(temporary);
      break;
  }
}

}  // namespace

SettingsPath temporary_settings_path(std::string_view path) {
  const std::size_t folder_end = path.find_last_of("\\/:") + 1;  // 0 when there is no folder
  std::string_view name = path.substr(folder_end);
  std::string_view extension;
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    extension = name.substr(dot + 1);
    name = name.substr(0, dot);
  }
  SettingsPath temporary(path.substr(0, folder_end));
  temporary.append(name).append(same_letters(extension, "$$$") ? ".$$1" : ".$$$");
  return temporary;
}

SaveOutcome write_settings_file(pc::Machine& m, const State& s) {
  const std::string_view path = settings_file_path(s);
  if (path.empty()) return SaveOutcome::kNoPath;
  return write_to(m, s, path, temporary_settings_path(path));
}

}  // namespace panel

bool SAVE2INI(panel::Context& c, bool show) {
  const std::string_view path = panel::settings_file_path(c.s);
  if (show) {
    console::write_line_break(c.m);
    console::write_line_break(c.m);
    // The blank steps one column right on the freshly cleared row, and keeps
    // the words apart where the output is redirected.
    console::write_text(c.m, "Save All Settings To ");
    console::write_coloured(c.m, path, panel::kBrightWhiteOnBlack);
    console::write_text(c.m, " ... ");
  }
  const panel::SaveOutcome outcome = panel::write_settings_file(c.m, c.s);
  if (show) {
    console::key_within(c.m, console::kTicksPerSecond);
    panel::say_outcome(c.m, outcome, path, panel::temporary_settings_path(path));
    console::write_line_break(c.m);
    console::write_line_break(c.m);
  }
  return outcome == panel::SaveOutcome::kSaved;
}
