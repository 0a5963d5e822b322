// The OEM name file and the error handler: a file that cannot be opened or
// read keeps the name without a word; a failure DOS makes for tests of the
// handler reaches it.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "errors/fatal_error.h"
#include "host/pc/dos/dos.h"
#include "host/pc/machine/speaker.h"
#include "panel/oem_name.h"
#include "tests/errors/errors_fixture.h"

namespace {

using errors_test::HandlerTest;
using testing::HasSubstr;

// The numbers DOS expects in AH for opening and reading a file. RefusingMachine compares them with
// each INT 21h call to choose which one fails.
constexpr uint8_t kDosOpen = 0x3D, kDosRead = 0x3F;
// One alarm sounds for each box, so the speaker's event count divided by this gives the number of
// boxes shown.
constexpr size_t kAlarmTones = 11;

class OemNameFileTest : public HandlerTest {
 protected:
  std::string name() const { return std::string(state.P_OEM_NAME.view()); }
  void put_name_file(const std::string& text) { test_support::write_text(drive_c / "QMDOSINF.OEM", text); }
};

// The line of a source file of the program that holds `text`, from 1; 0 when none does.
int source_line_with(const std::string& file, const std::string& text) {
  std::ifstream in(std::string(PADCONF_SOURCE_DIR) + "/" + file);
  std::string line;
  // Counting from 1 matches `__LINE__`, so the result can be compared with a line number in the
  // chain.
  for (int number = 1; std::getline(in, line); ++number)
    if (line.find(text) != std::string::npos) return number;
  // Also the result when the file cannot be opened. No source line has number 0, so the caller's
  // comparison then fails.
  return 0;
}

TEST_F(OemNameFileTest, NoFileIsNoError) {
  LOAD_LOGO(c);
  EXPECT_EQ(name(), "TouchScreen");
  EXPECT_TRUE(pc.speaker().events().empty());
  EXPECT_EQ(console.err, "");
}

// DOS refuses to open a folder (error 5): a file that cannot be opened keeps
// the name, without a box, an alarm or a word.
TEST_F(OemNameFileTest, AFolderInItsPlaceKeepsTheNameWithoutAWord) {
  std::filesystem::create_directory(drive_c / "QMDOSINF.OEM");
  const std::string before = screen();
  LOAD_LOGO(c);
  EXPECT_EQ(name(), "TouchScreen");
  EXPECT_EQ(screen(), before);
  EXPECT_TRUE(pc.speaker().events().empty());
  EXPECT_EQ(console.err, "");
}

// The launcher's test fault in DOS fails the open for the handler: the box,
// and Default keeps the name.
TEST_F(OemNameFileTest, ATestFaultOfTheOpenIsAnOpenErrorAndDefaultKeepsTheName) {
  put_name_file("ACME");
  pc.dos().fail_opens("qmdosinf.oem", -1, 5);
  ASSERT_TRUE(runs_out_of_keys([&] { LOAD_LOGO(c); }));
  const std::string box = screen();
  EXPECT_THAT(box, HasSubstr("Error! FILE/1  Open error: QMDOSINF.OEM"));
  EXPECT_THAT(box, HasSubstr("(DOS Error 5)"));
  EXPECT_THAT(box, HasSubstr(" Quit   Retry   Default "));

  answer({"d"});
  LOAD_LOGO(c);
  EXPECT_EQ(name(), "TouchScreen");
  EXPECT_EQ(console.err, "");
}

TEST_F(OemNameFileTest, RetryOpensAndReadsTheFileAgain) {
  struct Case {
    const char* name;
    uint8_t function;
    const char* message;
  };
  const Case cases[] = {{"open", kDosOpen, "Error! FILE/1  Open error: QMDOSINF.OEM"},
                        {"read", kDosRead, "Error! FILE/2  Read error: QMDOSINF.OEM"}};
  put_name_file("ACME\r\n");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The case before has left "ACME" here. Without the reset the second case would pass even if
    // nothing were read.
    state.P_OEM_NAME.assign("TouchScreen");
    pc.speaker().clear_events();
    // One refusal is enough, as this pass stops at the box and never tries again.
    machine.refuse(k.function, 5, 1);
    ASSERT_TRUE(runs_out_of_keys([&] { LOAD_LOGO(c); }));
    EXPECT_THAT(screen(), HasSubstr(k.message));
    EXPECT_EQ(pc.speaker().events().size(), kAlarmTones);

    // The first try and the first Retry both fail, each with a box answered by r, and the second
    // Retry gets through. With the pass above that makes 1 + 2 = 3 alarms.
    machine.refuse(k.function, 5, 2);  // the first pass above, then once more
    answer({"r", "r"});
    LOAD_LOGO(c);
    EXPECT_EQ(name(), "ACME") << "the second Retry found the file readable";
    EXPECT_EQ(pc.speaker().events().size(), 3 * kAlarmTones) << "a box for each failure";
  }
}

TEST_F(OemNameFileTest, AFileAnotherProgramHoldsKeepsTheNameWithoutAWord) {
  put_name_file("ACME");
  // The file itself is readable, so a LOAD_LOGO that ignored the refusal would show up as "ACME".
  machine.refuse(kDosOpen, errors::kSharingViolation, 1);
  const std::string before = screen();
  LOAD_LOGO(c);
  EXPECT_EQ(name(), "TouchScreen");
  EXPECT_EQ(screen(), before);
  EXPECT_TRUE(pc.speaker().events().empty());
}

TEST_F(OemNameFileTest, QuitEndsTheProgramNamingTheFileAndTheLineOfTheOpen) {
  put_name_file("ACME");
  machine.refuse(kDosOpen, 5, 1);
  answer({"q"});
  EXPECT_EQ(exit_status([&] { LOAD_LOGO(c); }), errors::kFatalExitStatus);
  // Finds the line by searching the source, so the test survives edits there as long as the open's
  // raise stays the first place with this text, comments included.
  const int open_line = source_line_with("panel/oem_name.cpp", "errors::raise(");  // the first is the open's
  // LOAD_LOGO is the only routine on the chain, because the test calls it without an
  // ACTIVE_PROGRAM around it.
  EXPECT_EQ(console.err, "\r\nError! FILE/1  Open error: QMDOSINF.OEM (DOS Error 5) \r\nCalled from LOAD_LOGO [" +
                             std::to_string(open_line) + "]");
  EXPECT_EQ(name(), "TouchScreen");
}

}  // namespace
