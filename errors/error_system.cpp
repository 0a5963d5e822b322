#include "errors/error_system.h"

#include <array>
#include <string_view>

#include "console/fixed_text.h"
#include "console/key_input.h"
#include "console/message_box.h"
#include "errors/alarm.h"
#include "errors/error_message.h"
#include "errors/error_screen.h"
#include "errors/fatal_error.h"

namespace {

using errors::Decision;

enum class Choice : uint8_t { kQuit, kRetry, kDefault };

// The box's buttons in order, and what each stands for.
struct Choices {
  std::array<std::string_view, 3> captions{};
  std::array<Choice, 3> meaning{};
  std::size_t count = 0;

  void add(std::string_view caption, Choice choice) {
    captions[count] = caption;
    meaning[count] = choice;
    ++count;
  }
};

bool allowed(const errors::ErrorRecord& e, const Decision& d) {
  switch (d.kind) {
    case Decision::Kind::kValue: return e.generic == errors::Generic::kZeroDivision;
    case Decision::Kind::kRetry: return e.can_retry;
    case Decision::Kind::kDefault: return e.can_default;
  }
  return false;
}

}  // namespace

namespace errors {

void MYERRORSYS(panel::Context& c) { c.s.error_system.handler = DEFERROR; }

errors::Decision DEFERROR(panel::Context& c, const errors::ErrorRecord& e, errors::Caller raised_at) {
  if (e.generic == errors::Generic::kZeroDivision) return Decision::result(0);
  if (e.generic == errors::Generic::kOpen && e.os_code == errors::kSharingViolation && e.can_default)
    return Decision::take_default();

  Choices choices;
  choices.add("Quit", Choice::kQuit);
  if (e.can_retry) choices.add("Retry", Choice::kRetry);
  if (e.can_default) choices.add("Default", Choice::kDefault);

  // The message box starts a new line at ';'.
  console::FixedText<errors::ErrorText::capacity() + 24> text(ERRORMESSA(e));
  if (e.os_code != 0) text.append(";(DOS Error ").append_number(e.os_code).append(')');

  errors::show_text_8025(c);
  errors::sound_alarm(c.m);
  // Keys typed before the box was there (a held Enter, say) were not meant
  // for it: only a key pressed with the box in sight answers it.
  console::discard_keys(c.m);
  int answer = 0;
  while (answer == 0)
    answer = console::message_box(c.m, text, std::span(choices.captions.data(), choices.count),
                                  c.s.error_system.under_box, console::kMessageBoxColours, c.s.touch_driver_found);

  // An answer that is no button is no answer: the same as Quit.
  const Choice chosen = answer >= 1 && static_cast<std::size_t>(answer) <= choices.count
                            ? choices.meaning[static_cast<std::size_t>(answer) - 1]
                            : Choice::kQuit;
  if (chosen == Choice::kQuit) errors::fatal_error(c, e, raised_at);
  return chosen == Choice::kRetry ? Decision::retry_it() : Decision::take_default();
}

Decision raise(panel::Context& c, const ErrorRecord& e, Caller caller) {
  const Handler handler = c.s.error_system.handler;
  if (handler == nullptr) {
    show_text_8025(c);
    fatal_error(c, e, caller);
  }
  const Decision d = handler(c, e, caller);
  if (!allowed(e, d)) fatal_error(c, e, caller);
  return d;
}

}  // namespace errors
