// One data folder used by several programs at once: a program holds the
// folder for its whole run, a second one stops at once with a message
// naming the first (at the terminal) or waits for it (headless), and many
// in parallel never leave the files missing, empty or set back.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "host/app/sample_data.h"
#include "host/pc/dos/dos_paths.h"
#include "host/pc/dos/folder_lock.h"
#include "tests/support/default_settings.h"
#include "tests/support/program_run.h"
#include "tests/support/pty_program.h"

namespace {

using namespace std::chrono_literals;
using test_support::PtyProgram;
using test_support::RunResult;
using test_support::TempFolder;
namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// Settings that no session below changes: feedback, acceleration and a
// calibration record away from their defaults, speeds 5 and 7.
Bytes starting_settings() {
  std::vector<uint8_t> bytes = test_support::default_settings({1, 3, 1, 3, 64, 1, 2, 5, 7, 4, 0, 0});
  bytes[12 + 4 * 12] = 77;
  return Bytes(bytes.begin(), bytes.end());
}

std::string keys(const std::string& key, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += "key " + key + "\n";
  return lines;
}

// A session that sets both pointer speeds on the Mouse Speed page (1-20,
// 5 % a step) and saves.
std::string speed_session(int horizontal, int vertical) {
  const auto percent = [](int v) { return std::to_string(v * 5) + "%"; };
  char bytes[8];
  std::snprintf(bytes, sizeof bytes, "%02X%02X", horizontal, vertical);
  return "expect \"Save & Exit\"\n" + keys("Up", 3) + "key Enter\nexpect-at 8 19 \" Adjustment \"\n" +
         "key Space\nexpect-at 6 20 \"[ ]\"\nkey Tab\n" + keys("Left", 20) + keys("Right", horizontal - 1) +
         "key Down\n" + keys("Left", 20) + keys("Right", vertical - 1) + "key Tab\nkey Right\nkey Enter\n" +
         "expect \"Horizontal " + percent(horizontal) + ", Vertical " + percent(vertical) + "\"\n" +
         "key Esc\nexpect \"Save All Settings To\"\nkey Enter\nexpect-file QMPS2.INI " + bytes + "@7\n";
}

// A data folder the launcher made, with the settings above in it.
class SharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::write_text(root / "leave.script", "key Esc\nexpect \"Save All Settings To\"\nkey Enter\n");
    ASSERT_EQ(test_support::run_program(PADCONF_PROGRAM, {"--dir", folder.string(), "--script",
                                                          (root / "leave.script").string()})
                  .status,
              0);
    test_support::write_file(folder / "QMPS2.INI", starting_settings());
    listing = test_support::folder_listing(folder);
  }
  // padconf at a terminal of its own, on the main menu.
  std::unique_ptr<PtyProgram> hold_with_padconf() {
    auto holder = std::make_unique<PtyProgram>(PADCONF_PROGRAM, std::vector<std::string>{"--dir", folder.string()});
    EXPECT_TRUE(holder->wait_for_output("Save & Exit", 20s)) << holder->output();
    return holder;
  }
  void leave(PtyProgram& holder) {
    std::this_thread::sleep_for(300ms);
    holder.type("\x1b");
    EXPECT_TRUE(holder.wait_for_output("Save All Settings To", 10s));
    holder.type("\r");
    EXPECT_EQ(holder.wait_for_exit(10s), 0);
  }

  TempFolder root;
  fs::path folder = root / "data";
  std::vector<std::string> listing;  // as the first run left it
};

struct Second {
  const char* name;
  const char* program;
  std::vector<std::string> args;  // "DIR" and "FILE" stand for the folder and its QMPS2.INI
  int status;
  bool waits;  // for the 300 ms it was given
};
void PrintTo(const Second& s, std::ostream* out) { *out << s.name; }

class SecondProgram : public SharedFolder, public ::testing::WithParamInterface<Second> {};

// While padconf runs at the terminal, a second program on its folder
// changes nothing and says which program has it.
TEST_P(SecondProgram, ChangesNothingAndNamesTheFirst) {
  const Second& second = GetParam();
  test_support::write_text(root / "speeds.script", speed_session(9, 3));
  const auto holder = hold_with_padconf();
  std::vector<std::string> args;
  for (const std::string& a : second.args)
    args.push_back(a == "DIR" ? folder.string() : a == "FILE" ? (folder / "QMPS2.INI").string()
                   : a == "SCRIPT" ? (root / "speeds.script").string() : a);
  const auto start = std::chrono::steady_clock::now();
  const RunResult run = test_support::run_program(second.program, args, 30);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(run.status, second.status) << run.err;
  const std::string named = "in use by padconf (process " + std::to_string(holder->pid()) + ")";
  EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(folder.string()), std::string::npos) << run.err;
  if (second.waits) {
    EXPECT_GE(took, 300ms);
    EXPECT_NE(run.err.find("after 300 ms"), std::string::npos) << run.err;
  } else {
    EXPECT_LT(took, 2s) << "stops at once";
  }
  EXPECT_EQ(test_support::read_file(folder / "QMPS2.INI"), starting_settings());
  leave(*holder);
  EXPECT_EQ(test_support::read_file(folder / "QMPS2.INI"), starting_settings());
  EXPECT_EQ(test_support::folder_listing(folder), listing) << "the lock file goes with its holder";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SecondProgram,
    ::testing::Values(
        Second{"padconf_at_the_terminal", PADCONF_PROGRAM, {"--dir", "DIR"}, 2, false},
        Second{"portconf_at_the_terminal", PORTCONF_PROGRAM, {"--dir", "DIR"}, 2, false},
        Second{"padconf_scripted", PADCONF_PROGRAM, {"--dir", "DIR", "--script", "SCRIPT", "--folder-wait", "300"}, 2,
               true},
        Second{"portconf_headless", PORTCONF_PROGRAM, {"--dir", "DIR", "--display", "none", "--folder-wait", "300"}, 2,
               true},
        Second{"settings_tool_set", PADCONF_SETTINGS_PROGRAM, {"set", "FILE", "speed-h=1", "--wait", "300"}, 5, true},
        Second{"settings_tool_new", PADCONF_SETTINGS_PROGRAM, {"new", "--force", "FILE", "--wait", "300"}, 5, true}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

enum class Planted { kLinkOut, kHardLinkOut, kFifo };
struct PlantedLock {
  const char* name;
  Planted what;
};
void PrintTo(const PlantedLock& p, std::ostream* out) { *out << p.name; }

class LockFileInPlace : public SharedFolder, public ::testing::WithParamInterface<PlantedLock> {};

// Something planted at the lock file's name is never written through nor
// waited on: the run is refused with a message naming it, and the file
// outside the folder keeps what it held.
TEST_P(LockFileInPlace, IsRefusedAndNothingOutsideIsWritten) {
  const fs::path lock = folder / std::string(host::kFolderLockName), victim = root / "victim";
  test_support::write_text(victim, "the user's own");
  switch (GetParam().what) {
    case Planted::kLinkOut: fs::create_symlink(victim, lock); break;
    case Planted::kHardLinkOut: fs::create_hard_link(victim, lock); break;
    case Planted::kFifo: ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); break;
  }
  const RunResult run = test_support::run_program(PADCONF_PROGRAM, {"--dir", folder.string(), "--display", "none"}, 30);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find(lock.string()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("remove it"), std::string::npos) << run.err;
  const Bytes outside = test_support::read_file(victim);
  EXPECT_EQ(std::string(outside.begin(), outside.end()), "the user's own");
  EXPECT_EQ(test_support::read_file(folder / "QMPS2.INI"), starting_settings());
}

INSTANTIATE_TEST_SUITE_P(Entries, LockFileInPlace,
                         ::testing::Values(PlantedLock{"link_out_of_the_folder", Planted::kLinkOut},
                                           PlantedLock{"hard_link_to_a_file_outside", Planted::kHardLinkOut},
                                           PlantedLock{"fifo", Planted::kFifo}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

struct FirstRunWaiting {
  const char* name;
  const char* program;
};
void PrintTo(const FirstRunWaiting& f, std::ostream* out) { *out << f.name; }

class FirstRunOnAFolderInUse : public ::testing::TestWithParam<FirstRunWaiting> {};

// A folder that another first run has just made and holds: a program that
// does not get it writes none of the first run's files in it (only the
// holder does), and says who has it.
TEST_P(FirstRunOnAFolderInUse, WritesNothingInIt) {
  TempFolder root;
  const fs::path folder = root / "data";
  fs::create_directory(folder);
  test_support::write_text(folder / host::kFirstRunMark, "");
  const std::vector<std::string> made = test_support::folder_listing(folder);
  host::FolderLockResult held = host::FolderLock::take(folder, "padconf", 0ms);
  ASSERT_TRUE(held.lock) << held.message;
  const std::vector<std::string> with_lock = test_support::folder_listing(folder);
  const RunResult run = test_support::run_program(
      GetParam().program, {"--dir", folder.string(), "--display", "none", "--folder-wait", "200"}, 30);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("in use by padconf (process " + std::to_string(::getpid()) + ")"), std::string::npos)
      << run.err;
  EXPECT_EQ(test_support::folder_listing(folder), with_lock) << "nothing written beside the holder's lock";
  held.lock.reset();
  EXPECT_EQ(test_support::folder_listing(folder), made);
}

INSTANTIATE_TEST_SUITE_P(Programs, FirstRunOnAFolderInUse,
                         ::testing::Values(FirstRunWaiting{"padconf", PADCONF_PROGRAM},
                                           FirstRunWaiting{"portconf", PORTCONF_PROGRAM}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// No DOS name reaches the lock file: a program on drive C: can neither
// open nor replace nor delete it.
TEST(FolderLockName, IsNoDosName) {
  TempFolder drive;
  test_support::write_text(drive / std::string(host::kFolderLockName), "padconf 1\n");
  for (const std::string& name : {std::string(host::kFolderLockName), "C:\\" + std::string(host::kFolderLockName),
                                 std::string(".PADCONF+LOCK")})
    EXPECT_FALSE(host::resolve_dos_path(drive.path(), name).is_ok()) << name;
}

// A scripted run started while padconf runs at the terminal waits for it,
// then runs: its change comes after the first program's save and stays.
TEST_F(SharedFolder, AHeadlessRunWaitsForTheFolderThenRuns) {
  test_support::write_text(root / "speeds.script", speed_session(9, 3));
  const auto holder = hold_with_padconf();
  RunResult waiting;
  std::thread second([&] {
    waiting = test_support::run_program(
        PADCONF_PROGRAM, {"--dir", folder.string(), "--script", (root / "speeds.script").string()}, 60);
  });
  std::this_thread::sleep_for(500ms);
  leave(*holder);
  second.join();
  EXPECT_EQ(waiting.status, 0) << waiting.err;
  EXPECT_NE(waiting.err.find("in use by padconf (process " + std::to_string(holder->pid()) + "); waiting"),
            std::string::npos)
      << waiting.err;
  Bytes want = starting_settings();
  want[7] = 9;
  want[8] = 3;
  EXPECT_EQ(test_support::read_file(folder / "QMPS2.INI"), want);
}

// What is wrong with QMPS2.INI as read while the sessions below run: only
// the speeds may change, and only to a pair a session sets.
std::string settings_fault(const Bytes& now) {
  Bytes want = starting_settings();
  if (now.size() == want.size()) {
    const bool five_seven = now[7] == 5 && now[8] == 7, seven_five = now[7] == 7 && now[8] == 5;
    if (!five_seven && !seven_five) return "speeds " + std::to_string(now[7]) + "/" + std::to_string(now[8]);
    want[7] = now[7];
    want[8] = now[8];
  }
  if (now != want) return "QMPS2.INI of " + std::to_string(now.size()) + " bytes, not as set";
  return {};
}

// A file's bytes as a plain reader gets them, or nothing when it cannot be
// opened.
std::optional<Bytes> read_now(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Bytes bytes(1024);
  size_t got = 0;
  for (ssize_t n; got < bytes.size() && (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0;)
    got += static_cast<size_t>(n);
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

// Six streams of programs on one folder: padconf saving speeds, the
// settings tool setting them, portconf rewriting its file. A reader that
// takes the folder's lock between them finds both files there, whole, with
// only the speeds changed and only to what a session set; so does one that
// reads all the time without the lock, as a tool outside would: the files
// are never missing, empty, cut short or set back, not even for the moment
// of a save.
TEST_F(SharedFolder, ProgramsInParallelNeverLeaveTheFilesMissingOrSetBack) {
  test_support::write_text(root / "fast.script", speed_session(5, 7));
  test_support::write_text(root / "slow.script", speed_session(7, 5));
  test_support::write_text(root / "ports.script", "wait 1000\nkey Enter\n");  // the menu drawn, EXIT SETUP
  const Bytes ports = test_support::read_file(folder / "QMCOMSET.INI");
  ASSERT_EQ(ports.size(), 32u);
  const std::string settings_file = (folder / "QMPS2.INI").string();
  constexpr int kStreams = 6, kRuns = 4;
  std::vector<std::vector<RunResult>> runs(kStreams);
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::vector<std::string> faults;
  std::thread reader([&] {
    while (!done) {
      host::FolderLockResult locked = host::FolderLock::take(folder, "reader", 60s);
      if (!locked.lock) {
        faults.push_back(locked.message);
        return;
      }
      const std::string fault = settings_fault(test_support::read_file(folder / "QMPS2.INI"));
      if (!fault.empty()) faults.push_back(fault);
      if (test_support::read_file(folder / "QMCOMSET.INI") != ports) faults.push_back("QMCOMSET.INI changed");
      ++reads;
      locked.lock.reset();
      std::this_thread::sleep_for(1ms);
    }
  });
  // Counted, not listed: this reader reads as fast as it can.
  std::map<std::string, int> outside_faults;
  long outside_reads = 0;
  std::thread outside([&] {
    while (!done) {
      const std::optional<Bytes> settings = read_now(folder / "QMPS2.INI");
      const std::optional<Bytes> port_file = read_now(folder / "QMCOMSET.INI");
      if (!settings)
        ++outside_faults["QMPS2.INI missing"];
      else if (settings->empty())
        ++outside_faults["QMPS2.INI empty"];
      else if (const std::string fault = settings_fault(*settings); !fault.empty())
        ++outside_faults[fault];
      if (!port_file)
        ++outside_faults["QMCOMSET.INI missing"];
      else if (*port_file != ports)
        ++outside_faults["QMCOMSET.INI of " + std::to_string(port_file->size()) + " bytes, not as it was"];
      ++outside_reads;
    }
  });
  std::vector<std::thread> streams;
  for (int s = 0; s < kStreams; ++s)
    streams.emplace_back([&, s] {
      for (int r = 0; r < kRuns; ++r) {
        const int kind = (s + r) % 3;
        if (kind == 0) {
          runs[s].push_back(test_support::run_program(
              PADCONF_PROGRAM, {"--dir", folder.string(), "--script",
                                (root / (s % 2 ? "slow.script" : "fast.script")).string(), "--folder-wait", "60000"},
              90));
        } else if (kind == 1) {
          runs[s].push_back(test_support::run_program(
              PADCONF_SETTINGS_PROGRAM,
              {"set", settings_file, s % 2 ? "speed-h=7" : "speed-h=5", s % 2 ? "speed-v=5" : "speed-v=7", "--wait",
               "60000"},
              90));
        } else {
          runs[s].push_back(test_support::run_program(
              PORTCONF_PROGRAM, {"--dir", folder.string(), "--script", (root / "ports.script").string(),
                                 "--folder-wait", "60000"},
              90));
        }
      }
    });
  for (std::thread& t : streams) t.join();
  done = true;
  reader.join();
  outside.join();
  for (int s = 0; s < kStreams; ++s)
    for (const RunResult& run : runs[s]) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out.find("FAILED"), std::string::npos) << run.out;
    }
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_GT(reads, 0);
  EXPECT_EQ(outside_faults, (std::map<std::string, int>{})) << "in " << outside_reads << " reads without the lock";
  EXPECT_EQ(test_support::folder_listing(folder), listing) << "no lock file, no copy left behind";
}

}  // namespace
