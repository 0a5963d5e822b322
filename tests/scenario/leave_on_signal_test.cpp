// The control panel at a terminal, ended from outside: Ctrl+C, a hang-up,
// SIGTERM or a terminal that went away leave it by its own way out, so what
// the user confirmed is saved; a second Ctrl+C ends it at once with the
// files as they were; Ctrl+Z and a stop from outside hand the terminal back
// and draw the whole screen again on return.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/pty_program.h"

namespace {

using namespace std::chrono_literals;
using test_support::PtyProgram;
using test_support::TempFolder;

constexpr size_t kFeedbackByte = 3;  // in QMPS2.INI
constexpr unsigned char kTouchOnOnly = 2, kLiftOffOnly = 3;
const std::string kDown = "\x1b[B";
const std::string kLeaveScreen = "\x1b[?1049l", kEnterScreen = "\x1b[?1049h";

int feedback_in(const std::filesystem::path& folder) {
  const std::vector<unsigned char> bytes = test_support::read_file(folder / "QMPS2.INI");
  return bytes.size() == 528 ? bytes[kFeedbackByte] : -1;
}

// Whether `text` comes in what the program writes after its first `from` bytes.
bool comes_after(const PtyProgram& program, size_t from, const std::string& text, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const std::string out = program.output();
    if (out.size() > from && out.find(text, from) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
}

class AtTheTerminal : public ::testing::Test {
 protected:
  void start(const std::vector<int>& ignored = {}) {
    padconf_.emplace(PADCONF_PROGRAM, std::vector<std::string>{"--dir", dir_->path().string()}, ignored);
    ASSERT_TRUE(padconf_->wait_for_output("Save & Exit", 20s)) << padconf_->output();
    std::this_thread::sleep_for(300ms);  // the main screen takes keys once drawn
    ASSERT_EQ(feedback_in(dir_->path()), kTouchOnOnly);
  }
  void press(const std::string& key) {
    padconf_->type(key);
    std::this_thread::sleep_for(250ms);
  }
  // The feedback page, "Lift off only" chosen there.
  void choose_lift_off_on_page() {
    press(kDown);
    press(kDown);
    const size_t before = padconf_->output().size();
    press("\r");
    ASSERT_TRUE(comes_after(*padconf_, before, "Both touch on", 5s)) << "the page did not open";
    press(kDown);
  }
  // ... and confirmed with OK.
  void confirm_lift_off() {
    choose_lift_off_on_page();
    press("\t");
    press("\t");
    press("\r");
    std::this_thread::sleep_for(500ms);
  }
  std::optional<int> wait_for_exit() { return padconf_->wait_for_exit(15s); }
  std::string output() const { return padconf_->output(); }

  std::optional<TempFolder> dir_{std::in_place};
  std::optional<PtyProgram> padconf_;
};

struct Ending {
  const char* name;
  std::function<void(PtyProgram&)> end;
  bool terminal_stays;  // the messages can still be read there
};
void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class EndedFromOutside : public AtTheTerminal, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndedFromOutside, SavesTheConfirmedChangeAndEndsWithTheProgramsStatus) {
  // A closed terminal without the hang-up signal: only the failing reads
  // and writes tell.
  start(GetParam().terminal_stays ? std::vector<int>{} : std::vector<int>{SIGHUP});
  confirm_lift_off();
  GetParam().end(*padconf_);
  EXPECT_EQ(wait_for_exit(), 0) << output();
  EXPECT_EQ(feedback_in(dir_->path()), kLiftOffOnly);
  for (const auto& entry : std::filesystem::directory_iterator(dir_->path()))
    EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();
  if (!GetParam().terminal_stays) return;
  const std::string out = output();
  const size_t left = out.rfind(kLeaveScreen);
  ASSERT_NE(left, std::string::npos) << "the terminal was not put back";
  const size_t saved = out.find("Save All Settings To C:\\QMPS2.INI ... OK", left);
  EXPECT_NE(saved, std::string::npos) << out.substr(left);
  EXPECT_NE(out.find("padconf: C:\\QMPS2.INI is " + (dir_->path() / "QMPS2.INI").string(), saved), std::string::npos)
      << out.substr(left);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndedFromOutside,
    ::testing::Values(Ending{"ctrl_c", [](PtyProgram& p) { p.type("\x03"); }, true},
                      Ending{"sighup", [](PtyProgram& p) { p.signal(SIGHUP); }, true},
                      Ending{"sigterm", [](PtyProgram& p) { p.signal(SIGTERM); }, true},
                      Ending{"terminal_closed", [](PtyProgram& p) { p.hang_up(); }, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// SIGTERM on an open page: the page goes as Esc takes it away (the choice
// not made), then the program's exit sequence saves.
TEST_F(AtTheTerminal, SigtermOnAPageLeavesItAsEscDoes) {
  start();
  choose_lift_off_on_page();
  padconf_->signal(SIGTERM);
  EXPECT_EQ(wait_for_exit(), 0) << output();
  EXPECT_EQ(feedback_in(dir_->path()), kTouchOnOnly);
  EXPECT_NE(output().find("Save All Settings To C:\\QMPS2.INI ... OK"), std::string::npos);
}

// The second Ctrl+C does not wait for the exit sequence to end: the run
// ends with the interrupt's status, the settings file whole, as it stood
// (the program saves within milliseconds of the first).
TEST_F(AtTheTerminal, ASecondCtrlCEndsAtOnce) {
  start();
  confirm_lift_off();
  // Apart: two signals that come together are one.
  padconf_->type("\x03");
  std::this_thread::sleep_for(5ms);
  padconf_->type("\x03");
  EXPECT_EQ(wait_for_exit(), 128 + SIGINT) << output();
  const int feedback = feedback_in(dir_->path());
  EXPECT_TRUE(feedback == kTouchOnOnly || feedback == kLiftOffOnly) << feedback;
  EXPECT_NE(output().rfind(kLeaveScreen), std::string::npos) << "the terminal was not put back";
}

// Ctrl+C twice in a row during the save: wherever the stop lands, the
// settings file is the old one or the new one, whole, under its name.
TEST_F(AtTheTerminal, ASecondCtrlCDuringTheSaveLeavesTheOldFileOrTheNew) {
  for (const auto delay : {0ms, 20ms, 60ms, 150ms}) {
    SCOPED_TRACE(std::to_string(delay.count()) + " ms after Esc");
    dir_.emplace();
    start();
    confirm_lift_off();
    padconf_->type("\x1b");  // the program's own way out, which saves
    std::this_thread::sleep_for(delay);
    padconf_->type("\x03\x03");
    const std::optional<int> status = wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(*status == 0 || *status == 128 + SIGINT) << *status;
    const int feedback = feedback_in(dir_->path());
    EXPECT_TRUE(feedback == kTouchOnOnly || feedback == kLiftOffOnly) << feedback;
    padconf_.reset();
  }
}

// Ctrl+Z puts the terminal back before the stop and takes it again after
// (here the stop itself is left out: a process group no shell looks after
// is not stopped); a stop from outside and SIGCONT have the whole screen
// drawn again. Keys work as before after both.
TEST_F(AtTheTerminal, SuspendAndContinueDrawTheScreenAgain) {
  start();
  size_t mark = output().size();
  padconf_->type("\x1a");
  ASSERT_TRUE(comes_after(*padconf_, mark, kLeaveScreen, 5s)) << "Ctrl+Z did not put the terminal back";
  mark = output().find(kLeaveScreen, mark);
  ASSERT_TRUE(comes_after(*padconf_, mark, kEnterScreen, 5s)) << "the terminal was not taken again";
  EXPECT_TRUE(comes_after(*padconf_, output().find(kEnterScreen, mark), "Save & Exit", 5s)) << "no redraw";

  padconf_->signal(SIGSTOP);
  std::this_thread::sleep_for(200ms);
  mark = output().size();
  padconf_->signal(SIGCONT);
  EXPECT_TRUE(comes_after(*padconf_, mark, "Various Functions", 5s)) << "no redraw after SIGCONT";

  std::this_thread::sleep_for(300ms);
  padconf_->type("\x1b");
  ASSERT_TRUE(padconf_->wait_for_output("Save All Settings To", 10s));
  EXPECT_EQ(wait_for_exit(), 0) << output();
}

}  // namespace
