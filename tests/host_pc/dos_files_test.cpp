// Files through INT 21h: handles, data round trips, positions, names in any
// case, rename and delete, read-only files and folders, things that are not
// files, and a write that stops halfway.
#include <sys/stat.h>

#include <string>

#include "host/pc/dos/dos_errors.h"
#include "tests/host_pc/dos_fixture.h"

namespace dos_test {
namespace {

using host::DosError;

// Runs INT 21h file calls against a scratch host folder that serves as drive C:. A test usually
// prepares files on the host side, works on them through DOS, and then reads the host folder to
// see what was really stored, so an answer in the registers alone isn't taken as proof. Results
// pass through error_of, where 0 means success and other values are DOS error codes. File handles
// start at 5 and freed ones are used again, so an extra open or a dropped close can shift the
// numbers some tests expect.
constexpr uint16_t code(DosError e) { return static_cast<uint16_t>(e); }
// Access modes for the low bits of AL in AH=3Dh; sharing bits lie above them.
constexpr uint8_t kRead = 0, kWrite = 1, kReadWrite = 2;
// Origins for AL in AH=42h.
constexpr uint8_t kFromStart = 0, kFromCurrent = 1, kFromEnd = 2;

using DosFilesTest = DosTest;

TEST_F(DosFilesTest, CreateWriteSeekReadCloseRoundTrip) {
  const std::string data = "32 bytes of port settings\r\n\x00\x01\x02\xFF";
  const pc::Regs c = create("QMCOMSET.INI");
  ASSERT_EQ(error_of(c), 0);
  EXPECT_EQ(c.ax, 5);  // the first handle after the standard devices
  const uint16_t h = c.ax;

  const pc::Regs w = write(h, data);
  EXPECT_EQ(error_of(w), 0);
  EXPECT_EQ(w.ax, data.size());

  // The write left the position at the end of the file, so a read without this seek would return
  // nothing.
  EXPECT_EQ(error_of(seek(h, kFromStart, 0)), 0);
  std::string got;
  const pc::Regs r = read(h, 100, &got);
  EXPECT_EQ(error_of(r), 0);
  EXPECT_EQ(got, data);
  // Reaching the end isn't an error in DOS: carry stays clear and AX is 0.
  EXPECT_EQ(read(h, 100, &got).ax, 0);  // at the end

  EXPECT_EQ(error_of(close(h)), 0);
  EXPECT_EQ(read_file(drive_c / "QMCOMSET.INI"), data);

  // The handle is gone; reopened, the data is there.
  EXPECT_EQ(error_of(read(h, 1)), code(DosError::kInvalidHandle));
  const pc::Regs o = open("qmcomset.ini", kRead);
  ASSERT_EQ(error_of(o), 0);
  EXPECT_EQ(o.ax, h);  // the freed handle is used again
  EXPECT_EQ(read(o.ax, 100, &got).ax, data.size());
  EXPECT_EQ(got, data);
}

// Read only, a small file is read from a copy taken at the open: the
// positions must come out the same as on the disk.
TEST_F(DosFilesTest, SeekFromEachOriginAnswersInDxAx) {
  std::string content;
  for (int i = 0; i < 100; ++i) content.push_back(static_cast<char>(i));
  write_file(drive_c / "DATA.BIN", content);
  for (const uint8_t mode : {kReadWrite, kRead}) {
    SCOPED_TRACE(mode == kRead ? "read only" : "read and write");
    const uint16_t h = open("DATA.BIN", mode).ax;

    const struct {
      uint8_t origin;
      int64_t offset;
      uint16_t error;
      uint32_t position;  // where the file stands afterwards
    } cases[] = {
        {kFromStart, 0, 0, 0},
        {kFromStart, 99, 0, 99},
        {kFromStart, 200, 0, 200},  // past the end is allowed
        {kFromStart, 0x12345678, 0, 0x12345678},
        {kFromStart, 0xFFFFFFFF, 0, 0xFFFFFFFF},  // unsigned from the start
        {kFromCurrent, 5, 0, 45},
        {kFromCurrent, -40, 0, 0},
        {kFromCurrent, -41, code(DosError::kSeekError), 40},
        {kFromEnd, 0, 0, 100},
        {kFromEnd, -1, 0, 99},
        {kFromEnd, 0x10000, 0, 0x10064},
        {kFromEnd, -101, code(DosError::kSeekError), 40},
        {3, 0, code(DosError::kInvalidFunction), 40},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE("origin " + std::to_string(c.origin) + " offset " + std::to_string(c.offset));
      ASSERT_EQ(error_of(seek(h, kFromStart, 40)), 0);
      const pc::Regs r = seek(h, c.origin, c.offset);
      EXPECT_EQ(error_of(r), c.error);
      if (c.error == 0) {
        EXPECT_EQ((static_cast<uint32_t>(r.dx) << 16) | r.ax, c.position);
      }
      // The next read shows where the file really stands.
      std::string got;
      read(h, 1, &got);
      EXPECT_EQ(got, c.position < content.size() ? content.substr(c.position, 1) : "");
    }
    close(h);
  }
  EXPECT_EQ(read_file(drive_c / "DATA.BIN"), content);  // seeks alone change nothing
}

// A handle that reads a file another handle writes, or a create empties,
// reads what is in the file now, going on from where it stood.
TEST_F(DosFilesTest, ReadingHandleSeesWritesThroughAnother) {
  write_file(drive_c / "FONT.BIN", "abcdefgh");
  const uint16_t reader = open("FONT.BIN", kRead).ax;
  std::string got;
  read(reader, 2, &got);
  ASSERT_EQ(got, "ab");
  const uint16_t writer = open("FONT.BIN", kReadWrite).ax;
  seek(writer, kFromStart, 2);
  write(writer, "XY");
  read(reader, 3, &got);
  EXPECT_EQ(got, "XYe");
  EXPECT_EQ(seek(reader, kFromEnd, 0).ax, 8);
  close(writer);
  close(reader);

  const uint16_t again = open("FONT.BIN", kRead).ax;
  read(again, 1, &got);
  ASSERT_EQ(got, "a");
  close(create("FONT.BIN").ax);
  EXPECT_EQ(read(again, 4, &got).ax, 0);
  EXPECT_EQ(seek(again, kFromEnd, 0).ax, 0);
}

TEST_F(DosFilesTest, WritePastTheEndFillsTheGapWithZeros) {
  const uint16_t h = create("GAP.BIN").ax;
  // The seek alone doesn't lengthen the file; the write after it does, and bytes 0 to 3 become
  // zeros.
  seek(h, kFromStart, 4);
  EXPECT_EQ(write(h, "AB").ax, 2);
  close(h);
  // The explicit length is needed because a plain literal would end at its first zero byte.
  EXPECT_EQ(read_file(drive_c / "GAP.BIN"), std::string("\0\0\0\0AB", 6));
}

TEST_F(DosFilesTest, EmptyWriteCutsTheFileAtThePosition) {
  const uint16_t h = create_with("CUT.TXT", "0123456789");
  seek(h, kFromStart, 4);
  // In DOS a write of zero bytes sets the file's length to the current position, so at 4 the
  // digits from 4 on are dropped.
  const pc::Regs w = write(h, "");
  EXPECT_EQ(error_of(w), 0);
  EXPECT_EQ(w.ax, 0);
  close(h);
  EXPECT_EQ(read_file(drive_c / "CUT.TXT"), "0123");
}

TEST_F(DosFilesTest, CreateTruncatesAnExistingFile) {
  write_file(drive_c / "OLD.DAT", "old contents");
  const uint16_t h = create("OLD.DAT").ax;
  write(h, "new");
  close(h);
  // Had the old bytes been kept, this would read "new contents".
  EXPECT_EQ(read_file(drive_c / "OLD.DAT"), "new");
}

// AH=5Bh makes a file only where no entry is: whatever stands at the name
// (in any letter case, a hard link to a file elsewhere included) is left as
// it is and the call fails with error 80.
TEST_F(DosFilesTest, CreateNewMakesAFileOnlyWhereNoEntryIs) {
  write_file(drive_c / "old.dat", "old contents");
  fs::create_hard_link(drive_c / "old.dat", drive_c / "LINKED.DAT");
  for (const char* name : {"OLD.DAT", "LINKED.DAT"}) {
    SCOPED_TRACE(name);
    const pc::Regs r = with_name(0x5B00, name);
    EXPECT_EQ(error_of(r), 80);
  }
  EXPECT_EQ(read_file(drive_c / "old.dat"), "old contents");

  const pc::Regs made = with_name(0x5B00, "FRESH.DAT");
  ASSERT_EQ(error_of(made), 0);
  EXPECT_EQ(error_of(write(made.ax, "new")), 0);
  close(made.ax);
  EXPECT_EQ(read_file(drive_c / "FRESH.DAT"), "new");
}

// AH=60h names the file a name denotes: a link in the folder stands for the
// file it leads to, so that a rewrite through it replaces that file.
TEST_F(DosFilesTest, TrueNameIsTheFileANameLeadsTo) {
  write_file(drive_c / "real.ini", "x");
  make_folder(drive_c / "Sub");
  write_file(drive_c / "Sub" / "deep.ini", "x");
  fs::create_symlink("real.ini", drive_c / "QMPS2.INI");
  fs::create_symlink("Sub/deep.ini", drive_c / "DEEP.LNK");
  fs::create_symlink(temp.path(), drive_c / "OUT.LNK");
  struct Case {
    const char* name;
    const char* full;  // nullptr: refused
  };
  const Case cases[] = {
      {"REAL.INI", "C:\\real.ini"},
      {"C:\\qmps2.ini", "C:\\real.ini"},
      {"deep.lnk", "C:\\Sub\\deep.ini"},
      {"SUB\\..\\NEW.DAT", "C:\\NEW.DAT"},
      {"OUT.LNK", nullptr},
      {"A:\\X", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put_name(kNameSeg, c.name);
    pc::Regs r;
    r.ax = 0x6000;
    r.ds = kNameSeg;
    r.es = kNewNameSeg;
    r = int21(r);
    if (!c.full) {
      EXPECT_NE(error_of(r), 0);
      continue;
    }
    ASSERT_EQ(error_of(r), 0);
    const std::string got = get_bytes(kNewNameSeg, 128);
    EXPECT_EQ(got.substr(0, got.find('\0')), c.full);
  }
}

TEST_F(DosFilesTest, NamesMatchTheHostFolderInAnyCase) {
  write_file(drive_c / "qmps2.ini", "host lower");
  write_file(drive_c / "QMV_FONT.15E", "host upper");

  std::string got;
  read(open("QMPS2.INI", kRead).ax, 20, &got);
  EXPECT_EQ(got, "host lower");
  read(open("qmv_font.15e", kRead).ax, 20, &got);
  EXPECT_EQ(got, "host upper");

  // A create finds the existing file instead of making a second one.
  const uint16_t h = create("QMPS2.INI").ax;
  write(h, "rewritten");
  close(h);
  EXPECT_EQ(read_file(drive_c / "qmps2.ini"), "rewritten");
  // On a host folder that tells case apart, this shows that the create reused the lowercase file.
  EXPECT_FALSE(fs::exists(drive_c / "QMPS2.INI"));

  // A new file takes the name as the program spelled it.
  close(create("NEWFILE.DAT").ax);
  close(create("mixed.Dat").ax);
  EXPECT_TRUE(fs::exists(drive_c / "NEWFILE.DAT"));
  EXPECT_TRUE(fs::exists(drive_c / "mixed.Dat"));
  EXPECT_FALSE(fs::exists(drive_c / "newfile.dat"));
}

TEST_F(DosFilesTest, OpenRefusesWhatItCannotDo) {
  write_file(drive_c / "FILE.TXT", "x");
  const struct {
    const char* name;
    uint8_t mode;
    uint16_t error;
  } cases[] = {
      {"FILE.TXT", kRead, 0},
      {"FILE.TXT", kWrite, 0},
      {"FILE.TXT", kReadWrite, 0},
      {"FILE.TXT", 0x40 | kReadWrite, 0},  // sharing bits are ignored
      {"FILE.TXT", 3, code(DosError::kInvalidAccess)},
      {"FILE.TXT", 7, code(DosError::kInvalidAccess)},
      {"MISSING.TXT", kRead, code(DosError::kFileNotFound)},
      {"NOFOLDER\\FILE.TXT", kRead, code(DosError::kPathNotFound)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
    const pc::Regs r = open(c.name, c.mode);
    EXPECT_EQ(error_of(r), c.error);
    // Only a successful open has a handle in AX; after an error AX is the error code.
    if (!r.carry()) close(r.ax);
  }
  // Opening for writing, unlike creating, must not empty the file.
  EXPECT_EQ(read_file(drive_c / "FILE.TXT"), "x");
}

TEST_F(DosFilesTest, HandleKeepsToItsOpenMode) {
  write_file(drive_c / "FILE.TXT", "contents");
  // Both handles are on one file that permits reading and writing, so the refusals below come from
  // the mode of each handle.
  const uint16_t reader = open("FILE.TXT", kRead).ax;
  const uint16_t writer = open("FILE.TXT", kWrite).ax;
  EXPECT_EQ(error_of(write(reader, "x")), code(DosError::kAccessDenied));
  EXPECT_EQ(error_of(read(writer, 4)), code(DosError::kAccessDenied));
  EXPECT_EQ(read_file(drive_c / "FILE.TXT"), "contents");
}

TEST_F(DosFilesTest, CallsOnHandlesThatAreNotOpenFail) {
  const uint16_t closed = create("ONCE.TXT").ax;
  close(closed);
  // A handle just closed, one never opened, the last number a file can get, the first number
  // beyond that, and the largest 16-bit value.
  for (uint16_t h : {closed, uint16_t{7}, uint16_t{19}, uint16_t{20}, uint16_t{0xFFFF}}) {
    SCOPED_TRACE("handle " + std::to_string(h));
    EXPECT_EQ(error_of(close(h)), code(DosError::kInvalidHandle));
    EXPECT_EQ(error_of(read(h, 1)), code(DosError::kInvalidHandle));
    EXPECT_EQ(error_of(write(h, "x")), code(DosError::kInvalidHandle));
    EXPECT_EQ(error_of(seek(h, kFromStart, 0)), code(DosError::kInvalidHandle));
  }
}

TEST_F(DosFilesTest, FifteenFilesAtOnceThenTooManyOpenFiles) {
  write_file(drive_c / "KEEP.TXT", "must survive");
  // Handles 5 to 19 are the fifteen available to files; 0 to 4 belong to the standard devices.
  for (uint16_t expected = 5; expected < 20; ++expected) {
    const pc::Regs r = create("F" + std::to_string(expected) + ".TXT");
    ASSERT_EQ(error_of(r), 0);
    EXPECT_EQ(r.ax, expected);
  }
  EXPECT_EQ(error_of(open("F5.TXT", kRead)), code(DosError::kTooManyOpenFiles));
  // A create that cannot get a handle leaves the file as it was.
  EXPECT_EQ(error_of(create("KEEP.TXT")), code(DosError::kTooManyOpenFiles));
  // A handle must be secured before the file is truncated, or the failed call would have emptied
  // it.
  EXPECT_EQ(read_file(drive_c / "KEEP.TXT"), "must survive");

  // Frees one handle in the middle, so the next open can only get 12.
  close(12);
  EXPECT_EQ(open("KEEP.TXT", kRead).ax, 12);
}

TEST_F(DosFilesTest, RenameMovesAndRefusesAnExistingName) {
  write_file(drive_c / "A.TXT", "a");
  write_file(drive_c / "TAKEN.TXT", "taken");
  write_file(drive_c / "lower.txt", "l");
  fs::create_directory(drive_c / "SUB");

  EXPECT_EQ(error_of(rename("a.txt", "B.TXT")), 0);
  // Gone to DOS at once; on the host the next call takes the old name away.
  EXPECT_EQ(error_of(open("A.TXT", kRead)), code(DosError::kFileNotFound));
  EXPECT_FALSE(fs::exists(drive_c / "A.TXT"));
  EXPECT_EQ(read_file(drive_c / "B.TXT"), "a");

  // Onto an existing name, in whatever case: refused, both kept.
  EXPECT_EQ(error_of(rename("B.TXT", "TAKEN.TXT")), code(DosError::kAccessDenied));
  EXPECT_EQ(error_of(rename("B.TXT", "taken.txt")), code(DosError::kAccessDenied));
  EXPECT_EQ(error_of(rename("B.TXT", "SUB")), code(DosError::kAccessDenied));
  EXPECT_EQ(read_file(drive_c / "B.TXT"), "a");
  EXPECT_EQ(read_file(drive_c / "TAKEN.TXT"), "taken");

  // Into a folder, and a change of case only.
  EXPECT_EQ(error_of(rename("B.TXT", "sub\\C.TXT")), 0);
  EXPECT_EQ(read_file(drive_c / "SUB" / "C.TXT"), "a");
  EXPECT_EQ(error_of(rename("LOWER.TXT", "LOWER.TXT")), 0);
  EXPECT_EQ(read_file(drive_c / "LOWER.TXT"), "l");
  EXPECT_FALSE(fs::exists(drive_c / "lower.txt"));

  EXPECT_EQ(error_of(rename("MISSING.TXT", "X.TXT")), code(DosError::kFileNotFound));
  EXPECT_EQ(error_of(rename("TAKEN.TXT", "NOFOLDER\\X.TXT")), code(DosError::kPathNotFound));
  EXPECT_EQ(error_of(rename("SUB", "SUB2")), code(DosError::kAccessDenied));  // folders stay put
  EXPECT_TRUE(fs::is_directory(drive_c / "SUB"));
}

TEST_F(DosFilesTest, DeleteRemovesAFile) {
  write_file(drive_c / "GONE.TXT", "x");
  EXPECT_EQ(error_of(remove("gone.txt")), 0);
  EXPECT_FALSE(fs::exists(drive_c / "GONE.TXT"));
  EXPECT_EQ(error_of(remove("GONE.TXT")), code(DosError::kFileNotFound));
  EXPECT_EQ(error_of(open("GONE.TXT", kRead)), code(DosError::kFileNotFound));
  // A missing folder on the way gives a different error from a missing file in a folder that
  // exists.
  EXPECT_EQ(error_of(remove("NOFOLDER\\GONE.TXT")), code(DosError::kPathNotFound));
}

TEST_F(DosFilesTest, DeletingAHostLinkKeepsItsTarget) {
  write_file(drive_c / "REAL.TXT", "real");
  // The target is relative, so the host resolves it from the folder that holds the link.
  fs::create_symlink("REAL.TXT", drive_c / "ALIAS.TXT");
  EXPECT_EQ(error_of(remove("ALIAS.TXT")), 0);
  // symlink_status looks at the link itself; a check that follows links would look at REAL.TXT
  // instead.
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(drive_c / "ALIAS.TXT")));
  EXPECT_EQ(read_file(drive_c / "REAL.TXT"), "real");
}

TEST_F(DosFilesTest, ReadOnlyFileReadsButRefusesChanges) {
  write_file(drive_c / "RO.TXT", "protected");
  fs::permissions(drive_c / "RO.TXT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  std::string got;
  const pc::Regs o = open("RO.TXT", kRead);
  ASSERT_EQ(error_of(o), 0);
  read(o.ax, 20, &got);
  EXPECT_EQ(got, "protected");
  close(o.ax);

  EXPECT_EQ(error_of(open("RO.TXT", kWrite)), code(DosError::kAccessDenied));
  EXPECT_EQ(error_of(open("RO.TXT", kReadWrite)), code(DosError::kAccessDenied));
  EXPECT_EQ(error_of(create("RO.TXT")), code(DosError::kAccessDenied));
  // On a POSIX host, deleting depends on the folder's permissions and not on the file's, so the
  // DOS layer has to refuse this itself.
  EXPECT_EQ(error_of(remove("RO.TXT")), code(DosError::kAccessDenied));
  EXPECT_EQ(read_file(drive_c / "RO.TXT"), "protected");

  const pc::Regs a = get_attributes("ro.txt");
  EXPECT_EQ(error_of(a), 0);
  // Bit 0 of CX is the read-only attribute, here derived from the host's permissions.
  EXPECT_EQ(a.cx & 0x01, 0x01);

  // Clearing the attribute makes it writable again.
  EXPECT_EQ(error_of(set_attributes("RO.TXT", 0x20)), 0);
  EXPECT_EQ(get_attributes("RO.TXT").cx & 0x01, 0);
  EXPECT_EQ(error_of(open("RO.TXT", kWrite)), 0);
}

// A file shown from outside the folder (the installed glyph files): read
// under its name in any case, from the root only, never written; a file of
// the folder's own, there before or created since, wins.
TEST_F(DosFilesTest, FileShownReadOnlyReadsWhileTheFolderHasNoneOfItsOwn) {
  const fs::path installed = temp.path() / "installed.15e";
  write_file(installed, "installed glyphs");
  dos.show_read_only("QMV_FONT.15E", installed);
  dos.show_read_only("QMV_FONT.24E", temp.path() / "not-there.24e");

  const struct {
    const char* name;
    uint8_t mode;
    uint16_t error;
  } cases[] = {
      {"QMV_FONT.15E", kRead, 0},
      {"qmv_font.15e", kRead, 0},
      {"C:\\QMV_FONT.15E", kRead, 0},
      {"\\QMV_FONT.15E", kRead, 0},
      {"QMV_FONT.15E", kWrite, code(DosError::kAccessDenied)},
      {"QMV_FONT.15E", kReadWrite, code(DosError::kAccessDenied)},
      {"QMV_FONT.15", kRead, code(DosError::kFileNotFound)},
      {"QMV_FONT.24E", kRead, code(DosError::kFileNotFound)},  // its host file is gone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
    const pc::Regs r = open(c.name, c.mode);
    EXPECT_EQ(error_of(r), c.error);
    if (r.carry()) continue;
    std::string got;
    read(r.ax, 40, &got);
    EXPECT_EQ(got, "installed glyphs");
    EXPECT_EQ(error_of(write(r.ax, "x")), code(DosError::kAccessDenied));
    close(r.ax);
  }
  fs::create_directories(drive_c / "SUB");
  EXPECT_EQ(error_of(open("SUB\\QMV_FONT.15E", kRead)), code(DosError::kFileNotFound)) << "shown in the root only";
  EXPECT_TRUE(fs::is_empty(drive_c / "SUB"));
  fs::remove(drive_c / "SUB");
  EXPECT_TRUE(fs::is_empty(drive_c)) << "nothing written into the folder for it";
  EXPECT_EQ(read_file(installed), "installed glyphs");

  // Made by the program, the folder's own file is the one read from then on.
  const uint16_t made = create("QMV_FONT.15E").ax;
  write(made, "the folder's own");
  close(made);
  std::string got;
  read(open("qmv_font.15E", kRead).ax, 40, &got);
  EXPECT_EQ(got, "the folder's own");
  EXPECT_EQ(read_file(installed), "installed glyphs");
}

TEST_F(DosFilesTest, ReadOnlyAttributeSetThroughDosHolds) {
  write_file(drive_c / "FILE.TXT", "x");
  EXPECT_EQ(get_attributes("FILE.TXT").cx, 0x20);
  EXPECT_EQ(error_of(set_attributes("FILE.TXT", 0x01)), 0);
  EXPECT_EQ(error_of(open("FILE.TXT", kWrite)), code(DosError::kAccessDenied));
  EXPECT_EQ(error_of(set_attributes("FILE.TXT", 0x10)), code(DosError::kAccessDenied));  // not a folder
  EXPECT_EQ(error_of(get_attributes("NONE.TXT")), code(DosError::kFileNotFound));

  // Created read-only: the new handle writes, later opens may not.
  const pc::Regs c = create("MADE_RO.TXT", 0x01);
  ASSERT_EQ(error_of(c), 0);
  // The read-only attribute doesn't bind the handle that created the file, or the program could
  // never fill it.
  EXPECT_EQ(write(c.ax, "data").ax, 4);
  close(c.ax);
  EXPECT_EQ(read_file(drive_c / "MADE_RO.TXT"), "data");
  EXPECT_EQ(get_attributes("MADE_RO.TXT").cx & 0x01, 0x01);
  EXPECT_EQ(error_of(open("MADE_RO.TXT", kReadWrite)), code(DosError::kAccessDenied));
}

TEST_F(DosFilesTest, ReadOnlyFolderTakesNoNewEntries) {
  fs::create_directory(drive_c / "LOCKED");
  write_file(drive_c / "LOCKED" / "IN.TXT", "in");
  write_file(drive_c / "OUT.TXT", "out");
  // The owner can still enter and list the folder, but adding, removing or renaming entries needs
  // the write permission taken away here. TempFolder restores it before deleting the tree.
  fs::permissions(drive_c / "LOCKED", fs::perms::owner_read | fs::perms::owner_exec);

  EXPECT_EQ(error_of(create("LOCKED\\NEW.TXT")), code(DosError::kAccessDenied));
  EXPECT_FALSE(fs::exists(drive_c / "LOCKED" / "NEW.TXT"));
  EXPECT_EQ(error_of(remove("LOCKED\\IN.TXT")), code(DosError::kAccessDenied));
  EXPECT_EQ(error_of(rename("OUT.TXT", "LOCKED\\OUT.TXT")), code(DosError::kAccessDenied));
  // Moving a file out also removes an entry from the locked folder, so a writable destination
  // isn't enough.
  EXPECT_EQ(error_of(rename("LOCKED\\IN.TXT", "IN.TXT")), code(DosError::kAccessDenied));
  EXPECT_TRUE(fs::exists(drive_c / "LOCKED" / "IN.TXT"));
  EXPECT_TRUE(fs::exists(drive_c / "OUT.TXT"));

  // Its existing files are still written in place.
  const pc::Regs o = open("LOCKED\\IN.TXT", kReadWrite);
  ASSERT_EQ(error_of(o), 0);
  EXPECT_EQ(write(o.ax, "IN").ax, 2);
}

TEST_F(DosFilesTest, WhatIsNotAFileIsNoFile) {
  fs::create_directory(drive_c / "SUB");
  ASSERT_EQ(::mkfifo((drive_c / "PIPE").c_str(), 0666), 0);
  // A FIFO must be refused without blocking the open.
  for (const char* name : {"SUB", "sub", "PIPE"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(error_of(open(name, kRead)), code(DosError::kAccessDenied));
    EXPECT_EQ(error_of(open(name, kReadWrite)), code(DosError::kAccessDenied));
    EXPECT_EQ(error_of(create(name)), code(DosError::kAccessDenied));
    EXPECT_EQ(error_of(remove(name)), code(DosError::kAccessDenied));
  }
  EXPECT_TRUE(fs::is_directory(drive_c / "SUB"));
  EXPECT_TRUE(fs::is_fifo(drive_c / "PIPE"));
  EXPECT_EQ(get_attributes("SUB").cx, 0x10);
  // Attribute 10h means a folder, which this call can't make; the refusal must also leave no file
  // behind.
  EXPECT_EQ(error_of(create("NEWDIR.TXT", 0x10)), code(DosError::kAccessDenied));
  EXPECT_FALSE(fs::exists(drive_c / "NEWDIR.TXT"));
}

TEST_F(DosFilesTest, WriteThatStopsHalfwayReportsTheShortCount) {
  const uint16_t h = create("HALF.DAT").ax;
  dos.fail_next_write_after(4);

  // Neither console output nor an empty write uses up the hook.
  EXPECT_EQ(write(1, "abc").ax, 3);
  // The file is still empty and the position is 0, so the cut made by an empty write changes
  // nothing here.
  EXPECT_EQ(write(h, "").ax, 0);

  const pc::Regs w = write(h, "ABCDEFGHIJ");
  // The short count is the only sign of trouble: carry is clear, and a program has to compare AX
  // with the ten bytes it asked for.
  EXPECT_FALSE(w.carry());
  EXPECT_EQ(w.ax, 4);
  EXPECT_EQ(read_file(drive_c / "HALF.DAT"), "ABCD");

  // Only the next write stops short.
  EXPECT_EQ(write(h, "XY").ax, 2);
  // The position moved by the four bytes stored, not the ten requested, so XY follows ABCD
  // directly.
  EXPECT_EQ(read_file(drive_c / "HALF.DAT"), "ABCDXY");

  // A limit of nothing stores nothing, still without an error.
  dos.fail_next_write_after(0);
  const pc::Regs none = write(h, "Z");
  EXPECT_FALSE(none.carry());
  EXPECT_EQ(none.ax, 0);
  EXPECT_EQ(read_file(drive_c / "HALF.DAT"), "ABCDXY");
}

}  // namespace
}  // namespace dos_test
