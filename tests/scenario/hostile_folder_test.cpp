// Data folders that a careless user or someone who can write into the
// folder might leave: for each kind of entry in place of each file the
// programs use, a whole run ends (nothing blocks), nothing outside the
// folder is created, written or read, and what was refused is named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/app/font_install.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TempFolder;
using test_support::write_text;

// Bytes no file of the programs holds: found in the data folder, they were
// read from outside it.
const std::string kSecret = "SECRET-OUTSIDE-THE-FOLDER";
// Exit status of a run killed because it blocked.
constexpr int kBlocked = 128 + 9;

enum class Entry { DanglingLink, LinkOut, LinkIn, Fifo, Device, Folder, ReadOnly };

const char* entry_name(Entry e) {
  switch (e) {
    case Entry::DanglingLink: return "a dangling link";
    case Entry::LinkOut: return "a link out of the folder";
    case Entry::LinkIn: return "a link to a file in the folder";
    case Entry::Fifo: return "a FIFO";
    case Entry::Device: return "a device node";
    case Entry::Folder: return "a folder";
    case Entry::ReadOnly: return "a read-only file";
  }
  return "?";
}

// A data folder and a folder beside it that must stay as it is.
struct Scene {
  TempFolder root;
  fs::path data = root / "data";
  fs::path outside = root / "outside";

  Scene() {
    fs::create_directories(data);
    fs::create_directories(outside);
    write_text(outside / "victim", kSecret);
  }

  // Puts `entry` in the data folder as `name`; false when this system
  // cannot make it (a device node needs privileges).
  bool plant(Entry entry, const std::string& name, const std::string& regular_content) {
    const fs::path at = data / name;
    switch (entry) {
      case Entry::DanglingLink: fs::create_symlink(outside / "made-through-a-link", at); return true;
      case Entry::LinkOut: fs::create_symlink(outside / "victim", at); return true;
      case Entry::LinkIn:
        write_text(data / "REAL.BIN", regular_content);
        fs::create_symlink("REAL.BIN", at);
        return true;
      case Entry::Fifo: return ::mkfifo(at.c_str(), 0644) == 0;
      case Entry::Device: return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // like /dev/null
      case Entry::Folder: fs::create_directory(at); return true;
      case Entry::ReadOnly:
        write_text(at, regular_content);
        fs::permissions(at, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        return true;
    }
    return false;
  }

  // Every file outside the data folder and what it holds.
  std::map<std::string, std::string> outside_files() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(outside)) {
      const auto bytes = read_file(e.path());
      files[e.path().filename().string()] = std::string(bytes.begin(), bytes.end());
    }
    return files;
  }

  // Nothing outside was written, created or copied into the folder.
  void expect_outside_untouched() const {
    EXPECT_EQ(outside_files(), (std::map<std::string, std::string>{{"victim", kSecret}}));
    for (const auto& e : fs::recursive_directory_iterator(data)) {
      std::error_code ec;
      if (!e.is_regular_file(ec) || e.is_symlink(ec)) continue;
      const auto bytes = read_file(e.path());
      EXPECT_EQ(std::search(bytes.begin(), bytes.end(), kSecret.begin(), kSecret.end()), bytes.end())
          << e.path() << " holds bytes read from outside the folder";
    }
  }
};

bool mentions(const std::string& text, const std::string& name) {
  const auto upper = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
  };
  return upper(text).find(upper(name)) != std::string::npos;
}

// A headless run, killed when it blocks.
test_support::RunResult run(const char* program, const Scene& scene, const std::string& script) {
  write_text(scene.root / "session.script", script);
  return test_support::run_program(
      program, {"--dir", scene.data.string(), "--script", (scene.root / "session.script").string()}, 20);
}

// The control panel's run to its save, and the end of the one-second pause.
const std::string kPadconfSave = "expect \"Save & Exit\"\nkey Esc\nkey Enter\n";

struct FileCase {
  const char* program;
  const char* name;        // as the test spells it in the folder
  std::string regular;     // contents of a usable copy (for the link in and the read-only file)
  bool named_when_refused; // the run says what is wrong with the file
};

std::string settings_bytes() { return std::string(528, '\x01'); }

const std::vector<FileCase>& file_cases() {
  static const std::vector<FileCase> cases = {
      {PADCONF_PROGRAM, "qmps2.ini", settings_bytes(), true},
      {PADCONF_PROGRAM, "QMDOSINF.OEM", "Hostile OEM\r\n", false},
      {PADCONF_PROGRAM, "QMV_FONT.15E", std::string(4000, '\0'), false},
#ifdef PORTCONF_PROGRAM
      {PORTCONF_PROGRAM, "QMCOMSET.INI", std::string(32, '\x20'), true},
#endif
  };
  return cases;
}

constexpr Entry kEntries[] = {Entry::DanglingLink, Entry::LinkOut, Entry::LinkIn, Entry::Fifo,
                              Entry::Device,       Entry::Folder,  Entry::ReadOnly};

TEST(HostileFolder, EachKindOfEntryInPlaceOfEachFileTheProgramsUse) {
  for (const FileCase& f : file_cases()) {
    for (Entry entry : kEntries) {
      SCOPED_TRACE(std::string(f.name) + " is " + entry_name(entry));
      Scene scene;
      if (!scene.plant(entry, f.name, f.regular)) continue;  // no device nodes without privileges
      const bool portconf = std::string(f.program).find("portconf") != std::string::npos;
      const auto result = run(f.program, scene, portconf ? "wait 500\n" : kPadconfSave);
      EXPECT_NE(result.status, kBlocked) << "the run blocked";
      scene.expect_outside_untouched();
      const bool usable = entry == Entry::LinkIn || entry == Entry::ReadOnly;
      if (!usable && f.named_when_refused) {
        EXPECT_TRUE(mentions(result.out + result.err, f.name)) << result.out << result.err;
      }
      if (entry == Entry::LinkIn) {
        // A link that stays in the folder is followed, as DOS would see a file.
        const auto bytes = read_file(scene.data / "REAL.BIN");
        EXPECT_EQ(bytes.size(), f.regular.size());
      }
    }
  }
}

TEST(HostileFolder, ScriptOutputsReplaceOnlyARegularFileAndNameTheLineOtherwise) {
  for (const char* command : {"dump-text", "dump-png"}) {
    for (Entry entry : kEntries) {
      SCOPED_TRACE(std::string(command) + " onto " + entry_name(entry));
      Scene scene;
      if (!scene.plant(entry, "SHOT.OUT", "old contents")) continue;
      const std::string target = (scene.data / "SHOT.OUT").string();
      const auto result = run(PADCONF_PROGRAM, scene,
                              "expect \"Save & Exit\"\n" + std::string(command) + " " + target + "\nkey Esc\nkey Enter\n");
      EXPECT_NE(result.status, kBlocked) << "the run blocked";
      scene.expect_outside_untouched();
      if (entry == Entry::ReadOnly) {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_NE(read_file(target).size(), std::string("old contents").size());
      } else {
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_TRUE(mentions(result.err, "script line 2")) << result.err;
        EXPECT_TRUE(mentions(result.err, target)) << result.err;
        EXPECT_TRUE(mentions(result.err, "not a regular file")) << result.err;
      }
      // Whatever stood there still does; no temporary file is left beside it.
      if (entry == Entry::Fifo) {
        EXPECT_TRUE(fs::is_fifo(target));
      } else if (entry == Entry::Folder) {
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(target)));
      } else if (entry == Entry::DanglingLink || entry == Entry::LinkOut || entry == Entry::LinkIn) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target)));
      }
      for (const auto& e : fs::directory_iterator(scene.data))
        EXPECT_EQ(e.path().filename().string().find(".SHOT.OUT."), std::string::npos) << e.path();
    }
  }
}

// A hard link planted at the name a rewrite writes its new contents to:
// the save makes a fresh file there, so neither the file outside nor the
// program's own file ends up sharing the bytes of the other.
TEST(HostileFolder, AHardLinkAtARewritesOwnNameReachesNothingOutside) {
  struct Case {
    const char* program;
    const char* file;     // the file the run saves
    std::string before;   // its contents before the run
    const char* planted;  // the name the hard link takes
  };
  const std::vector<Case> cases = {
      {PADCONF_PROGRAM, "QMPS2.INI", settings_bytes(), "QMPS2.$$$"},
      {PADCONF_PROGRAM, "QMPS2.INI", settings_bytes(), "QMPS2.$$B"},
#ifdef PORTCONF_PROGRAM
      {PORTCONF_PROGRAM, "QMCOMSET.INI", std::string(32, '\x20'), "QMCOMSET.$$$"},
      {PORTCONF_PROGRAM, "QMCOMSET.INI", std::string(32, '\x20'), "QMCOMSET.$$B"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.planted) + " is a hard link to a file outside");
    Scene scene;
    write_text(scene.data / c.file, c.before);
    fs::create_hard_link(scene.outside / "victim", scene.data / c.planted);
    const bool portconf = std::string(c.program).find("portconf") != std::string::npos;
    const auto result = run(c.program, scene,
                            portconf ? "expect-at 22 12 \"SELECT FUNCTION\"\nkey Enter\n" : kPadconfSave);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    scene.expect_outside_untouched();
    struct stat st {};
    ASSERT_EQ(::stat((scene.data / c.file).c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u) << c.file << " shares its bytes with another name";
    EXPECT_EQ(read_file(scene.data / c.file).size(), c.before.size());
  }
}

// A data file that is a link to another file in the folder is saved
// through the link: the file it leads to gets the new bytes, and the link
// stays a link.
TEST(HostileFolder, ASaveWritesThroughALinkInTheFolderAndKeepsTheLink) {
  struct Case {
    const char* program;
    const char* link;
    std::string before;
    const char* target;  // in a folder of its own, or beside the link
  };
  const std::vector<Case> cases = {
      {PADCONF_PROGRAM, "QMPS2.INI", settings_bytes(), "real.ini"},
      {PADCONF_PROGRAM, "QMPS2.INI", settings_bytes(), "keep/real.ini"},
#ifdef PORTCONF_PROGRAM
      {PORTCONF_PROGRAM, "QMCOMSET.INI", std::string(32, '\x20'), "ports.dat"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
    Scene scene;
    fs::create_directories((scene.data / c.target).parent_path());
    write_text(scene.data / c.target, c.before);
    fs::create_symlink(c.target, scene.data / c.link);
    struct stat before {};
    ASSERT_EQ(::stat((scene.data / c.target).c_str(), &before), 0);
    const bool portconf = std::string(c.program).find("portconf") != std::string::npos;
    const auto result = run(c.program, scene,
                            portconf ? "expect-at 22 12 \"SELECT FUNCTION\"\nkey Enter\n" : kPadconfSave);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ((result.out + result.err).find("FAILED"), std::string::npos) << result.out << result.err;
    scene.expect_outside_untouched();
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(scene.data / c.link))) << "the link was replaced by a file";
    EXPECT_EQ(fs::read_symlink(scene.data / c.link), c.target);
    EXPECT_EQ(read_file(scene.data / c.target).size(), c.before.size());
    // The save puts a new file in the target's place.
    struct stat after {};
    ASSERT_EQ(::stat((scene.data / c.target).c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the save did not reach the file";
    for (const auto& e : fs::recursive_directory_iterator(scene.data)) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(name.find("$$"), std::string::npos) << "left behind: " << e.path();
    }
  }
}

// A save through such a link stopped between its two renames: the file the
// link leads to has stepped aside as its backup and the new contents wait
// beside the link. The next start puts them in the file, and the link
// leads to it again.
TEST(HostileFolder, ASaveThroughALinkCutShortIsTakenBackIntoTheFileItLeadsTo) {
  Scene scene;
  const std::string newer(528, '\0');
  write_text(scene.data / "QMPS2.$$$", newer);
  write_text(scene.data / "real.$$B", settings_bytes());
  fs::create_symlink("real.ini", scene.data / "QMPS2.INI");
  const auto result = run(PADCONF_PROGRAM, scene, kPadconfSave);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_NE(result.err.find("was missing; taken back from QMPS2.$$$"), std::string::npos) << result.err;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(scene.data / "QMPS2.INI")));
  ASSERT_TRUE(fs::is_regular_file(scene.data / "real.ini"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(scene.data)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"QMPS2.INI", "real.ini"}));
}

TEST(HostileFolder, ExpectFileNeitherBlocksNorReadsOutsideTheFolder) {
  for (Entry entry : {Entry::DanglingLink, Entry::LinkOut, Entry::Fifo, Entry::Device, Entry::Folder}) {
    SCOPED_TRACE(std::string("expect-file on ") + entry_name(entry));
    Scene scene;
    if (!scene.plant(entry, "PROBE.BIN", "")) continue;
    const auto result = run(PADCONF_PROGRAM, scene,
                            "expect \"Save & Exit\"\nkey Esc\nkey Enter\nexpect-file PROBE.BIN 53@0\n");
    EXPECT_NE(result.status, kBlocked) << "the run blocked";
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_TRUE(mentions(result.err, "PROBE.BIN")) << result.err;
    EXPECT_FALSE(mentions(result.err, "found 53")) << "what lies outside is not shown\n" << result.err;
  }
}

// The launcher refuses the folder before the driver starts (the driver's own
// refusal is the settings file tests').
TEST(HostileFolder, AReadOnlyFolderIsRefusedAndLeftEmpty) {
  Scene scene;
  fs::permissions(scene.data, fs::perms::owner_read | fs::perms::owner_exec);
  const auto result = run(PADCONF_PROGRAM, scene, kPadconfSave);
  fs::permissions(scene.data, fs::perms::owner_all);
  EXPECT_NE(result.status, kBlocked);
  EXPECT_TRUE(fs::is_empty(scene.data)) << "nothing is written into a folder marked read-only";
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(mentions(result.err, scene.data.string() + ": it is read-only")) << result.err;
}

TEST(HostileFolder, GlyphInstallWritesThroughNoPlantedLink) {
  for (Entry entry : kEntries) {
    SCOPED_TRACE(std::string("QMV_FONT.15E and its old temporary name are ") + entry_name(entry));
    Scene scene;
    fs::create_directories(scene.root / "fonts");
    for (const auto& name : host::kFontFileNames) write_text(scene.root / "fonts" / std::string(name), "glyphs");
    if (!scene.plant(entry, "QMV_FONT.15E.partial", "stale")) continue;
    fs::create_symlink(scene.outside / "made-through-a-link", scene.data / "QMV_FONT.24E.partial");
    const std::vector<fs::path> sources{scene.root / "fonts"};
    const std::vector<std::string> failures = host::install_font_files(scene.data, sources);
    EXPECT_TRUE(failures.empty()) << failures.front();
    scene.expect_outside_untouched();
    for (const auto& name : host::kFontFileNames) {
      const fs::path file = scene.data / std::string(name);
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
      const auto bytes = read_file(file);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "glyphs");
    }
  }
}

TEST(HostileFolder, AGlyphFileThatIsALinkOutOfTheFolderIsLeftAsItIs) {
  for (Entry entry : {Entry::DanglingLink, Entry::LinkOut}) {
    SCOPED_TRACE(std::string("qmv_font.48e is ") + entry_name(entry));
    Scene scene;
    fs::create_directories(scene.root / "fonts");
    for (const auto& name : host::kFontFileNames) write_text(scene.root / "fonts" / std::string(name), "glyphs");
    scene.plant(entry, "qmv_font.48e", "");
    const std::vector<fs::path> sources{scene.root / "fonts"};
    EXPECT_TRUE(host::install_font_files(scene.data, sources).empty());
    scene.expect_outside_untouched();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(scene.data / "qmv_font.48e")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(scene.data / "QMV_FONT.48E"))) << "no second file beside the link";
  }
}

}  // namespace
