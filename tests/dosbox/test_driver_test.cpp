// The resident test driver in DOSBox: its extension functions as a program
// sees them through INT 33h, its scripted touches, its settings file,
// loading and unloading.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/dosbox/dosbox_fixture.h"
#include "tests/support/default_settings.h"

namespace dosbox_test {

namespace {

class TestDriver : public DosboxTest {
 protected:
  void SetUp() override {
    DosboxTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(put_program("TOUCHDRV.EXE"));
    ASSERT_TRUE(put_program("DRVPROBE.EXE"));
  }
};

struct ProbeStep {
  const char* step;      // DRVPROBE's command line
  const char* answer;    // the lines it writes
};

TEST_F(TestDriver, AnswersTheExtensionFunctionsInOrder) {
  if (IsSkipped()) return;
  // Each step sees what the steps before it did to the block.
  const std::vector<ProbeStep> steps{
      {"id", "id 514D 0100 0000 0000"},                      // AH 'Q', AL 'M'
      {"at 0 0", "raw 0000 0000 0000"},                      // top left: raw 0, no touch
      {"at 639 199", "raw 03FF 03FF 0000"},                  // bottom right of 80x25: raw 1023
      {"at 320 100", "raw 0200 0202 0000"},
      {"set 2 4 0 0", "set 0000 0000 1234"},                 // feedback 4: done, SI and DI kept
      {"set 2 9 0 0", "set 0002 0000 1234"},                 // out of range: refused
      {"set 1 260 0 0", "set 0002 0000 1234"},               // a stray high byte is refused too
      {"set 99 0 0 0", "set 0001 0000 1234"},                // no such code
      {"set 5 2580 0 0", "set 0000 0000 1234"},              // speeds 10 and 20
      {"set 7 12 0 0", "set 0000 0000 1234"},                // record 12 in force
      {"set 11 65534 100 200", "set 0000 00C8 1234"},        // its X values
      {"set 12 1 2 3", "set 0000 0003 1234"},                // and Y values
      {"block",
       "block 0000 01 03 01 04 40 01 04 0A 14 0C 00 00\r\n"
       "record FFFE 0001 0064 0002 00C8 0003\r\n"
       "path C:\\QMPS2.INI"},
  };
  std::vector<std::string> commands{"D:\\TOUCHDRV > D:\\DRIVER.TXT"};
  std::string expected;
  for (const ProbeStep& s : steps) {
    commands.push_back(std::string("D:\\DRVPROBE ") + s.step + " >> D:\\PROBE.TXT");
    expected += std::string(s.answer) + "\r\n";
  }
  const DosboxRun dos = run(commands);
  note_time("test driver functions", dos);
  ASSERT_TRUE(dos.finished) << dos.log;
  EXPECT_EQ(read_d("PROBE.TXT"), expected) << read_d("DRIVER.TXT");
}

TEST_F(TestDriver, StartsFromItsSettingsFile) {
  if (IsSkipped()) return;
  // Serial port 2, baud 5, feedback 3, a calibration byte out of range (60),
  // record 4's first value -2; then a missing file is written with the defaults.
  Bytes file(528, 0);
  const unsigned char settings[12] = {2, 5, 1, 3, 64, 1, 4, 10, 10, 60, 0, 0};
  for (int i = 0; i < 12; ++i) file[i] = settings[i];
  file[12 + 3 * 12] = 0xFE;
  file[12 + 3 * 12 + 1] = 0xFF;
  put_file("QMPS2.INI", file);
  const DosboxRun dos = run({"D:\\TOUCHDRV > D:\\DRIVER.TXT", "D:\\DRVPROBE block > D:\\PROBE.TXT",
                             "D:\\TOUCHDRV /U >> D:\\DRIVER.TXT", "DEL C:\\QMPS2.INI",
                             "D:\\TOUCHDRV D:\\OTHER.INI >> D:\\DRIVER.TXT", "D:\\DRVPROBE block >> D:\\PROBE.TXT"});
  ASSERT_TRUE(dos.finished) << dos.log;
  // The file's records come whole: record 4 as the file has it.
  EXPECT_EQ(read_d("PROBE.TXT"),
            "block 0000 02 05 01 03 40 01 04 0A 0A 04 00 00\r\n"
            "record FFFE 0000 0000 0000 0000 0000\r\n"
            "path C:\\QMPS2.INI\r\n"
            "block 0000 01 03 01 02 40 01 04 0A 0A 04 00 00\r\n"
            "record 0000 0000 0200 0200 03FF 03FF\r\n"
            "path D:\\OTHER.INI\r\n");
  const std::string said = read_d("DRIVER.TXT");
  for (const char* line : {"TOUCHDRV: settings from C:\\QMPS2.INI\r\n",
                           // Named as the simulated driver names it.
                           "TOUCHDRV: byte 9 (calibration record in force) holds 60, outside 1-43; using 4\r\n",
                           "TOUCHDRV: D:\\OTHER.INI not found; default settings written to it\r\n"})
    EXPECT_NE(said.find(line), std::string::npos) << line << " not in:\n" << said;
  const Bytes defaults = test_support::read_file(drive_d() / "OTHER.INI");
  ASSERT_EQ(defaults.size(), 528u);
  EXPECT_EQ(defaults[3], 2);  // feedback: touch on only
}

// A touch from KEYFEED's script, held for a second and lifted, as a
// program polling 8003h and function 3 sees it, in text mode 03h and in
// planar mode 12h: the raw words of the host's panel for the same line,
// and the pointer where the record in force puts them.
TEST_F(TestDriver, ReportsTheScriptedTouchInTextAndPlanarModes) {
  if (IsSkipped()) return;
  ASSERT_TRUE(put_program("KEYFEED.EXE"));
  // Record 4 (in force) as a calibration of a screen whose glass overlaps
  // the picture: X 90, 500, 910; Y 45, 510, 975.
  Bytes file = test_support::default_settings();
  const int record[6] = {90, 45, 500, 510, 910, 975};
  for (int i = 0; i < 6; ++i) {
    file[12 + 3 * 12 + 2 * i] = static_cast<unsigned char>(record[i]);
    file[12 + 3 * 12 + 2 * i + 1] = static_cast<unsigned char>(record[i] >> 8);
  }
  put_file("QMPS2.INI", file);
  test_support::write_text(drive_d() / "T.TXT", "touch 0.25 0.75\nwait 1000\nlift\n");
  const std::string probe = "D:\\DRVPROBE ticks 4 raw status ticks 30 raw status at 100 50 status reset status >> D:\\PROBE.TXT";
  std::vector<std::string> commands{"D:\\KEYFEED D:\\T.TXT > D:\\REFUSED.TXT"};
  for (const std::string& line : status_lines("D:\\REFSTAT.TXT")) commands.push_back(line);
  for (const std::string& line : {std::string("D:\\TOUCHDRV > D:\\DRIVER.TXT"), std::string("D:\\KEYFEED D:\\T.TXT"), probe,
                                  std::string("D:\\DRVPROBE mode 18"), std::string("D:\\KEYFEED D:\\T.TXT"), probe,
                                  std::string("D:\\DRVPROBE mode 3")})
    commands.push_back(line);
  const DosboxRun dos = run(commands);
  note_time("scripted touch", dos);
  ASSERT_TRUE(dos.finished) << dos.log;
  EXPECT_EQ(read_d("REFSTAT.TXT"), "1\r\n");
  EXPECT_EQ(read_d("REFUSED.TXT"), "KEYFEED: D:\\T.TXT touches the screen, but TOUCHDRV is not loaded\r\n");
  // Raw 0.25 * 1023 -> 256 (100h), 0.75 * 1023 -> 767 (2FFh). X: 256 lies
  // 166 of 410 from 90 to 500, position 0..320: 130 (82h). Y: 767 lies 257
  // of 465 from 510 to 975: 100 + 55 = 155 (9Bh) of 200; 240 + 133 = 373
  // (175h) of 480. After the lift the words stay, untouched, and the
  // pointer rests where the finger was; then at the place function 4 set,
  // to the position (the mouse driver would round it to a cell in text
  // mode); a reset (the mouse driver's answer: DOSBox's has three
  // buttons) puts it in the middle.
  const std::string after_lift = "raw 0100 02FF 0000\r\nstatus 0000 0064 0032\r\nreset FFFF 0003\r\n";
  EXPECT_EQ(read_d("PROBE.TXT"),
            "raw 0100 02FF 0008\r\nstatus 0001 0082 009B\r\nraw 0100 02FF 0000\r\nstatus 0000 0082 009B\r\n" + after_lift +
                "status 0000 0140 0064\r\n"
                "raw 0100 02FF 0008\r\nstatus 0001 0082 0175\r\nraw 0100 02FF 0000\r\nstatus 0000 0082 0175\r\n" +
                after_lift + "status 0000 0140 00F0\r\n")
      << read_d("DRIVER.TXT");
}

// A tap from KEYFEED's script in the modes that make it one click, as a
// program polling function 3 sees it: the button down from the click (the
// lift, or the touch) for two clock ticks, as the simulated driver holds
// it, not for a single poll.
TEST_F(TestDriver, HoldsATapsClickForTwoTicks) {
  if (IsSkipped()) return;
  ASSERT_TRUE(put_program("KEYFEED.EXE"));
  struct ClickCase {
    const char* mode;  // virtual button: 2 lift off, 3 touch down
  };
  // Two ticks from the tick the touch came in, as the probe counts them:
  // one more or one less where a busy emulator delivers ticks late, or a
  // tick falls between the touch and the probe's first poll that saw it.
  const std::vector<ClickCase> cases{{"2"}, {"3"}};
  test_support::write_text(drive_d() / "T.TXT", "wait 300\ntouch 0.5 0.5\nwait 300\nlift\n");
  std::vector<std::string> commands{"D:\\TOUCHDRV > D:\\DRIVER.TXT"};
  std::string expected;
  for (const ClickCase& c : cases) {
    commands.push_back(std::string("D:\\DRVPROBE set 1 ") + c.mode + " 0 0 >> D:\\PROBE.TXT");
    commands.push_back("D:\\KEYFEED D:\\T.TXT");
    commands.push_back("D:\\DRVPROBE click 60 >> D:\\PROBE.TXT");
    expected += "set 0000 0000 1234\r\nclick 000[123]\r\n";
  }
  const DosboxRun dos = run(commands);
  note_time("held clicks", dos);
  ASSERT_TRUE(dos.finished) << dos.log;
  EXPECT_TRUE(std::regex_match(read_d("PROBE.TXT"), std::regex(expected))) << read_d("PROBE.TXT") << read_d("DRIVER.TXT");
}

TEST_F(TestDriver, LoadsOnceAndUnloadsWithItsMemory) {
  if (IsSkipped()) return;
  struct Step {
    const char* command;
    const char* status;
    const char* says;
  };
  const std::vector<Step> steps{
      {"D:\\TOUCHDRV", "0", "loaded on INT 33h"},
      {"D:\\TOUCHDRV", "1", "a touch driver answers on INT 33h already; not loaded"},
      {"D:\\TOUCHDRV /U", "0", "TOUCHDRV: unloaded\r\n"},
      {"D:\\TOUCHDRV /U", "1", "not unloaded: INT 33h is not the test driver's"},
  };
  std::vector<std::string> commands{"MEM > D:\\BEFORE.TXT"};
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string n = std::to_string(i);
    commands.push_back(std::string(steps[i].command) + " > D:\\SAYS" + n + ".TXT");
    for (const std::string& line : status_lines("D:\\STATUS" + n + ".TXT")) commands.push_back(line);
  }
  commands.push_back("MEM > D:\\AFTER.TXT");
  const DosboxRun dos = run(commands);
  ASSERT_TRUE(dos.finished) << dos.log;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(read_d("STATUS" + n + ".TXT"), std::string(steps[i].status) + "\r\n") << steps[i].command;
    EXPECT_NE(read_d("SAYS" + n + ".TXT").find(steps[i].says), std::string::npos) << read_d("SAYS" + n + ".TXT");
  }
  // All of the driver's memory came back, its environment included.
  EXPECT_EQ(read_d("AFTER.TXT"), read_d("BEFORE.TXT"));
}

}  // namespace

}  // namespace dosbox_test
