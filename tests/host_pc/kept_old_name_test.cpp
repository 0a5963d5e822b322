// A rename's old name, kept on the host until the next DOS call: a reader
// outside DOS keeps finding the old file until another takes its name, while
// DOS itself sees the name gone, and whatever call comes next leaves the
// folder as DOS sees it, with the renamed file's bytes untouched.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

#include "host/pc/dos/dos_errors.h"
#include "host/pc/dos/kept_old_name.h"
#include "host/pc/dos/program_exit.h"
#include "tests/host_pc/dos_fixture.h"

namespace dos_test {
namespace {

using host::DosError;

constexpr uint16_t code(DosError e) { return static_cast<uint16_t>(e); }
constexpr uint16_t kNotFound = code(DosError::kFileNotFound);

ino_t inode_of(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The folder after a call: "-" for no entry, else the entry's bytes.
std::string contents(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec)) ? read_file(path) : "-";
}

// OLD.INI renamed to OLD.BAK by a Dos of its own over `drive_c`; false
// when DOS refused.
bool rename_old_with_own_dos(const fs::path& drive_c, host::Memory& memory, host::Dos& dos) {
  const auto put = [&](uint16_t seg, std::string_view name) {
    memory.write(pc::FarPtr{seg, 0}.linear(), std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
    memory.write8(pc::FarPtr{seg, 0}.linear() + static_cast<uint32_t>(name.size()), 0);
  };
  put(0x2000, "OLD.INI");
  put(0x2100, "OLD.BAK");
  pc::Regs r;
  r.ax = 0x5600;
  r.ds = 0x2000;
  r.es = 0x2100;
  dos.int21(r);
  return !r.carry() && fs::exists(drive_c / "OLD.BAK");
}

class KeptOldNameTest : public DosTest {
 public:
  using DosTest::create;
  using DosTest::get_attributes;
  using DosTest::open;
  using DosTest::remove;
  using DosTest::rename;
  using DosTest::close;
  using DosTest::with_name;
  using DosTest::write;

 protected:
  // OLD.INI renamed to OLD.BAK, as a rewrite steps its file aside, with
  // NEW.INI beside it.
  void SetUp() override {
    write_file(drive_c / "OLD.INI", "old");
    write_file(drive_c / "NEW.INI", "new");
    new_inode = inode_of(drive_c / "NEW.INI");
    ASSERT_EQ(error_of(rename("OLD.INI", "OLD.BAK")), 0);
  }

 public:
  pc::Regs console(char c) {
    pc::Regs r;
    r.ax = 0x0200;
    r.dx = static_cast<uint8_t>(c);
    return int21(r);
  }

 protected:
  ino_t new_inode = 0;
};

TEST_F(KeptOldNameTest, ARenameKeepsTheOldNameOnTheHostWithTheSameFile) {
  EXPECT_EQ(read_file(drive_c / "OLD.INI"), "old") << "a reader outside still finds the file";
  EXPECT_EQ(read_file(drive_c / "OLD.BAK"), "old");
}

struct NextCall {
  const char* name;
  std::function<pc::Regs(KeptOldNameTest&)> call;
  uint16_t error;
  // The folder after it: OLD.INI, OLD.BAK, NEW.INI ("-" where no entry is).
  const char* old_ini;
  const char* old_bak;
  const char* new_ini;
  bool new_file_took_the_name = false;  // OLD.INI is NEW.INI's file itself, renamed in one step
};
void PrintTo(const NextCall& c, std::ostream* out) { *out << c.name; }

class KeptOldNameNextCall : public KeptOldNameTest, public ::testing::WithParamInterface<NextCall> {};

TEST_P(KeptOldNameNextCall, SeesTheNameGoneAndKeepsTheRenamedFileWhole) {
  const NextCall& next = GetParam();
  EXPECT_EQ(error_of(next.call(*this)), next.error);
  EXPECT_EQ(contents(drive_c / "OLD.INI"), next.old_ini);
  EXPECT_EQ(contents(drive_c / "OLD.BAK"), next.old_bak) << "the renamed file keeps its bytes";
  EXPECT_EQ(contents(drive_c / "NEW.INI"), next.new_ini);
  if (next.new_file_took_the_name) {
    EXPECT_EQ(inode_of(drive_c / "OLD.INI"), new_inode);
  }
  EXPECT_FALSE(fs::exists(drive_c / "old.ini")) << "no second entry in another case";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, KeptOldNameNextCall,
    ::testing::Values(
        NextCall{"open", [](KeptOldNameTest& fixture) { return fixture.open("OLD.INI", 0); },
                 kNotFound, "-", "old", "new"},
        NextCall{"attributes",
                 [](KeptOldNameTest& fixture) { return fixture.get_attributes("OLD.INI"); },
                 kNotFound, "-", "old", "new"},
        NextCall{"delete", [](KeptOldNameTest& fixture) { return fixture.remove("OLD.INI"); },
                 kNotFound, "-", "old", "new"},
        // A create makes a file of its own: the old one's bytes, which the
        // backup shares, are not cut.
        NextCall{"create_and_write",
                 [](KeptOldNameTest& fixture) {
                   const pc::Regs made = fixture.create("OLD.INI");
                   return made.carry() ? made : fixture.write(made.ax, "x");
                 },
                 0, "x", "old", "new"},
        NextCall{"create_new",
                 [](KeptOldNameTest& fixture) { return fixture.with_name(0x5B00, "OLD.INI"); },
                 0, "", "old", "new"},
        NextCall{"rename_from_it",
                 [](KeptOldNameTest& fixture) { return fixture.rename("OLD.INI", "X.INI"); },
                 kNotFound, "-", "old", "new"},
        NextCall{"rename_onto_itself",
                 [](KeptOldNameTest& fixture) { return fixture.rename("OLD.INI", "OLD.INI"); },
                 kNotFound, "old", "old", "new"},
        // Kept for the rename that puts the old file back (below).
        NextCall{"rename_of_a_missing_file_onto_it",
                 [](KeptOldNameTest& fixture) { return fixture.rename("MISSING.INI", "OLD.INI"); }, kNotFound, "old", "old",
                 "new"},
        NextCall{"rename_elsewhere",
                 [](KeptOldNameTest& fixture) { return fixture.rename("NEW.INI", "X.INI"); },
                 0, "-", "old", "new"},
        NextCall{"console_output", [](KeptOldNameTest& fixture) { return fixture.console('x'); },
                 0, "-", "old", "new"},
        // The rewrite's next step: the new file takes the name in one step.
        NextCall{"rename_a_file_onto_it",
                 [](KeptOldNameTest& fixture) { return fixture.rename("NEW.INI", "OLD.INI"); },
                 0, "new", "old", "-", true},
        NextCall{"rename_onto_it_in_another_case",
                 [](KeptOldNameTest& fixture) { return fixture.rename("NEW.INI", "old.ini"); },
                 0, "new", "old", "-", true},
        // A rewrite whose new file cannot take the name puts the old one back.
        NextCall{"rename_the_backup_back",
                 [](KeptOldNameTest& fixture) { return fixture.rename("OLD.BAK", "OLD.INI"); },
                 0, "old", "-", "new"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The rename onto the kept name settles it: the next call finds nothing
// more to take away.
TEST_F(KeptOldNameTest, AFileRenamedOntoItStaysThere) {
  ASSERT_EQ(error_of(rename("NEW.INI", "OLD.INI")), 0);
  EXPECT_EQ(error_of(remove("OLD.BAK")), 0);
  EXPECT_EQ(read_file(drive_c / "OLD.INI"), "new");
  EXPECT_FALSE(fs::exists(drive_c / "OLD.BAK"));
}

// The rewrite's own new copy, made by this DOS, is no file a reader looks
// for: renamed, it leaves no old name behind, not even until the next call.
TEST_F(KeptOldNameTest, AFileThisDosMadeIsRenamedAsItIs) {
  const pc::Regs made = create("OLD.$$$");
  ASSERT_EQ(error_of(made), 0);
  ASSERT_EQ(error_of(write(made.ax, "newer")), 0);
  ASSERT_EQ(error_of(close(made.ax)), 0);
  ASSERT_EQ(error_of(rename("OLD.$$$", "OLD.INI")), 0);
  EXPECT_FALSE(fs::exists(drive_c / "OLD.$$$"));
  EXPECT_EQ(read_file(drive_c / "OLD.INI"), "newer");
}

// Put there by someone else meanwhile, an entry at the kept name is theirs.
TEST_F(KeptOldNameTest, AnEntryPutAtTheNameMeanwhileIsLeft) {
  fs::remove(drive_c / "OLD.INI");
  write_file(drive_c / "OLD.INI", "theirs");
  EXPECT_EQ(error_of(rename("NEW.INI", "OLD.INI")), code(DosError::kAccessDenied));
  EXPECT_EQ(read_file(drive_c / "OLD.INI"), "theirs");
  EXPECT_EQ(read_file(drive_c / "NEW.INI"), "new");
}

// The end of the DOS, by a program's exit or by its going away, leaves
// the folder as DOS sees it.
TEST_F(KeptOldNameTest, ExitTakesTheKeptNameAway) {
  pc::Regs r;
  r.ax = 0x4C00;
  EXPECT_THROW(dos.int21(r), host::ProgramExit);
  EXPECT_FALSE(fs::exists(drive_c / "OLD.INI"));
  EXPECT_EQ(read_file(drive_c / "OLD.BAK"), "old");
}

// The program's end through DOS takes the kept name away; a run stopped
// from outside (a second Ctrl+C, a time limit) leaves it as a kill does, so
// the old file keeps its name.
TEST(KeptOldName, TheEndOfTheDosTakesItAwayAStopLeavesIt) {
  for (const bool exited : {true, false}) {
    SCOPED_TRACE(exited ? "ended through DOS" : "stopped from outside");
    TempFolder temp;
    write_file(temp.path() / "OLD.INI", "old");
    {
      host::Memory memory;
      host::Dos dos(memory, temp.path(), [](uint8_t) {});
      ASSERT_TRUE(rename_old_with_own_dos(temp.path(), memory, dos));
      EXPECT_TRUE(fs::exists(temp.path() / "OLD.INI"));
      if (exited) {
        pc::Regs r;
        r.ax = 0x4C00;
        EXPECT_THROW(dos.int21(r), host::ProgramExit);
      }
    }
    EXPECT_EQ(fs::exists(temp.path() / "OLD.INI"), !exited);
    EXPECT_EQ(read_file(temp.path() / "OLD.BAK"), "old");
  }
}

// A process killed after the rename leaves the old file under its name:
// the old file is what the next start finds.
TEST(KeptOldName, AKillAfterTheRenameLeavesTheOldFileUnderItsName) {
  TempFolder temp;
  write_file(temp.path() / "OLD.INI", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    host::Memory memory;
    host::Dos dos(memory, temp.path(), [](uint8_t) {});
    ::_exit(rename_old_with_own_dos(temp.path(), memory, dos) ? 0 : 1);  // dead, as a kill leaves it: nothing more runs
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_file(temp.path() / "OLD.INI"), "old");
  EXPECT_EQ(read_file(temp.path() / "OLD.BAK"), "old");
}

// Where the host's file system has no hard links, the new name is a copy
// with the file's permissions, made only where no entry is.
TEST(KeptOldName, TheCopyInPlaceOfALinkKeepsBytesAndPermissions) {
  TempFolder temp;
  const fs::path from = temp.path() / "OLD.INI", to = temp.path() / "OLD.BAK";
  write_file(from, std::string("old\0bytes", 9));
  fs::permissions(from, fs::perms::owner_read | fs::perms::group_read);
  ASSERT_TRUE(host::copy_regular_file(from, to));
  EXPECT_EQ(read_file(to), std::string("old\0bytes", 9));
  EXPECT_EQ(fs::status(to).permissions(), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_NE(inode_of(to), inode_of(from));

  const fs::path taken = temp.path() / "TAKEN.INI";
  write_file(taken, "taken");
  EXPECT_FALSE(host::copy_regular_file(from, taken));
  EXPECT_EQ(read_file(taken), "taken");
  fs::create_symlink("OLD.INI", temp.path() / "LINK.INI");
  EXPECT_FALSE(host::copy_regular_file(temp.path() / "LINK.INI", temp.path() / "COPY.INI"));
  EXPECT_FALSE(fs::exists(temp.path() / "COPY.INI"));
}

}  // namespace
}  // namespace dos_test
