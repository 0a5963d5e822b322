// Forms over the screen: the order of fields, the checks on every way out
// but Esc, the retype through the type-ahead, colours, cursor, indicators.
#include "console/form.h"

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

#include "console/key_input.h"
#include "console/screen_cells.h"
#include "tests/console/console_fixture.h"

namespace {

using console::FormField;
using testing::ElementsAre;

// A check that notes what it was given and answers from a list (true once
// the list is used up); it can put keys in the type-ahead as it answers.
struct CheckLog {
  // One entry for each call, in order. Its length after the push is the number of the call, so the
  // first call uses answers[0]; clearing it starts the answers from the front again.
  std::vector<std::string> seen;
  std::vector<bool> answers;
  std::string stuff_on_refusal;
  // Needed only when a refusal puts keys in the type-ahead; the fixture sets it for both logs.
  pc::Machine* m = nullptr;

  // A field carries a plain function and an untyped pointer, so the log comes back through self
  // and must outlive every form that uses the field.
  static bool run(void* self, const FormField& f) {
    auto& log = *static_cast<CheckLog*>(self);
    // The field's value is already the newly typed one here: after 12x the check sees "12X ". A
    // refusal therefore comes after the value was taken, not before.
    log.seen.push_back(f.is_number() ? std::to_string(f.number()) : std::string(f.text()));
    const bool answer = log.seen.size() <= log.answers.size() ? log.answers[log.seen.size() - 1] : true;
    if (!answer && !log.stuff_on_refusal.empty()) console::stuff_keys(*log.m, log.stuff_on_refusal);
    return answer;
  }
};

class FormTest : public console_test::ConsoleTest {
 protected:
  FormTest() {
    address_check.m = &pc;
    irq_check.m = &pc;
    // At rest a field is unselected, 0x1A, and the one being edited is enhanced, 0x0A; the colour
    // test below relies on both.
    system.colours = console::colour_set("N/W,G+/N,N,N,G+/B");
  }
  // Makes fresh fields on each call, but they point to the fixture's two logs, so what the checks
  // saw adds up over several forms in one test.
  std::array<FormField, 2> port_form() {
    return {FormField::text(11, 49, "@K !!!!", "03F8", {&CheckLog::run, &address_check}),
            FormField::number(11, 59, "99", 4, {&CheckLog::run, &irq_check})};
  }
  int run(std::array<FormField, 2>& fields) { return console::run_form(pc, system, fields); }

  console::FormSystem system;
  CheckLog address_check, irq_check;
};

TEST_F(FormTest, EnterGoesThroughTheFieldsAndEndsOnTheLast) {
  auto fields = port_form();
  type("2e8");
  press({"Enter"});
  type("5");
  press({"Enter"});
  EXPECT_EQ(run(fields), console::key::kEnter);
  EXPECT_EQ(system.last_exit_key, console::key::kEnter);
  EXPECT_EQ(std::string(fields[0].text()), "2E8 ");
  EXPECT_EQ(fields[1].number(), 5);
  EXPECT_THAT(address_check.seen, ElementsAre("2E8 "));
  EXPECT_THAT(irq_check.seen, ElementsAre("5"));
  // Twelve cells from column 49: four of the address, six between the fields, then the two of the
  // number, " 5".
  EXPECT_EQ(row(11).substr(49, 12), "2E8        5") << "both fields shown at rest, the number to the right";
}

TEST_F(FormTest, EscEndsAtOnceWithoutACheck) {
  auto fields = port_form();
  type("1");
  press({"Enter"});
  type("9");
  press({"Esc"});
  EXPECT_EQ(run(fields), console::key::kEsc);
  EXPECT_EQ(system.last_exit_key, console::key::kEsc);
  EXPECT_THAT(address_check.seen, ElementsAre("1   "));
  EXPECT_TRUE(irq_check.seen.empty());
  EXPECT_EQ(fields[1].number(), 4) << "what was typed in the field left by Esc is not taken";
}

TEST_F(FormTest, EveryWayOutButEscRunsTheCheck) {
  for (const char* way_out : {"Enter", "Down", "Up", "Tab", "Shift-Tab"}) {
    SCOPED_TRACE(way_out);
    auto fields = port_form();
    // Without this the second way out would be call two, past the end of the one-entry list, and
    // would be accepted.
    address_check.seen.clear();
    address_check.answers = {false};
    // Esc ends the form without a check of its own, so the single entry in the log comes from the
    // way out under test. Up and Shift-Tab are checked as well, though no field comes before this
    // one.
    press({way_out, "Esc"});
    EXPECT_EQ(run(fields), console::key::kEsc);
    EXPECT_THAT(address_check.seen, ElementsAre("03F8"));
    EXPECT_TRUE(irq_check.seen.empty()) << "a refused field is not left";
  }
}

TEST_F(FormTest, ARefusedFieldKeepsItsTextAndStartsOverFromItsFirstCell) {
  auto fields = port_form();
  address_check.answers = {false};
  type("12x");
  press({"Enter"});
  // A 9 typed over the kept text would give "92X "; the clearing leaves "9   ".
  type("9");  // clears the field again, as the first key
  press({"Esc"});
  EXPECT_EQ(run(fields), console::key::kEsc);
  EXPECT_THAT(address_check.seen, ElementsAre("12X "));
  EXPECT_EQ(std::string(fields[0].edit_text()), "9   ");
}

TEST_F(FormTest, KeysACheckPutsInTheTypeAheadAreTypedIntoTheFieldFromItsStart) {
  auto fields = port_form();
  address_check.answers = {false};
  address_check.stuff_on_refusal = "03F8";
  type("3f8");
  press({"Enter"});
  // Keys queued now would be lost, since stuff_keys replaces what is waiting. These arrive one at
  // a time when the form idles, after the stuffed 03F8 has been typed in.
  press_later({"Enter", "Enter"});  // the second Enter passes, the third ends on the IRQ field
  EXPECT_EQ(run(fields), console::key::kEnter);
  EXPECT_THAT(address_check.seen, ElementsAre("3F8 ", "03F8"));
  EXPECT_EQ(std::string(fields[0].text()), "03F8");
  EXPECT_EQ(row(11).substr(49, 4), "03F8");
}

// Down on the last field stays there, unlike Enter, which ends the form.
TEST_F(FormTest, UpAndDownMoveBetweenFieldsAndStopAtTheEnds) {
  auto fields = port_form();
  press({"Up", "Down", "Down", "Up", "Esc"});
  run(fields);
  // Up on the first field stays, Down twice ends on the IRQ field (the
  // second Down stays there), Up comes back: every one ran a check.
  EXPECT_THAT(address_check.seen, ElementsAre("03F8", "03F8"));
  EXPECT_THAT(irq_check.seen, ElementsAre("4", "4"));
}

TEST_F(FormTest, TheFieldEditedIsEnhancedTheOthersUnselectedAndTheCursorInIt) {
  auto fields = port_form();
  press({"Right", "Right"});
  // Running out of keys leaves the form by an exception in mid-wait, so the screen still shows the
  // field being edited. Two moves right from column 49 put the cursor at 51.
  EXPECT_TRUE(runs_out_of_keys([&] { run(fields); }));
  for (int col = 49; col < 53; ++col) EXPECT_EQ(attr(11, col), 0x0A) << col;  // G+/N
  for (int col = 59; col < 61; ++col) EXPECT_EQ(attr(11, col), 0x1A) << col;  // G+/B
  EXPECT_EQ(pc.text_screen().cursor_row, 11);
  EXPECT_EQ(pc.text_screen().cursor_col, 51);

  fields = port_form();
  press({"Enter"});
  EXPECT_TRUE(runs_out_of_keys([&] { run(fields); }));
  EXPECT_EQ(attr(11, 49), 0x1A) << "the field left";
  EXPECT_EQ(attr(11, 59), 0x0A) << "the field entered";
  EXPECT_EQ(pc.text_screen().cursor_col, 59);
}

TEST_F(FormTest, TheInsertIndicatorShowsOnlyWhenSwitchedOn) {
  for (bool indicators : {true, false}) {
    SCOPED_TRACE(indicators);
    // Wipes the "Ins" of the first pass, which would otherwise still be on row 0 when the
    // indicators are off.
    console::clear_region(pc, console::whole_screen(pc), 0x07);
    system.status_indicators = indicators;
    // The mode is kept in the form system between forms, so a second Ins would switch it off.
    system.insert_mode = false;
    auto fields = port_form();
    press({"Ins"});
    type("7");
    press({"Esc"});
    run(fields);
    EXPECT_TRUE(system.insert_mode) << "insert mode stays for the next form";
    EXPECT_EQ(row(0).substr(60, 3), indicators ? "Ins" : "   ");
    EXPECT_EQ(std::string(fields[0].edit_text()), "7   ") << "the first key cleared even in insert mode";
  }
}

TEST_F(FormTest, AFormWithoutFieldsEndsAtOnce) {
  std::array<FormField, 0> none{};
  // No keys are waiting, so the answer must come without reading one.
  EXPECT_EQ(console::run_form(pc, system, none), console::key::kEnter);
}

}  // namespace
