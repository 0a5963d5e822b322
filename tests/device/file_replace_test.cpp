// The shared rewrite against the emulated DOS: the names it uses beside the
// file, what it leaves behind, and a file it must not replace.
#include "pc/file_replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/dos_calls.h"
#include "tests/device/emulated_pc_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

TEST(FileReplaceNames, TemporaryAndBackupNamesNeverMeetTheFile) {
  struct Case {
    const char* path;
    const char* temporary;
    const char* backup;
  };
  const Case cases[] = {
      {"C:\\QMPS2.INI", "C:\\QMPS2.$$$", "C:\\QMPS2.$$B"},
      {"QMCOMSET.INI", "QMCOMSET.$$$", "QMCOMSET.$$B"},
      {"C:\\DRV\\SETTINGS", "C:\\DRV\\SETTINGS.$$$", "C:\\DRV\\SETTINGS.$$B"},
      {"C:\\OLD.bak", "C:\\OLD.$$$", "C:\\OLD.$$B"},
      {"C:\\OLD.$$b", "C:\\OLD.$$$", "C:\\OLD.$$C"},
      {"C:\\NEW.$$$", "C:\\NEW.$$1", "C:\\NEW.$$B"},
      {"C:\\A.B\\FILE", "C:\\A.B\\FILE.$$$", "C:\\A.B\\FILE.$$B"},
  };
  for (const Case& c : cases) {
    std::array<char, 140> temporary{}, backup{};
    EXPECT_EQ(pc::temporary_path(c.path, temporary), c.temporary);
    EXPECT_EQ(pc::backup_path(c.path, backup), c.backup);
  }
}

class FileReplaceTest : public core_test::EmulatedPcTest {
 protected:
  // Rewrites DATA.INI through DATA.$$$ on the emulated drive. The span only points into the
  // string, which lives until the call returns.
  pc::ReplaceOutcome replace(const std::string& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    return pc::replace_file(pc, "C:\\DATA.INI", "C:\\DATA.$$$", std::span<const uint8_t>(data, bytes.size()));
  }
  // Reads through the host's file system, so the checks do not depend on the DOS calls being
  // tested.
  std::string file(const std::string& name) const {
    const Bytes bytes = test_support::read_file(drive_c / name);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(FileReplaceTest, TheNewFileTakesThePlaceAndNothingIsLeftBesideIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;
    std::vector<std::string> users;  // files of the user's that stay as they were
  };
  const Case cases[] = {
      {"no file yet", {}, {}},
      {"an old file", {{"DATA.INI", "old"}}, {}},
      {"a backup an earlier rewrite left", {{"DATA.INI", "old"}, {"DATA.$$B", "older"}}, {}},
      {"a temporary file an earlier rewrite left", {{"DATA.INI", "old"}, {"DATA.$$$", "half"}}, {}},
      {"the user's own backup copy", {{"DATA.INI", "old"}, {"DATA.BAK", "the user's"}}, {"DATA.BAK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    empty_drive_c();
    for (const auto& [name, text] : c.before) test_support::write_text(drive_c / name, text);
    EXPECT_EQ(replace("new contents"), pc::ReplaceOutcome::kReplaced);
    EXPECT_EQ(file("DATA.INI"), "new contents");
    std::vector<std::string> left = c.users;
    left.push_back("DATA.INI");
    EXPECT_EQ(drive_c_files(), left);
    for (const auto& [name, text] : c.before) {
      if (std::find(c.users.begin(), c.users.end(), name) != c.users.end()) {
        EXPECT_EQ(file(name), text);
      }
    }
  }
}

TEST_F(FileReplaceTest, AFileMarkedReadOnlyStaysAndTheNewContentsWaitBesideIt) {
  test_support::write_text(drive_c / "DATA.INI", "old");
  // With only the owner's read permission left on the host, the emulated DOS treats the file as
  // read-only and will not replace it.
  fs::permissions(drive_c / "DATA.INI", fs::perms::owner_read);
  EXPECT_EQ(replace("new"), pc::ReplaceOutcome::kOldFileStays);
  // Some hosts, Windows among them, refuse to delete a read-only file, so write permission comes
  // back before the temporary folder is cleared away.
  fs::permissions(drive_c / "DATA.INI", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(file("DATA.INI"), "old");
  // The new contents were written in full before the replacement failed, so they can still be
  // recovered from the temporary file.
  EXPECT_EQ(file("DATA.$$$"), "new");
  // The names come sorted, and '$' sorts before 'I'. The extra parentheses keep the comma inside
  // the braces from splitting the macro's arguments.
  EXPECT_EQ(drive_c_files(), (std::vector<std::string>{"DATA.$$$", "DATA.INI"}));
}

}  // namespace
