/*
 * Builds the prompt in two steps: the wording for the target and form is put together, then the
 * lines are padded with blanks to a common length. Callers can therefore take the length of F_STR1
 * as the width of the whole block.
 */
#include "calibration/prompts.h"

#include <string_view>

namespace calibration {
namespace {

// Ordered by target number, corners first; the n <= 4 test for the ending relies on that.
constexpr std::string_view kPlaces[] = {"TOP-LEFT", "TOP-RIGHT", "DOWN-RIGHT", "DOWN-LEFT",
                                        "TOP",      "RIGHT",     "DOWN",       "LEFT"};

// Only lengthens: a line already long enough is left as it is.
void pad_to(PromptLine& line, std::size_t length) {
  if (line.size() < length) line.append_repeated(' ', length - line.size());
}

}  // namespace

void MESG_STRIN(calibration::Prompt& p, int n, bool short_form) {
  if (n < 1 || n > 8) n = 1;
  const std::string_view place = calibration::kPlaces[n - 1];
  const std::string_view ending = n <= 4 ? "corner of the screen." : "side of the screen.";
  if (short_form) {
    p.F_STR1.assign("Please touch on the center of");
    p.F_STR2.assign("cross that show on the ").append(place);
    p.F_STR3.assign(ending);
  } else {
    p.F_STR1.assign("Please touch on the center of cross that");
    p.F_STR2.assign("show on the ").append(place).append(' ').append(ending);
    p.F_STR3.assign(" ");
  }
  std::size_t longest = p.F_STR1.size() > p.F_STR2.size() ? p.F_STR1.size() : p.F_STR2.size();
  if (short_form && p.F_STR3.size() > longest) longest = p.F_STR3.size();
  calibration::pad_to(p.F_STR1, longest);
  calibration::pad_to(p.F_STR2, longest);
  if (short_form) calibration::pad_to(p.F_STR3, longest);
}

}  // namespace calibration
