// What lies beside a program's data file when it starts: a user's own
// backup copy, or the new copy a failed save left before the user deleted
// the file. A run neither removes the user's file nor brings the old copy
// back as the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_text;

struct Program {
  const char* path;
  const char* file;       // the data file it saves
  std::string contents;   // a valid one
  std::string save;       // a script that ends in a save
};

std::vector<Program> programs() {
  std::vector<Program> list = {
      {PADCONF_PROGRAM, "QMPS2.INI", std::string(528, '\0'), "expect \"Save & Exit\"\nkey Esc\nkey Enter\n"},
  };
#ifdef PORTCONF_PROGRAM
  list.push_back({PORTCONF_PROGRAM, "QMCOMSET.INI", std::string(32, '\x20'),
                  "expect-at 22 12 \"SELECT FUNCTION\"\nkey Enter\n"});
#endif
  return list;
}

std::string with_extension(const std::string& file, const std::string& extension) {
  return file.substr(0, file.find('.') + 1) + extension;
}

test_support::RunResult run(const Program& p, const fs::path& folder, const test_support::TempFolder& scripts) {
  write_text(scripts / "session.script", p.save);
  const std::string script = (scripts / "session.script").string();
  return test_support::run_program(p.path, {"--dir", folder.string(), "--script", script}, 20);
}

TEST(RewriteLeftovers, AUsersOwnBackupCopyStaysThroughASave) {
  for (const Program& p : programs()) {
    SCOPED_TRACE(p.file);
    test_support::TempFolder folder, scripts;
    const std::string users = with_extension(p.file, "BAK");
    write_text(folder / p.file, p.contents);
    write_text(folder / users, "the user's own copy");
    const auto result = run(p, folder.path(), scripts);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    ASSERT_TRUE(fs::exists(folder / users)) << "the user's file was removed";
    const auto bytes = read_file(folder / users);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the user's own copy");
  }
}

TEST(RewriteLeftovers, AFailedSavesCopyIsNotBroughtBackAfterTheFileIsDeleted) {
  for (const Program& p : programs()) {
    SCOPED_TRACE(p.file);
    test_support::TempFolder folder, scripts;
    const std::string temporary = with_extension(p.file, "$$$");
    // What a save that could not replace the file left; the user then
    // deleted the file itself.
    const std::string stale(p.contents.size(), '\x01');
    write_text(folder / temporary, stale);
    const auto result = run(p, folder.path(), scripts);
    EXPECT_EQ((result.out + result.err).find("was missing; taken back"), std::string::npos) << result.out << result.err;
    // The run's own save may make a new copy of its own there; the old one
    // never becomes the file.
    if (fs::exists(folder / p.file)) {
      const auto now = read_file(folder / p.file);
      EXPECT_NE(std::string(now.begin(), now.end()), stale);
    }
  }
}

}  // namespace
