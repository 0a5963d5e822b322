// The way out through "EXIT SETUP": the screen scrolled away, and the data
// file rewritten so that no failure leaves a part of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/pc/dos/dos.h"
#include "pc/dos_calls.h"
#include "pc/forwarding_machine.h"
#include "tests/portsetup/portconf_fixture.h"
#include "tests/support/crashing_machine.h"

namespace {

using namespace portconf_test;
namespace fs = std::filesystem;

const std::string kBanner =
    "\r\n\r\nTouchScreen - Serial Port Parameter Setup Version 7.2.PS2\r\n" + std::string(78, '-') + "\r\n";

// Port 1 moved to 2E8h, so that the new file differs from the old one.
std::vector<Step> edit_then_exit() {
  return std::vector<Step>{main_screen()} + keys({"Down", "Enter"}) + std::vector<Step>{when_at(11, 49, "03F8")} +
         keys({"2", "E", "8", "0", "Enter", "Enter", "Up", "Enter"});
}

Bytes edited_file() {
  Bytes b = standard_file();
  b[0] = 0x80;
  b[1] = 0x2E;
  return b;
}

// A machine in front of the emulated PC that answers one DOS function
// itself, with carry set and an error code, as a DOS of its own might; with
// names, only for those files (the path at DS:DX).
class DosRefusing final : public pc::ForwardingMachine {
 public:
  DosRefusing(host::EmulatedPc& pc, uint8_t function, uint16_t error,
              std::vector<std::string> only_for = {})
      : ForwardingMachine(pc), pc_(pc), function_(function), error_(error), only_for_(std::move(only_for)) {}
  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector == 0x21 && r.ah() == function_ && (only_for_.empty() || std::find(only_for_.begin(), only_for_.end(), path_at(r)) != only_for_.end())) {
      r.ax = error_;
      r.set_carry(true);
      return;
    }
    pc_.intr(vector, r);
  }

 private:
  std::string path_at(const pc::Regs& r) {
    std::string path;
    for (uint16_t i = 0; i < 128; ++i) {
      const uint8_t c = pc_.peek8(pc::FarPtr{r.ds, static_cast<uint16_t>(r.dx + i)});
      if (c == 0) break;
      path += static_cast<char>(c);
    }
    // The file's name, without the drive and folder a full name carries.
    return path.substr(path.find_last_of("\\:") + 1);
  }

  host::EmulatedPc& pc_;
  uint8_t function_;
  uint16_t error_;
  std::vector<std::string> only_for_;
};

constexpr uint8_t kDosRename = 0x56;
constexpr uint16_t kAccessDenied = 5;

class ExitTest : public PortconfTest {
 protected:
  ExitTest() { put_data_file(standard_file()); }
};

TEST_F(ExitTest, TheScreenScrollsAwayAndTheFileIsRewritten) {
  // Bytes 4-7 that do not belong to the IRQ are put right on the way out.
  Bytes old = standard_file();
  old[12] = 0x00;
  old[13] = 0x99;
  put_data_file(old);
  EXPECT_EQ(run(edit_then_exit()), 0);
  EXPECT_EQ(data_file(), edited_file());
  EXPECT_EQ(drive_c_files(), (std::vector<std::string>{"QMCOMSET.INI"})) << "no temporary file left";
  EXPECT_EQ(console.out, kBanner);
  EXPECT_TRUE(tones_heard().empty());
  const host::TextScreen s = pc.text_screen();
  for (int row = 0; row < s.rows; ++row)
    for (int col = 0; col < s.cols; ++col) ASSERT_EQ(s.at(row, col).ch, ' ') << row << "," << col;
  EXPECT_EQ(s.cursor_row, 0);
  EXPECT_EQ(s.cursor_col, 0);
  EXPECT_TRUE(s.cursor_visible);
}

TEST_F(ExitTest, AFailedRewriteSaysWhatFailedAndLosesNothing) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* message;
    Bytes data_file_after;  // empty: there is none
    std::vector<std::string> files_after;
  };
  const Case cases[] = {
      {"the write stops halfway", [this] { pc.dos().fail_next_write_after(16); },
       "\r\n\r\nFail to write file: QMCOMSET.INI!\r\n", standard_file(), {"QMCOMSET.INI"}},
      {"nothing is written", [this] { pc.dos().fail_next_write_after(0); },
       "\r\n\r\nFail to write file: QMCOMSET.INI!\r\n", standard_file(), {"QMCOMSET.INI"}},
      {"the folder is read-only",
       [this] { fs::permissions(drive_c.path(), fs::perms::owner_read | fs::perms::owner_exec); },
       "\r\n\r\nFail to create file: QMCOMSET.INI!\r\n", standard_file(), {"QMCOMSET.INI"}},
      {"the file is read-only",
       [this] { fs::permissions(drive_c / "QMCOMSET.INI", fs::perms::owner_read); },
       "\r\n\r\nFail to create file: QMCOMSET.INI!\r\n", standard_file(), {"QMCOMSET.INI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.out.clear();
    pc.speaker().clear_events();
    fs::permissions(drive_c.path(), fs::perms::owner_all);
    fs::remove(drive_c / "QMCOMSET.INI");
    put_data_file(standard_file());
    c.prepare();
    EXPECT_EQ(run(edit_then_exit()), 0);
    EXPECT_EQ(console.out, kBanner + c.message);
    EXPECT_EQ(data_file(), c.data_file_after);
    EXPECT_EQ(drive_c_files(), c.files_after);
    EXPECT_EQ(tones_heard(), (std::vector<int>{1000, 1000, 1000}));
    fs::permissions(drive_c / "QMCOMSET.INI", fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST_F(ExitTest, WhenTheNewFileCannotTakeTheOldOnesNameItSaysWhereItIs) {
  // The old file stepped aside as the backup and cannot come back either.
  DosRefusing m(pc, kDosRename, kAccessDenied, {"QMCOMSET.$$$", "QMCOMSET.$$B"});
  EXPECT_EQ(run(edit_then_exit(), &m), 0);
  EXPECT_EQ(console.out, kBanner + "\r\n\r\nFail to replace file: QMCOMSET.INI!\r\nNew settings are in file: QMCOMSET.$$$\r\n");
  EXPECT_EQ(file("QMCOMSET.$$$"), edited_file());
  EXPECT_EQ(file("QMCOMSET.$$B"), standard_file());
  EXPECT_FALSE(fs::exists(drive_c / "QMCOMSET.INI"));
  EXPECT_EQ(tones_heard(), (std::vector<int>{1000, 1000, 1000}));
}

TEST_F(ExitTest, ARefusedRenameLeavesTheOldFileInPlace) {
  struct Case {
    const char* name;
    std::vector<std::string> refused_renames;
  };
  const Case cases[] = {
      {"the old file cannot step aside", {"QMCOMSET.INI"}},
      {"the new file cannot take its name, the old one takes it back", {"QMCOMSET.$$$"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.out.clear();
    pc.speaker().clear_events();
    put_data_file(standard_file());
    DosRefusing m(pc, kDosRename, kAccessDenied, c.refused_renames);
    EXPECT_EQ(run(edit_then_exit(), &m), 0);
    EXPECT_EQ(console.out, kBanner + "\r\n\r\nFail to create file: QMCOMSET.INI!\r\n");
    EXPECT_EQ(data_file(), standard_file());
    EXPECT_EQ(drive_c_files(), (std::vector<std::string>{"QMCOMSET.INI"})) << "the temporary file is taken away";
    EXPECT_EQ(tones_heard(), (std::vector<int>{1000, 1000, 1000}));
  }
}

TEST_F(ExitTest, ACrashAtAnyStepOfTheRewriteLeavesTheOldOrTheNewFileForTheNextStart) {
  // The calls of the start, and of the whole run with the rewrite, counted
  // once; the run is stopped at each call of the rewrite in turn.
  test_support::CrashingMachine start(pc, 0);
  ASSERT_EQ(run({main_screen()}, &start), kStillRunning);
  test_support::CrashingMachine whole(pc, 0);
  ASSERT_EQ(run(edit_then_exit(), &whole), 0);
  const uint32_t all_calls = whole.calls();
  ASSERT_EQ(data_file(), edited_file());
  ASSERT_GT(all_calls, start.calls() + 4);

  for (uint32_t crash_at = start.calls() + 1; crash_at <= all_calls; ++crash_at) {
    SCOPED_TRACE("stopped at DOS file call " + std::to_string(crash_at));
    empty_drive_c();
    put_data_file(standard_file());
    test_support::CrashingMachine m(pc, crash_at);
    try {
      run(edit_then_exit(), &m);
    } catch (const test_support::Crashed&) {
      pc.set_hooks(nullptr);  // the run's hooks are gone with it
    }
    // What the stopped program held open is closed, as a new start finds it.
    for (uint16_t handle = 5; handle < 20; ++handle) pc::dos_close(pc, handle);
    const bool missing = !fs::exists(drive_c / "QMCOMSET.INI");

    // The next start reads whichever file is there and shows its ports.
    console.out.clear();
    EXPECT_EQ(run({main_screen()}), kStillRunning);
    const Bytes now = data_file();
    EXPECT_TRUE(now == standard_file() || now == edited_file()) << "neither the old file nor the new one";
    const bool said = console.out.find("QMCOMSET.INI was missing; taken back from QMCOMSET.") != std::string::npos;
    EXPECT_EQ(said, missing) << console.out;
    if (crash_at == all_calls) {
      EXPECT_EQ(now, edited_file()) << "the last call is the backup's removal";
    }
    for (uint16_t handle = 5; handle < 20; ++handle) pc::dos_close(pc, handle);
  }
}

// Killed at each call of the rewrite, in a process of its own: the data
// file keeps its name all through, old or new, and the next start finds it
// there and says nothing.
TEST_F(ExitTest, AKillAtAnyStepOfTheRewriteLeavesTheOldOrTheNewFileUnderItsName) {
  test_support::CrashingMachine start(pc, 0);
  ASSERT_EQ(run({main_screen()}, &start), kStillRunning);
  test_support::CrashingMachine whole(pc, 0);
  ASSERT_EQ(run(edit_then_exit(), &whole), 0);
  const uint32_t all_calls = whole.calls();

  for (uint32_t kill_at = start.calls() + 1; kill_at <= all_calls; ++kill_at) {
    SCOPED_TRACE("killed at DOS file call " + std::to_string(kill_at));
    empty_drive_c();
    put_data_file(standard_file());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      test_support::CrashingMachine m(pc, kill_at, test_support::CrashingMachine::Mode::kKill);
      run(edit_then_exit(), &m);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == test_support::CrashingMachine::kKilledStatus);
    EXPECT_TRUE(fs::exists(drive_c / "QMCOMSET.INI"));

    console.out.clear();
    EXPECT_EQ(run({main_screen()}), kStillRunning);
    const Bytes now = data_file();
    EXPECT_TRUE(now == standard_file() || now == edited_file()) << "neither the old file nor the new one";
    EXPECT_EQ(console.out.find("was missing"), std::string::npos) << console.out;
    EXPECT_FALSE(fs::exists(drive_c / "QMCOMSET.$$B")) << "the start takes away the backup the kill left";
    for (uint16_t handle = 5; handle < 20; ++handle) pc::dos_close(pc, handle);
  }
}

}  // namespace
