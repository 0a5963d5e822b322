// DOS names to host paths: what resolves where, what is refused with which
// code, and that nothing outside drive C: can be reached through INT 21h.
#include <sys/stat.h>

#include <map>
#include <string>

#include "host/pc/dos/dos_paths.h"
#include "tests/host_pc/dos_fixture.h"

namespace dos_test {
namespace {

using host::DosError;

// drive_c/ holds files in both cases, a folder and host links that stay
// inside or lead out; next to it lie an "outside" file and folder.
class DosPathsTest : public DosTest {
 protected:
  // Runs once the fixture's members are built, so drive_c already exists as an empty folder and
  // the Dos already serves it. Everything made here goes away with the TempFolder.
  void SetUp() override {
    write_file(temp.path() / "outside.txt", "outside");
    fs::create_directory(temp.path() / "outside_dir");
    write_file(temp.path() / "outside_dir" / "file.txt", "outside too");

    // One name in upper case and one in lower case on the host, so the lookup has to ignore case
    // in both directions: "qmps2.ini" finds the first, "LOWER.INI" the second.
    write_file(drive_c / "QMPS2.INI", "settings");
    write_file(drive_c / "lower.ini", "lower");
    fs::create_directories(drive_c / "SUB" / "DEEP");
    write_file(drive_c / "SUB" / "DATA.BIN", "data");
    // A relative link target counts from the folder holding the link: "QMPS2.INI" stays in
    // drive_c, while "../outside.txt" is the file next to it.
    fs::create_symlink("QMPS2.INI", drive_c / "INLINK");
    fs::create_directory_symlink("SUB", drive_c / "SUBLINK");
    fs::create_symlink("../outside.txt", drive_c / "OUT");
    fs::create_directory_symlink("../outside_dir", drive_c / "OUTDIR");
    // UP leads to the scratch folder itself, so "UP\outside.txt" names an existing outside file
    // without any ".." in the DOS name. Handling ".." alone cannot catch it.
    fs::create_directory_symlink("..", drive_c / "UP");
    // The target does not exist, so a create that followed this link on the host would make
    // nowhere.txt outside the drive.
    fs::create_symlink("../nowhere.txt", drive_c / "DANGLE");
  }

  // Expected paths start from the canonical folder because the system's temporary folder may
  // itself be reached through a link, and resolved paths come back with links followed.
  fs::path root() const { return fs::canonical(drive_c); }
};

// A row with kNone needs a non-null target, since it is joined to root(). In a refused row target
// and exists are not looked at.
struct Resolution {
  const char* dos_path;
  DosError error;
  const char* target;  // relative to drive C:, for resolved paths
  bool exists;
};

TEST_F(DosPathsTest, ResolvesOrRefusesEachKindOfName) {
  // ".." is worked out on the text before folders are looked up: "NOSUCH\..\QMPS2.INI" cancels the
  // missing folder and resolves, while "SUB\..\..\outside.txt" has one ".." more than it has
  // folders and is refused.
  const Resolution cases[] = {
      // Existing names, any spelling of drive, separator and case.
      {"QMPS2.INI", DosError::kNone, "QMPS2.INI", true},
      {"qmps2.ini", DosError::kNone, "QMPS2.INI", true},
      {"C:\\QMPS2.INI", DosError::kNone, "QMPS2.INI", true},
      {"c:/qmps2.ini", DosError::kNone, "QMPS2.INI", true},
      {"C:qmps2.ini", DosError::kNone, "QMPS2.INI", true},
      {"\\QMPS2.INI", DosError::kNone, "QMPS2.INI", true},
      {"LOWER.INI", DosError::kNone, "lower.ini", true},
      {"sub\\data.bin", DosError::kNone, "SUB/DATA.BIN", true},
      {"Sub/Deep", DosError::kNone, "SUB/DEEP", true},
      // "." and ".." are lexical.
      {".\\QMPS2.INI", DosError::kNone, "QMPS2.INI", true},
      {"SUB\\..\\QMPS2.INI", DosError::kNone, "QMPS2.INI", true},
      {"NOSUCH\\..\\QMPS2.INI", DosError::kNone, "QMPS2.INI", true},
      {"SUB\\DEEP\\..\\.\\DATA.BIN", DosError::kNone, "SUB/DATA.BIN", true},
      // New names keep the program's spelling; a trailing dot is no part of a name.
      {"NEW.INI", DosError::kNone, "NEW.INI", false},
      {"new.ini", DosError::kNone, "new.ini", false},
      {"sub\\NEW.TXT", DosError::kNone, "SUB/NEW.TXT", false},
      {"FOO.", DosError::kNone, "FOO", false},
      {"A Long Host Name.text", DosError::kNone, "A Long Host Name.text", false},
      // Names that only look like devices.
      {"COM10", DosError::kNone, "COM10", false},
      {"CONFIG.SYS", DosError::kNone, "CONFIG.SYS", false},
      {"LPT0", DosError::kNone, "LPT0", false},
      {"NULL.TXT", DosError::kNone, "NULL.TXT", false},
      // Host links that stay inside.
      {"INLINK", DosError::kNone, "QMPS2.INI", true},
      {"SUBLINK\\DATA.BIN", DosError::kNone, "SUB/DATA.BIN", true},
      // Missing folders, files used as folders.
      {"NOSUCH\\X.TXT", DosError::kPathNotFound, nullptr, false},
      {"QMPS2.INI\\X", DosError::kPathNotFound, nullptr, false},
      // Out of the folder by "..".
      {"..\\outside.txt", DosError::kPathNotFound, nullptr, false},
      {"C:\\..\\..\\x", DosError::kPathNotFound, nullptr, false},
      {"SUB\\..\\..\\outside.txt", DosError::kPathNotFound, nullptr, false},
      {"..", DosError::kPathNotFound, nullptr, false},
      // Other drives.
      {"D:\\x", DosError::kInvalidDrive, nullptr, false},
      {"a:x", DosError::kInvalidDrive, nullptr, false},
      {"z:\\QMPS2.INI", DosError::kInvalidDrive, nullptr, false},
      {"1:x", DosError::kPathNotFound, nullptr, false},
      // Devices, with or without extension, in any component.
      {"CON", DosError::kAccessDenied, nullptr, false},
      {"nul.txt", DosError::kAccessDenied, nullptr, false},
      {"Prn", DosError::kAccessDenied, nullptr, false},
      {"aux.dat", DosError::kAccessDenied, nullptr, false},
      {"COM1", DosError::kAccessDenied, nullptr, false},
      {"lpt9.ini", DosError::kAccessDenied, nullptr, false},
      {"CLOCK$", DosError::kAccessDenied, nullptr, false},
      {"SUB\\CON", DosError::kAccessDenied, nullptr, false},
      {"con\\x.txt", DosError::kAccessDenied, nullptr, false},
      {"CON.", DosError::kAccessDenied, nullptr, false},
      // Empty names.
      {"", DosError::kPathNotFound, nullptr, false},
      {"C:", DosError::kPathNotFound, nullptr, false},
      {"\\", DosError::kPathNotFound, nullptr, false},
      {".", DosError::kPathNotFound, nullptr, false},
      {"SUB\\", DosError::kPathNotFound, nullptr, false},
      {"SUB\\\\DATA.BIN", DosError::kPathNotFound, nullptr, false},
      {"\\\\server\\share", DosError::kPathNotFound, nullptr, false},
      {"...", DosError::kPathNotFound, nullptr, false},
      {"   ", DosError::kPathNotFound, nullptr, false},
      {"SUB\\ . \\DATA.BIN", DosError::kPathNotFound, nullptr, false},
      // Characters DOS refuses.
      {"bad*.ini", DosError::kPathNotFound, nullptr, false},
      {"a?b", DosError::kPathNotFound, nullptr, false},
      {"x<y", DosError::kPathNotFound, nullptr, false},
      {"x>y", DosError::kPathNotFound, nullptr, false},
      {"x|y", DosError::kPathNotFound, nullptr, false},
      {"x\"y", DosError::kPathNotFound, nullptr, false},
      {"tab\tname", DosError::kPathNotFound, nullptr, false},
      {"C:\\SUB:X", DosError::kPathNotFound, nullptr, false},
      {"a+b,c;d=e[f]", DosError::kPathNotFound, nullptr, false},
      // Host links that lead out, or nowhere.
      {"OUT", DosError::kAccessDenied, nullptr, false},
      {"OUTDIR\\file.txt", DosError::kAccessDenied, nullptr, false},
      {"OUTDIR\\NEW.TXT", DosError::kAccessDenied, nullptr, false},
      {"UP\\outside.txt", DosError::kAccessDenied, nullptr, false},
      {"UP", DosError::kAccessDenied, nullptr, false},
      {"DANGLE", DosError::kAccessDenied, nullptr, false},
  };
  for (const Resolution& c : cases) {
    SCOPED_TRACE(std::string("DOS path \"") + c.dos_path + "\"");
    const host::DosPath got = host::resolve_dos_path(drive_c, c.dos_path);
    EXPECT_EQ(got.error, c.error);
    // A refusal must carry no host path, so a caller that overlooks the error has nothing to open.
    // The continue also keeps the null target of these rows out of the join below.
    if (c.error != DosError::kNone) {
      EXPECT_TRUE(got.target.empty());
      continue;
    }
    EXPECT_EQ(got.target, root() / c.target);
    // A name that is not there yet still resolves without error, as a create needs it to; only
    // this flag tells "NEW.INI" from a file already present.
    EXPECT_EQ(got.exists, c.exists);
  }
}

TEST_F(DosPathsTest, HostLinkIsItsOwnEntryAndLeadsToItsTarget) {
  // The lower-case request also shows that entry carries the host's spelling, INLINK, and not the
  // caller's.
  const host::DosPath got = host::resolve_dos_path(drive_c, "inlink");
  ASSERT_TRUE(got.is_ok());
  EXPECT_EQ(got.entry, root() / "INLINK");
  EXPECT_EQ(got.target, root() / "QMPS2.INI");
}

TEST_F(DosPathsTest, EntryOfBothCasesOnTheHostIsChosenTheSameWayEveryTime) {
  // Both files can exist only on a host file system that tells case apart; on one that does not,
  // the second write would replace the first.
  write_file(drive_c / "Dup.ini", "b");
  write_file(drive_c / "dup.INI", "a");
  // An exact spelling wins; otherwise the first in name order.
  EXPECT_EQ(host::resolve_dos_path(drive_c, "dup.INI").target, root() / "dup.INI");
  EXPECT_EQ(host::resolve_dos_path(drive_c, "Dup.ini").target, root() / "Dup.ini");
  // Neither file is spelled this way, so name order decides: 'D' (0x44) sorts before 'd' (0x64),
  // which puts Dup.ini first whatever order the host lists the folder in.
  EXPECT_EQ(host::resolve_dos_path(drive_c, "DUP.INI").target, root() / "Dup.ini");
}

TEST_F(DosPathsTest, MissingDriveFolderResolvesNothing) {
  // QMPS2.INI does exist in drive_c, so the refusal comes from the missing folder, and as an error
  // code rather than an exception.
  const host::DosPath got = host::resolve_dos_path(temp.path() / "no_such_folder", "QMPS2.INI");
  EXPECT_EQ(got.error, DosError::kPathNotFound);
}

// Everything under the scratch folder but drive C:, with contents and
// permissions: no DOS call may change any of it.
std::map<std::string, std::string> outside_snapshot(const fs::path& temp, const fs::path& drive_c) {
  // Keyed by path relative to the scratch folder. The map sorts its keys, so two snapshots compare
  // equal even if the host lists the folder in another order.
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(temp); it != fs::recursive_directory_iterator(); ++it) {
    // Paths are compared as text, so drive_c must be built from the same temp path that is walked
    // here. Both steps are needed: one keeps the walk out of the folder, the other leaves out the
    // folder's own entry.
    if (it->path() == drive_c) {
      it.disable_recursion_pending();
      continue;
    }
    // lstat describes a link itself and not its target, and st_mode holds the file type as well as
    // the permissions, so a file swapped for a link shows up too.
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    std::string facts = std::to_string(st.st_mode);
    // is_regular_file() follows links, hence the second check. With mode 0644, outside.txt is
    // recorded as "33188:outside".
    if (it->is_regular_file() && !it->is_symlink()) facts += ":" + read_file(it->path());
    out[fs::relative(it->path(), temp).string()] = facts;
  }
  return out;
}

TEST_F(DosPathsTest, NoCallReachesOutsideTheFolder) {
  // Taken as a DOS name, the leading "/" means the root of drive C:, so the host's folders are
  // looked for inside drive_c and not found.
  const std::string host_absolute = (temp.path() / "outside.txt").string();
  const std::string host_absolute_new = (temp.path() / "made.txt").string();
  const struct {
    std::string dos_path;
    DosError error;
  } refused[] = {
      {"..\\outside.txt", DosError::kPathNotFound},
      {"C:\\..\\..\\outside.txt", DosError::kPathNotFound},
      {"SUB\\..\\..\\made.txt", DosError::kPathNotFound},
      {"D:\\outside.txt", DosError::kInvalidDrive},
      {"CON", DosError::kAccessDenied},
      {"nul.txt", DosError::kAccessDenied},
      {host_absolute, DosError::kPathNotFound},
      {host_absolute_new, DosError::kPathNotFound},
      {"OUT", DosError::kAccessDenied},
      {"OUTDIR\\file.txt", DosError::kAccessDenied},
      {"OUTDIR\\made.txt", DosError::kAccessDenied},
      {"UP\\outside.txt", DosError::kAccessDenied},
      {"UP\\made.txt", DosError::kAccessDenied},
      {"DANGLE", DosError::kAccessDenied},
  };
  const auto before = outside_snapshot(temp.path(), drive_c);
  // The inside file is watched as well, because it is the source of each "rename to" below.
  const auto inside_before = read_file(drive_c / "QMPS2.INI");

  for (const auto& c : refused) {
    SCOPED_TRACE("DOS path \"" + c.dos_path + "\"");
    const auto code = static_cast<uint16_t>(c.error);
    EXPECT_EQ(error_of(create(c.dos_path)), code) << "create";
    EXPECT_EQ(error_of(open(c.dos_path, 0)), code) << "open to read";
    EXPECT_EQ(error_of(open(c.dos_path, 2)), code) << "open to write";
    EXPECT_EQ(error_of(remove(c.dos_path)), code) << "delete";
    // The other name of each rename is valid, so the error can only come from the refused one. Had
    // a rename moved QMPS2.INI away, the later rows would fail too.
    EXPECT_EQ(error_of(rename(c.dos_path, "MOVED.TXT")), code) << "rename from";
    EXPECT_EQ(error_of(rename("QMPS2.INI", c.dos_path)), code) << "rename to";
    EXPECT_EQ(error_of(get_attributes(c.dos_path)), code) << "get attributes";
    EXPECT_EQ(error_of(set_attributes(c.dos_path, 1)), code) << "set attributes";
  }

  EXPECT_EQ(outside_snapshot(temp.path(), drive_c), before);
  EXPECT_EQ(read_file(drive_c / "QMPS2.INI"), inside_before);
  EXPECT_FALSE(fs::exists(drive_c / "MOVED.TXT"));
}

TEST_F(DosPathsTest, NameWithoutTerminatorWithinAPathBufferIsRefused) {
  // with_name() cannot be used here, because put_name() adds the terminating zero this test has to
  // leave out.
  const std::string endless(200, 'A');
  put_bytes(kNameSeg, endless);  // no NUL for 200 bytes
  pc::Regs r;
  r.ax = 0x3C00;
  r.ds = kNameSeg;
  EXPECT_EQ(error_of(int21(r)), static_cast<uint16_t>(DosError::kPathNotFound));
  for (const auto& entry : fs::recursive_directory_iterator(drive_c)) {
    // Three letters are enough to catch a create that cut the name at some buffer length and went
    // ahead.
    EXPECT_NE(entry.path().filename().string().substr(0, 3), "AAA") << entry.path();
  }
}

}  // namespace
}  // namespace dos_test
