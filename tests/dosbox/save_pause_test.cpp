// Keys typed into DOSBox by KEYFEED reach the program: PADCONF's one-second
// pause after "Save All Settings To" ends at once on a key. Measured in the
// BIOS clock's ticks, which DOSBox keeps in step with its emulated time,
// over two runs that leave the main menu alike, with Esc once it stands.
#include <gtest/gtest.h>

#include <string>

#include "tests/dosbox/dosbox_fixture.h"

namespace dosbox_test {

namespace {

constexpr long kTicksPerDay = 0x1800B0;

long ticks_between(const std::string& before, const std::string& after) {
  const long elapsed = std::stol(after) - std::stol(before);
  return elapsed < 0 ? elapsed + kTicksPerDay : elapsed;  // past midnight
}

class SavePause : public DosboxTest {};

TEST_F(SavePause, LastsASecondAndEndsAtAKey) {
  if (IsSkipped()) return;
  for (const char* exe : {"PADCONF.EXE", "TOUCHDRV.EXE", "KEYFEED.EXE", "TICKS.EXE"}) ASSERT_TRUE(put_program(exe));
  const std::string leave = "expect \"Save & Exit\"\nkey Esc\n";
  test_support::write_text(drive_d() / "LEAVE.TXT", leave);
  test_support::write_text(drive_d() / "KEYS.TXT", leave + "key Space\n");
  const DosboxRun dos = run({"D:\\TOUCHDRV > NUL", "D:\\KEYFEED D:\\LEAVE.TXT > D:\\KEYFEED1.TXT",
                             "D:\\TICKS > D:\\A1.TXT", "D:\\PADCONF > D:\\OUT1.TXT", "D:\\TICKS > D:\\A2.TXT",
                             "D:\\KEYFEED D:\\KEYS.TXT > D:\\KEYFEED2.TXT",
                             "D:\\TICKS > D:\\B1.TXT", "D:\\PADCONF > D:\\OUT2.TXT", "D:\\TICKS > D:\\B2.TXT"});
  note_time("save pause, without and with a key", dos);
  ASSERT_TRUE(dos.finished) << dos.log;
  const long without_key = ticks_between(read_d("A1.TXT"), read_d("A2.TXT"));
  const long with_key = ticks_between(read_d("B1.TXT"), read_d("B2.TXT"));
  EXPECT_GE(without_key, 18) << "the pause is one second: 18 ticks";
  // The menu takes the same few ticks in both runs; the key saves most of
  // the pause's 18.
  EXPECT_LE(with_key + 12, without_key) << "a key waiting ends the pause at once; KEYFEED said: "
                                        << read_d("KEYFEED2.TXT");
  EXPECT_EQ(read_d("OUT2.TXT"), read_d("OUT1.TXT"));
}

}  // namespace

}  // namespace dosbox_test
