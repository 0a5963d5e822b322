// KEYFEED's expect-pixel in DOSBox: the step after it waits until the pixel
// shows the colour, and no longer than its limit (182 ticks) when it never
// does. Measured in the BIOS clock's ticks from KEYFEED's start to the key
// that follows reaching PAUSE, on a mode 13h screen whose pixels are all
// colour register 0 (black) after the mode set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dosbox/dosbox_fixture.h"

namespace dosbox_test {

namespace {

constexpr long kTicksPerDay = 0x1800B0;

long ticks_between(const std::string& before, const std::string& after) {
  const long elapsed = std::stol(after) - std::stol(before);
  return elapsed < 0 ? elapsed + kTicksPerDay : elapsed;  // past midnight
}

struct PixelWait {
  const char* name;
  const char* mode;    // the BIOS mode DRVPROBE sets, decimal
  const char* colour;  // awaited at the screen's last pixel
  long at_least, at_most;  // ticks until the key
};

class KeyFeedPixel : public DosboxTest {};

TEST_F(KeyFeedPixel, WaitsForThePixelAndNoLongerThanItsLimit) {
  if (IsSkipped()) return;
  for (const char* exe : {"KEYFEED.EXE", "DRVPROBE.EXE", "TICKS.EXE"}) ASSERT_TRUE(put_program(exe));
  const std::vector<PixelWait> cases{
      {"shown at once", "19", "000000", 0, 9},
      // Never white: the key comes once the 10 s are over.
      {"never shown", "19", "FFFFFF", 182, 200},
  };
  std::vector<std::string> commands;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string n = std::to_string(i);
    test_support::write_text(drive_d() / ("P" + n + ".TXT"),
                             std::string("expect-pixel 319 199 ") + cases[i].colour + "\nkey a\n");
    for (const std::string& line :
         {"D:\\DRVPROBE mode " + std::string(cases[i].mode), "D:\\TICKS > D:\\A" + n + ".TXT",
          "D:\\KEYFEED D:\\P" + n + ".TXT > D:\\KEYFEED" + n + ".TXT", std::string("PAUSE > NUL"),
          "D:\\TICKS > D:\\B" + n + ".TXT", std::string("D:\\DRVPROBE mode 3")})
      commands.push_back(line);
  }
  const DosboxRun dos = run(commands);
  note_time("pixel waits", dos);
  ASSERT_TRUE(dos.finished) << dos.log;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string n = std::to_string(i);
    const long ticks = ticks_between(read_d("A" + n + ".TXT"), read_d("B" + n + ".TXT"));
    EXPECT_GE(ticks, cases[i].at_least) << cases[i].name << "; KEYFEED said: " << read_d("KEYFEED" + n + ".TXT");
    EXPECT_LE(ticks, cases[i].at_most) << cases[i].name << "; KEYFEED said: " << read_d("KEYFEED" + n + ".TXT");
  }
}

}  // namespace

}  // namespace dosbox_test
