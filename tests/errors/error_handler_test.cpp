// DEFERROR and errors::raise: the errors absorbed without a word, the box and
// the choices it offers, the alarm, the way back to 80x25 text from any mode,
// the fatal path with its call chain, and the checks of the program's own
// arithmetic and tables.
#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <vector>

#include "device/bios_video.h"
#include "errors/fatal_error.h"
#include "errors/file_errors.h"
#include "errors/program_checks.h"
#include "graphics/video_mode.h"
#include "host/pc/machine/speaker.h"
#include "tests/errors/errors_fixture.h"

namespace {

using errors::Decision;
using errors::ErrorRecord;
using errors_test::ErrorsTest;
using errors_test::HandlerTest;
using testing::HasSubstr;
using testing::Not;

// Builds the record that these tests raise. The two flags decide which buttons stand beside Quit,
// and the DOS code steers the rest: 5 brings up the box, 0 means there is no DOS error to show,
// and kSharingViolation is absorbed when a default exists.
ErrorRecord open_error(bool can_retry, bool can_default, uint16_t os_code = 5) {
  ErrorRecord e = errors::file_error(errors::Generic::kOpen, "X.DAT", os_code);
  e.can_retry = can_retry;
  e.can_default = can_default;
  return e;
}

// The row of the screen that holds `text`, -1 when none does.
int row_with(const host::TextScreen& s, const std::string& text) {
  // Each row is searched by itself from the top down, so the first match wins and a text that
  // wraps over two rows is not found.
  for (int r = 0; r < s.rows; ++r)
    if (s.row_text(r).find(text) != std::string::npos) return r;
  return -1;
}

TEST_F(HandlerTest, ADivisionByZeroGivesZeroAndShowsNothing) {
  // Gives the screen something to lose. On a blank screen, a handler that cleared it would pass
  // the comparison below.
  console::put_text(pc, 3, 3, "menu", 0x1E);
  const std::string before = screen();
  EXPECT_EQ(errors::divide(c, 7, 0), 0);
  EXPECT_EQ(errors::divide(c, INT32_MIN, 0), 0);
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(pc.text_screen().mode, 3);
  EXPECT_TRUE(pc.speaker().events().empty());
  EXPECT_EQ(console.err, "");
}

TEST_F(HandlerTest, ADivisionWithADivisorIsTruncatedTowardZero) {
  struct Case {
    int32_t dividend, divisor, quotient;
  };
  // Truncation makes -7/2, which is -3.5, come out as -3 where rounding down would give -4.
  // INT32_MIN / -1 would be 2147483648, one more than int32_t holds, and is expected to wrap back
  // to INT32_MIN.
  const Case cases[] = {{7, 2, 3}, {-7, 2, -3}, {7, -2, -3}, {0, 5, 0}, {INT32_MIN, -1, INT32_MIN}, {1023, 1024, 0}};
  for (const Case& k : cases) EXPECT_EQ(errors::divide(c, k.dividend, k.divisor), k.quotient) << k.dividend << "/" << k.divisor;
}

TEST_F(HandlerTest, AFileHeldByAnotherProgramTakesItsDefaultWithoutAWordWhenThereIsOne) {
  const std::string before = screen();
  // No answer is queued here, so a box shown by mistake would run out of keys and fail the test by
  // its exception.
  EXPECT_EQ(errors::raise(c, open_error(true, true, errors::kSharingViolation)), Decision::take_default());
  EXPECT_EQ(screen(), before);
  EXPECT_TRUE(pc.speaker().events().empty());

  // Without a default to take, it is asked like any other.
  ASSERT_TRUE(runs_out_of_keys([&] { errors::raise(c, open_error(true, false, errors::kSharingViolation)); }));
  EXPECT_THAT(screen(), HasSubstr("(DOS Error 32)"));

  // Only an open is let off so: any other failure with that DOS code is asked.
  ErrorRecord read = errors::file_error(errors::Generic::kRead, "X.DAT", errors::kSharingViolation);
  ASSERT_TRUE(runs_out_of_keys([&] { errors::raise(c, read); }));
  EXPECT_THAT(screen(), HasSubstr("Read error: X.DAT"));
}

// Each case raises the same record twice: once with no keys, which stops with the box still up so
// its buttons can be read, and once with the keys that should lead to the decision.
TEST_F(HandlerTest, TheBoxOffersQuitAndWhatTheRecordAllows) {
  struct Case {
    const char* name;
    bool can_retry, can_default;
    const char* buttons;
    std::vector<const char*> keys;
    Decision decision;
  };
  // Quit is lit first, so Right then Enter takes the second button, while Left wraps round to the
  // last one. The letter of a button that is not offered is ignored: in "no default" the d does
  // nothing and the r decides. Esc makes no decision, so the box comes back and takes the next
  // key.
  const std::vector<Case> cases = {
      {"both: Retry second", true, true, " Quit   Retry   Default ", {"Right", "Enter"}, Decision::retry_it()},
      {"both: Default third", true, true, " Quit   Retry   Default ", {"Left", "Enter"}, Decision::take_default()},
      {"by first letter", true, true, " Quit   Retry   Default ", {"d"}, Decision::take_default()},
      {"no default", true, false, " Quit   Retry ", {"d", "r"}, Decision::retry_it()},
      {"no retry", false, true, " Quit   Default ", {"r", "Right", "Enter"}, Decision::take_default()},
      {"Esc asks again", true, true, " Quit   Retry   Default ", {"Esc", "Esc", "r"}, Decision::retry_it()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const ErrorRecord e = open_error(k.can_retry, k.can_default);
    ASSERT_TRUE(runs_out_of_keys([&] { errors::raise(c, e); }));
    const host::TextScreen box = pc.text_screen();
    const int buttons = row_with(box, " Quit ");
    // Must stop the case here, because row_text would otherwise be asked for row -1.
    ASSERT_GE(buttons, 0) << box.text();
    std::string row = box.row_text(buttons);
    EXPECT_THAT(row, HasSubstr(k.buttons));
    if (!k.can_retry) {
      EXPECT_THAT(row, Not(HasSubstr("Retry")));
    }
    if (!k.can_default) {
      EXPECT_THAT(row, Not(HasSubstr("Default")));
    }

    // The first raise has already sounded its alarm. Without this the count below would be 22
    // instead of 11.
    pc.speaker().clear_events();
    // Only queues the keys. The fixture presses each one when the box is up and the program is
    // idle.
    for (const char* key : k.keys) answer({key});
    EXPECT_EQ(errors::raise(c, e), k.decision);
    EXPECT_EQ(pc.speaker().events().size(), 11u) << "one alarm, however often the box is shown";
    EXPECT_EQ(row_with(pc.text_screen(), " Quit "), -1) << "the box is gone";
  }
}

// Both typed keys would choose Quit, q by its letter and Enter because Quit is lit first. Had
// either been taken, raise would have left with ProgramExit, which runs_out_of_keys does not
// catch.
TEST_F(HandlerTest, AKeyTypedBeforeTheBoxShowsDoesNotAnswerIt) {
  type_ahead("q");
  type_ahead("Enter");
  ASSERT_TRUE(runs_out_of_keys([&] { errors::raise(c, open_error(true, true)); }));
  EXPECT_THAT(screen(), HasSubstr(" Quit   Retry   Default "));
  EXPECT_EQ(console.err, "");
}

TEST_F(HandlerTest, TheBoxShowsTheDosErrorOnALineOfItsOwn) {
  ASSERT_TRUE(runs_out_of_keys([&] { errors::raise(c, open_error(true, true, 5)); }));
  host::TextScreen s = pc.text_screen();
  const int message = row_with(s, "Error! FILE/1  Open error: X.DAT");
  ASSERT_GE(message, 0) << s.text();
  // The DOS error must be on the very next row. If it were missing, row_with would give -1, which
  // cannot equal message + 1 once the check above has passed.
  EXPECT_EQ(row_with(s, "(DOS Error 5)"), message + 1);
  EXPECT_THAT(s.row_text(message), Not(HasSubstr("DOS Error")));

  // With DOS code 0 the line is left out altogether, not shown as error 0.
  ASSERT_TRUE(runs_out_of_keys([&] { errors::raise(c, open_error(true, true, 0)); }));
  s = pc.text_screen();
  EXPECT_GE(row_with(s, "Error! FILE/1  Open error: X.DAT"), 0);
  EXPECT_THAT(s.text(), Not(HasSubstr("DOS Error")));
}

TEST_F(HandlerTest, TheAlarmSoundsItsElevenTonesBeforeTheBoxWaits) {
  ASSERT_TRUE(runs_out_of_keys([&] { errors::raise(c, open_error(true, true)); }));
  const auto& events = pc.speaker().events();
  // The pattern is one 2000 Hz tone and four of 1000 Hz, played twice, then a closing 3200 Hz: 5 +
  // 5 + 1 = 11 tones.
  const std::vector<double> hz = {2000, 1000, 1000, 1000, 1000, 2000, 1000, 1000, 1000, 1000, 3200};
  ASSERT_EQ(events.size(), hz.size());
  // One tick of the PC's timer, about 54.9 ms.
  constexpr double kTickNs = 54925493.0;
  for (size_t i = 0; i < hz.size(); ++i) {
    SCOPED_TRACE(i);
    // The speaker's timer divides its clock by a whole number, so a tone can only come close to
    // the frequency asked for. One percent allows 20 Hz either way at 2000 Hz.
    EXPECT_NEAR(events[i].hz, hz[i], hz[i] * 0.01);
    // The last tone lasts two ticks, about 110 ms, and the others one. The tolerance is a
    // twentieth of a single tick in both cases.
    const double ticks = i + 1 == hz.size() ? 2 : 1;
    EXPECT_NEAR(static_cast<double>(events[i].duration_ns), ticks * kTickNs, kTickNs * 0.05);
  }
}

TEST_F(HandlerTest, AnErrorInAnyModeIsAskedIn80x25Text) {
  struct Case {
    const char* name;
    bool vesa;
    int mode;
    bool through_vesa;
  };
  const Case cases[] = {
      {"VESA 640x480 256 colours", true, 0x101, true},
      {"VGA 320x200 through the VESA BIOS", true, 0x13, true},
      {"VGA 640x480 16 colours, no VESA BIOS", false, 0x12, false},
      {"40-column text", true, 0x01, false},
      {"132x43 VESA text", true, 0x10A, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    machine.vesa = k.vesa;
    if (k.through_vesa)
      ASSERT_EQ(SET_VIDEO(c.graphics(), k.mode), 0);
    else
      device::SET_VMODE(pc, k.mode);
    const host::TextScreen before = pc.text_screen();
    ASSERT_FALSE(before.text_mode && before.cols == 80 && before.rows == 25 && before.mode == 3);

    ASSERT_TRUE(runs_out_of_keys([&] { errors::raise(c, open_error(true, true)); }));
    const host::TextScreen s = pc.text_screen();
    EXPECT_EQ(s.mode, 3);
    EXPECT_TRUE(s.text_mode);
    EXPECT_EQ(s.cols, 80);
    EXPECT_EQ(s.rows, 25);
    EXPECT_GE(row_with(s, "Error! FILE/1  Open error: X.DAT"), 0) << s.text();
    if (k.vesa) {
      EXPECT_EQ(state.graphics.video.mode, 3) << "recorded for the graphics routines";
    }
  }
}

// A routine of the program that fails to open its file.
int g_raise_line = 0;
// The default argument is evaluated where OPEN_DATA is called, so `caller` carries the line of the
// call and not a line in here. That line is what the chain prints for the routine outside.
void OPEN_DATA(panel::Context& c, uint16_t os_code, errors::Caller caller = errors::Caller::here()) {
  ACTIVE_ROUTINE("OPEN_DATA", caller);
  const ErrorRecord e = open_error(true, true, os_code);
  // The assignment and the raise must share one source line, because raise records the line it is
  // called from and the test compares it with g_raise_line.
  g_raise_line = __LINE__; errors::raise(c, e);
}

TEST_F(HandlerTest, QuitClearsTheScreenPrintsTheMessageAndTheChainAndEndsWith254) {
  struct Case {
    uint16_t os_code;
    std::string message;
  };
  const Case cases[] = {{5, "Error! FILE/1  Open error: X.DAT (DOS Error 5) "},
                        {0, "Error! FILE/1  Open error: X.DAT"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.os_code);
    console.out.clear();
    console.err.clear();
    // Started inside the loop so that each case has a chain of its own, with nothing left from the
    // case before.
    ACTIVE_PROGRAM("PADCONF");
    int call_line = 0;
    answer({"Enter"});  // Quit is the button lit first
    // As in OPEN_DATA, `__LINE__` and the call stay on one line, so that call_line equals the
    // number printed after PADCONF.
    EXPECT_EQ(exit_status([&] { call_line = __LINE__; OPEN_DATA(c, k.os_code); }), errors::kFatalExitStatus);
    // The chain runs from the innermost routine outward. With a DOS code the message ends in a
    // blank after the bracket, and the last chain line has no line end of its own.
    EXPECT_EQ(console.err, "\r\n" + k.message + "\r\nCalled from OPEN_DATA [" + std::to_string(g_raise_line) +
                               "]\r\nCalled from PADCONF [" + std::to_string(call_line) + "]");
    EXPECT_EQ(console.out, "\r\n");

    // On a screen cleared in white on black, standard error shows from the
    // top: an empty line, the message, the chain, and the cursor on the line
    // after it.
    const host::TextScreen s = pc.text_screen();
    EXPECT_EQ(s.mode, 3);
    EXPECT_EQ(s.row_text(0), std::string(80, ' '));
    EXPECT_EQ(s.row_text(1).substr(0, k.message.size()), k.message);
    EXPECT_EQ(s.row_text(2).substr(0, 22), "Called from OPEN_DATA ");
    EXPECT_EQ(s.row_text(3).substr(0, 20), "Called from PADCONF ");
    for (int r = 4; r < 25; ++r) EXPECT_EQ(s.row_text(r), std::string(80, ' ')) << r;
    for (const host::ScreenCell& cell : s.cells) ASSERT_EQ(cell.attr, 0x07) << "white on black";
    // Standard error stops at the end of row 3, so the line end found in console.out is what
    // brings the cursor to the start of row 4.
    EXPECT_EQ(s.cursor_row, 4);
    EXPECT_EQ(s.cursor_col, 0);
  }
}

TEST_F(HandlerTest, AnIndexOutsideItsListCanOnlyQuit) {
  EXPECT_EQ(errors::checked_index(c, 0, 43, "A_VIDEO"), 0u);
  // 42 is the last valid index of a list of 43, and the 43 in the cases below is the first one
  // past it.
  EXPECT_EQ(errors::checked_index(c, 42, 43, "A_VIDEO"), 42u);
  EXPECT_TRUE(pc.speaker().events().empty());

  struct Case {
    int32_t index;
    const char* message;
  };
  const Case cases[] = {{43, "Error! TABLE/1  Index outside the list: A_VIDEO[43] of 43"},
                        {-1, "Error! TABLE/1  Index outside the list: A_VIDEO[-1] of 43"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    console.err.clear();
    ASSERT_TRUE(runs_out_of_keys([&] { errors::checked_index(c, k.index, 43, "A_VIDEO"); }));
    const host::TextScreen s = pc.text_screen();
    const int buttons = row_with(s, " Quit ");
    ASSERT_GE(buttons, 0) << s.text();
    EXPECT_THAT(s.row_text(buttons), Not(HasSubstr("Retry")));
    EXPECT_THAT(s.row_text(buttons), Not(HasSubstr("Default")));

    // The r and d are ignored, Esc brings the box back, and Enter then takes Quit, the only
    // button.
    answer({"r", "d", "Esc", "Enter"});  // neither Retry nor Default is there to take
    EXPECT_EQ(exit_status([&] { errors::checked_index(c, k.index, 43, "A_VIDEO"); }), errors::kFatalExitStatus);
    EXPECT_EQ(console.err, std::string("\r\n") + k.message) << "no routine of the program on the chain";
  }
}

TEST_F(ErrorsTest, WithoutAHandlerAnErrorEndsTheProgramAtOnceIn80x25Text) {
  struct Case {
    const char* name;
    void (*raise)(panel::Context&);
    const char* message;
  };
  const Case cases[] = {
      {"a file error", [](panel::Context& context) { errors::raise(context, open_error(true, true)); },
       "\r\nError! FILE/1  Open error: X.DAT (DOS Error 5) "},
      {"a division by zero", [](panel::Context& context) { errors::divide(context, 1, 0); },
       "\r\nError! MATH/1  Division by zero: /"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    console.err.clear();
    ASSERT_EQ(SET_VIDEO(c.graphics(), 0x101), 0);
    EXPECT_EQ(exit_status([&] { k.raise(c); }), errors::kFatalExitStatus);
    EXPECT_EQ(console.err, k.message);
    EXPECT_TRUE(pc.speaker().events().empty()) << "nobody is asked";
    EXPECT_EQ(pc.text_screen().mode, 3);
  }
}

TEST_F(HandlerTest, AnAnswerTheRecordDoesNotAllowEndsTheProgram) {
  struct Case {
    const char* name;
    ErrorRecord e;
    Decision answer;
    bool ends;
  };
  ErrorRecord zero;
  zero.generic = errors::Generic::kZeroDivision;
  // Retry and default each need their own flag. A result is accepted for the division by zero but
  // not for a file error, even one that allows both retry and default.
  const Case cases[] = {
      {"a retry that can be", open_error(true, false), Decision::retry_it(), false},
      {"a retry that cannot", open_error(false, true), Decision::retry_it(), true},
      {"a default that can be", open_error(false, true), Decision::take_default(), false},
      {"a default where there is none", open_error(true, false), Decision::take_default(), true},
      {"a result for a division", zero, Decision::result(5), false},
      {"a result for a file", open_error(true, true), Decision::result(5), true},
  };
  // Static because the handler below is a lambda without captures, which can still read a variable
  // of static storage.
  static Decision answer;
  state.error_system.handler = [](panel::Context&, const ErrorRecord&, errors::Caller) { return answer; };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    answer = k.answer;
    Decision got{};
    const int status = exit_status([&] { got = errors::raise(c, k.e); });
    // exit_status gives -1 when raise comes back, so an answer that is allowed must yield -1 and
    // one that is not must yield the fatal status.
    EXPECT_EQ(status, k.ends ? errors::kFatalExitStatus : -1);
    if (!k.ends) {
      EXPECT_EQ(got, k.answer);
    }
  }
}

}  // namespace
