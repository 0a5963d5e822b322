/*
 * Encodes the setting variables into the settings file's bytes and has them replace the file at
 * the driver's path by way of a temporary file. write_settings_file does this silently and returns
 * a SaveOutcome; SAVE2INI calls it and, when asked, reports the result on the console. Both get
 * the temporary name from temporary_settings_path, so a failure message names the file that was
 * really used.
 */
#include "panel/save_settings.h"

#include <array>

#include "console/key_input.h"
#include "console/text_output.h"
#include "pc/file_replace.h"

namespace panel {

namespace {

constexpr uint8_t kBrightWhiteOnBlack = 0x0F;

// The shared rewrite says more than the settings file's report tells apart:
// either way the file was not put in place and the new settings are in the
// temporary file.
SaveOutcome outcome_of(pc::ReplaceOutcome outcome) {
  switch (outcome) {
    case pc::ReplaceOutcome::kReplaced: return SaveOutcome::kSaved;
    case pc::ReplaceOutcome::kCannotCreate: return SaveOutcome::kCannotCreate;
    case pc::ReplaceOutcome::kCannotWrite: return SaveOutcome::kCannotWrite;
    case pc::ReplaceOutcome::kDiskFull: return SaveOutcome::kDiskFull;
    case pc::ReplaceOutcome::kCannotClose: return SaveOutcome::kCannotClose;
    case pc::ReplaceOutcome::kOldFileStays:
    case pc::ReplaceOutcome::kNotRenamed: return SaveOutcome::kCannotReplace;
  }
  // A value that no case names counts as a failure, so it cannot be reported as "OK".
  return SaveOutcome::kCannotReplace;
}

SaveOutcome write_to(pc::Machine& m, const State& s, std::string_view path, std::string_view temporary) {
  // Starts zeroed, so a byte the encoder did not set would go out as 0.
  std::array<uint8_t, kSettingsFileBytes> bytes{};
  encode_settings_file(s, bytes);
  return outcome_of(pc::replace_file(m, path, temporary, bytes));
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
  std::array<char, SettingsPath::capacity()> name{};
  // The buffer ends with this call, so the name is returned in a SettingsPath of its own and not
  // as a view into it.
  return SettingsPath(pc::temporary_path(path, name));
}

SaveOutcome write_settings_file(pc::Machine& m, const State& s) {
  const std::string_view path = settings_file_path(s);
  // Without a path there is nothing to derive a temporary name from, so this returns before any
  // file is touched.
  if (path.empty()) return SaveOutcome::kNoPath;
  // The temporary name lives until the end of this whole expression, which keeps the view handed
  // to write_to valid throughout the save.
  return write_to(m, s, path, temporary_settings_path(path));
}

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
    // The write is already over here, so a key pressed now shortens only the pause before the
    // result and cannot interrupt the save.
    console::key_within(c.m, console::kTicksPerSecond);
    panel::say_outcome(c.m, outcome, path, panel::temporary_settings_path(path));
    console::write_line_break(c.m);
    console::write_line_break(c.m);
  }
  return outcome == panel::SaveOutcome::kSaved;
}

}  // namespace panel
