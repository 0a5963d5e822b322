// PADCONF.EXE under DOSBox meets an OEM name file it cannot open (a folder
// of that name) as the host build does: the error box takes the key typed
// ahead, Quit ends with status 254 before anything is saved, Default goes on
// to the end. The same console output, status and files on both.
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

class ErrorBoxAnswer : public DosboxTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ErrorBoxAnswer, EndsAsOnTheHost) {
  if (IsSkipped()) return;
  const Answer& a = GetParam();
  for (const char* exe : {"PADCONF.EXE", "TOUCHDRV.EXE", "KEYFEED.EXE"}) ASSERT_TRUE(put_program(exe));
  std::filesystem::create_directory(drive_c() / "QMDOSINF.OEM");
  std::filesystem::create_directory(host_folder() / "QMDOSINF.OEM");

  const DosboxRun dos = run(padconf_with_keys(a.keys));
  note_time(std::string("error box, ") + a.name, dos);
  ASSERT_TRUE(dos.finished) << dos.log;
  const test_support::RunResult host = run_host(PADCONF_PROGRAM, "touch", a.keys);
  SCOPED_TRACE("key feeder: " + read_d("KEYFEED.TXT") + "host stderr: " + host.err);

  EXPECT_EQ(host.status, a.status);
  EXPECT_EQ(read_d("STATUS.TXT"), std::to_string(a.status) + "\r\n");
  EXPECT_EQ(read_d("OUT.TXT"), host.out);
  EXPECT_EQ(test_support::read_file(drive_c() / "QMPS2.INI"), test_support::read_file(host_folder() / "QMPS2.INI"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ErrorBoxAnswer,
                         ::testing::Values(Answer{"quit", kAfterTheAlarm + "key q\n", 254},
                                           Answer{"default", kAfterTheAlarm + "key d\nwait 2000\nkey Esc\n", 0}),
                         [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace dosbox_test
