// The error box under DOSBox as on the host: PADFAULT.EXE, the test build of
// PADCONF.EXE whose DOS fails the first open of the OEM name file as a test
// fault, against the host build with --fault oem-open=1. The box takes the
// key typed after the alarm: Quit ends with status 254 before anything is
// saved, Default goes on with the built-in name, Retry opens the file again
// and finds its name. And the shipped PADCONF.EXE meets a folder in the name
// file's place as the host does, without a box. The same console output,
// status and files on both.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/dosbox/dosbox_fixture.h"

namespace dosbox_test {

namespace {

struct Answer {
  const char* name;
  std::string keys;
  int status;
};

// The box drops keys typed before it shows: the answer comes once the
// alarm (about a second) is over.
const std::string kAfterTheAlarm = "wait 3000\n";

void PrintTo(const Answer& a, std::ostream* out) { *out << a.name; }

class ErrorBoxAnswer : public DosboxTest, public ::testing::WithParamInterface<Answer> {
 protected:
  // Both sides' runs of `keys` with `oem` made in the name file's place, and
  // their outcomes compared; the DOS side runs `dos_program` as PADCONF.EXE
  // and the host side gets `host_flags`.
  void expect_same_outcome(const std::string& dos_program, void (*oem)(const std::filesystem::path&),
                           const std::string& keys, int status, const std::vector<std::string>& host_flags) {
    for (const char* exe : {"TOUCHDRV.EXE", "KEYFEED.EXE"}) ASSERT_TRUE(put_program(exe));
    const std::filesystem::path program = std::filesystem::path(PADCONF_DOS_DIR) / dos_program;
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    std::filesystem::copy_file(program, drive_d() / "PADCONF.EXE");
    oem(drive_c() / "QMDOSINF.OEM");
    oem(host_folder() / "QMDOSINF.OEM");

    const DosboxRun dos = run(padconf_with_keys(keys));
    note_time(std::string("error box, ") + ::testing::UnitTest::GetInstance()->current_test_info()->name(), dos);
    ASSERT_TRUE(dos.finished) << dos.log;
    const test_support::RunResult host = run_host(PADCONF_PROGRAM, "touch", keys, host_flags);
    SCOPED_TRACE("key feeder: " + read_d("KEYFEED.TXT") + "host stderr: " + host.err);

    EXPECT_EQ(host.status, status);
    EXPECT_EQ(read_d("STATUS.TXT"), std::to_string(status) + "\r\n");
    EXPECT_EQ(read_d("OUT.TXT"), host.out);
    EXPECT_EQ(test_support::read_file(drive_c() / "QMPS2.INI"), test_support::read_file(host_folder() / "QMPS2.INI"));
  }
};

void acme(const std::filesystem::path& file) { test_support::write_text(file, "ACME\r\n"); }
void folder(const std::filesystem::path& file) { std::filesystem::create_directory(file); }

TEST_P(ErrorBoxAnswer, EndsAsOnTheHost) {
  if (IsSkipped()) return;
  const Answer& a = GetParam();
  expect_same_outcome("PADFAULT.EXE", acme, a.keys, a.status, {"--fault", "oem-open=1"});
}

INSTANTIATE_TEST_SUITE_P(Answers, ErrorBoxAnswer,
                         ::testing::Values(Answer{"quit", kAfterTheAlarm + "key q\n", 254},
                                           Answer{"default", kAfterTheAlarm + "key d\nwait 2000\nkey Esc\n", 0},
                                           Answer{"retry", kAfterTheAlarm + "key r\nwait 2000\nkey Esc\n", 0}),
                         [](const ::testing::TestParamInfo<Answer>& case_info) {
                           return std::string(case_info.param.name);
                         });

// A folder DOS will not open as the name file: no box on either side.
TEST_F(ErrorBoxAnswer, NoneForAFolderInPlaceOfTheNameFile) {
  if (IsSkipped()) return;
  expect_same_outcome("PADCONF.EXE", folder, "expect \"Save & Exit\"\nkey Esc\n", 0, {});
}

}  // namespace

}  // namespace dosbox_test
