/*
 * Holds the latest note and its path in static storage, a later pair replacing the earlier one,
 * until they are written out as one message.
 */
#include "dos/calibration_note.h"

#include <array>

#include "console/text_output.h"
#include "pc/dos_calls.h"

namespace dos {

namespace {

CalibrationNote g_note = CalibrationNote::kNone;
std::array<char, pc::kMaxDosPath + 16> g_path{};
std::size_t g_path_length = 0;

using console::write_text;

}  // namespace

void note_calibration_program(CalibrationNote note, std::string_view path) {
  g_note = note;
  g_path_length = 0;
  // Cut at the array's size; no terminator is stored, so g_path_length alone bounds the text.
  for (char c : path)
    if (g_path_length < g_path.size()) g_path[g_path_length++] = c;
}

void say_calibration_note(pc::Machine& m) {
  // What is wrong with the file, for each note after kNone.
  static constexpr std::string_view kWhy[] = {
      " is damaged. Copy it again from the distribution.\r\n",
      " is not the calibration program of this PADCONF.EXE. Copy both from the same distribution.\r\n",
      " comes from another build than this PADCONF.EXE. Copy both from the same distribution.\r\n",
  };
  if (g_note == CalibrationNote::kNone) return;
  write_text(m, "\r\nThe calibration did not run: ");
  write_text(m, std::string_view(g_path.data(), g_path_length));
  // The table follows the enumerators' order: kForeign is 2 and takes entry 1.
  write_text(m, kWhy[static_cast<std::size_t>(g_note) - 1]);
}

}  // namespace dos
