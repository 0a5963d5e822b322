// Host reads of data-folder files under the emulated DOS's rule, and the
// words that say why an entry is refused.
#include "host/pc/dos/folder_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(FolderFiles, EachKindOfEntryIsReadOrRefusedWithItsReason) {
  test_support::TempFolder root;
  const fs::path drive = root / "c";
  fs::create_directories(drive / "SUB");
  test_support::write_text(root / "outside.bin", "OUTSIDE");
  test_support::write_text(drive / "PLAIN.BIN", "0123456789");
  fs::create_symlink(root / "outside.bin", drive / "OUT.BIN");
  fs::create_symlink(root / "nothing", drive / "NOWHERE.BIN");
  fs::create_symlink("PLAIN.BIN", drive / "IN.BIN");
  fs::create_symlink(root.path(), drive / "UP");
  // Opening a FIFO to read normally blocks until a writer comes, and none does here, so a read
  // that opened it that way would hang the test.
  ASSERT_EQ(::mkfifo((drive / "PIPE.BIN").c_str(), 0644), 0);

  struct Case {
    const char* name;
    const char* read;    // the bytes read from offset 2, or nothing
    const char* reason;  // refusal_reason
  };
  // MISSING.BIN cannot be read yet has an empty reason: a name with no entry is absent, not
  // refused.
  const Case cases[] = {
      {"plain.bin", "2345", ""},
      {"IN.BIN", "2345", ""},
      {"OUT.BIN", nullptr, "is a link that leads out of the data folder"},
      {"NOWHERE.BIN", nullptr, "is a link that leads nowhere"},
      {"UP\\outside.bin", nullptr, "is a link that leads out of the data folder"},
      {"PIPE.BIN", nullptr, "is a FIFO, not a regular file"},
      {"SUB", nullptr, "is a folder, not a file"},
      {"MISSING.BIN", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const auto got = host::read_folder_file(drive, c.name, 2, 4, why);
    if (c.read) {
      // Ends the test here, since the lines below dereference the result.
      ASSERT_TRUE(got) << why;
      EXPECT_EQ(std::string(got->bytes.begin(), got->bytes.end()), c.read);
      // The size is that of the whole file, 10 bytes, although only the 4 from offset 2 were asked
      // for.
      EXPECT_EQ(got->file_size, 10u);
    } else {
      EXPECT_FALSE(got);
      // The message must name the file as the caller spelled it, DOS separators included, as in
      // "UP\outside.bin".
      EXPECT_NE(why.find(c.name), std::string::npos) << why;
    }
    EXPECT_EQ(host::refusal_reason(drive, c.name), c.reason);
  }
}

}  // namespace
