// The safe rewrite under a real DOS (DOSBox), stopped dead at each of its
// DOS calls in turn and followed by what a start does: the file is always
// the old one or the new one, whole, and a missing one is taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/dosbox/dosbox_fixture.h"

namespace dosbox_test {

namespace {

constexpr unsigned char kOld = 'O', kNew = 'N';
// More calls than a rewrite makes: the last runs go to the end unstopped.
constexpr int kLastStop = 14;

struct RewrittenFile {
  const char* name;
  int size;
};

class RewriteCrash : public DosboxTest {};

TEST_F(RewriteCrash, AStopAtAnyCallLeavesTheOldOrTheNewFileAndAStartTakesAMissingOneBack) {
  if (IsSkipped()) return;
  ASSERT_TRUE(put_program("REWRITE.EXE"));
  // The port file and the settings file, of their own sizes.
  const RewrittenFile files[] = {{"QMCOMSET.INI", 32}, {"QMPS2.INI", 528}};
  std::vector<std::string> commands;
  for (const RewrittenFile& f : files) {
    const std::string size = std::to_string(f.size);
    test_support::write_file(drive_d() / ("OLD" + size + ".BIN"), Bytes(static_cast<size_t>(f.size), kOld));
    for (int stop = 1; stop <= kLastStop; ++stop) {
      const std::string n = std::to_string(stop);
      const std::string name = std::string("C:\\") + f.name;
      commands.insert(commands.end(),
                      {"COPY D:\\OLD" + size + ".BIN " + name + " > NUL",
                       "ECHO " + n + " >> D:\\W" + size + ".TXT",
                       "D:\\REWRITE W " + n + " " + name + " " + size + " " + std::to_string(kNew) + " >> D:\\W" + size + ".TXT",
                       "ECHO " + n + " >> D:\\R" + size + ".TXT",
                       "D:\\REWRITE R " + name + " " + size + " >> D:\\R" + size + ".TXT",
                       "COPY " + name + " D:\\A" + size + "_" + n + ".BIN > NUL",
                       "DIR /B C:\\ >> D:\\R" + size + ".TXT",
                       "DEL C:\\*.* > NUL"});
    }
  }
  const DosboxRun dos = run(commands);
  note_time("rewrite stopped at each call", dos);
  ASSERT_TRUE(dos.finished) << dos.log;

  for (const RewrittenFile& f : files) {
    const std::string size = std::to_string(f.size);
    SCOPED_TRACE(f.name);
    const std::string recovered = read_d("R" + size + ".TXT");
    for (int stop = 1; stop <= kLastStop; ++stop) {
      SCOPED_TRACE("stopped at call " + std::to_string(stop));
      const Bytes after = test_support::read_file(drive_d() / ("A" + size + "_" + std::to_string(stop) + ".BIN"));
      EXPECT_TRUE(after == Bytes(static_cast<size_t>(f.size), kOld) || after == Bytes(static_cast<size_t>(f.size), kNew))
          << "the file holds neither the old nor the new contents (" << after.size() << " bytes)\n"
          << read_d("W" + size + ".TXT") << recovered;
    }
    // Recover outcomes 2 and 3: taken back from the temporary file or the backup.
    const bool some_stop_found_it_missing = recovered.find("recover 2") != std::string::npos ||
                                 recovered.find("recover 3") != std::string::npos;
    EXPECT_TRUE(some_stop_found_it_missing) << "no stop fell between the two renames\n" << recovered;
    EXPECT_EQ(recovered.find("recover 4"), std::string::npos) << "a rename refused\n" << recovered;
    const Bytes last = test_support::read_file(drive_d() / ("A" + size + "_" + std::to_string(kLastStop) + ".BIN"));
    EXPECT_EQ(last, Bytes(static_cast<size_t>(f.size), kNew)) << "an unstopped rewrite puts the new file in place";
    EXPECT_NE(read_d("W" + size + ".TXT").find("replace 0 "), std::string::npos) << read_d("W" + size + ".TXT");
  }
}

// Under DOS as on the host, the temporary file is made afresh (AH=5Bh
// answers "file exists" for what a failed rewrite left there, which is then
// deleted), and an old backup goes; a user's own NAME.BAK stays.
TEST_F(RewriteCrash, EntriesLeftAtTheRewritesNamesAreReplacedAndAUsersBackupStays) {
  if (IsSkipped()) return;
  ASSERT_TRUE(put_program("REWRITE.EXE"));
  test_support::write_file(drive_c() / "QMPS2.INI", Bytes(528, kOld));
  test_support::write_file(drive_c() / "QMPS2.$$$", Bytes(100, 'H'));
  test_support::write_file(drive_c() / "QMPS2.$$B", Bytes(528, 'B'));
  test_support::write_file(drive_c() / "QMPS2.BAK", Bytes(7, 'U'));
  const DosboxRun dos = run({"D:\\REWRITE W 0 C:\\QMPS2.INI 528 " + std::to_string(kNew) + " > D:\\W.TXT"});
  ASSERT_TRUE(dos.finished) << dos.log;
  EXPECT_NE(read_d("W.TXT").find("replace 0 "), std::string::npos) << read_d("W.TXT");
  const auto left = folder_files(drive_c());
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left.at("QMPS2.INI"), Bytes(528, kNew));
  EXPECT_EQ(left.at("QMPS2.BAK"), Bytes(7, 'U'));
}

// The resident test driver starts over what a save cut short left: the
// settings file missing beside its complete temporary file.
TEST_F(RewriteCrash, TheTestDriverTakesBackTheSettingsFileASaveLeftAsItsTemporaryFile) {
  if (IsSkipped()) return;
  ASSERT_TRUE(put_program("TOUCHDRV.EXE"));
  Bytes settings(528, 0);
  const unsigned char valid[12] = {1, 3, 3, 2, 64, 1, 4, 10, 10, 4, 0, 0};
  std::copy(std::begin(valid), std::end(valid), settings.begin());
  test_support::write_file(drive_c() / "QMPS2.$$$", settings);
  test_support::write_file(drive_c() / "QMPS2.$$B", Bytes(528, 0));
  const DosboxRun dos = run({"D:\\TOUCHDRV > D:\\DRIVER.TXT"});
  ASSERT_TRUE(dos.finished) << dos.log;
  const std::string said = read_d("DRIVER.TXT");
  EXPECT_NE(said.find("TOUCHDRV: C:\\QMPS2.INI was missing; taken back from C:\\QMPS2.$$$\r\n"), std::string::npos) << said;
  const auto left = folder_files(drive_c());
  ASSERT_EQ(left.size(), 1u) << "the older backup goes";
  EXPECT_EQ(left.begin()->second, settings);
}

}  // namespace

}  // namespace dosbox_test
