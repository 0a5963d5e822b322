// The DOS distribution: the floppy image and the zip hold exactly the files
// to ship, as built, and the programs run from the image in DOSBox as the
// host build runs them, so that what a technician copies is what was tested.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/app/sample_data.h"
#include "tests/dosbox/dosbox_fixture.h"
#include "tests/dosbox/pixel_keys.h"

namespace dosbox_test {

namespace {

namespace fs = std::filesystem;

// The order matters: kImage and kZip are built from kDist, and globals of one file are initialised
// from top to bottom.
const fs::path kDist = PADCONF_DIST_DIR;
const fs::path kImage = kDist / "PADCONF.IMG";
const fs::path kZip = kDist / "PADCONF.ZIP";

struct ShippedFile {
  const char* name;
  fs::path built;  // the build's own file; empty for READ.ME, which the distribution writes
};

const std::vector<ShippedFile>& shipped() {
  static const std::vector<ShippedFile> files{
      {"PADCONF.EXE", fs::path(PADCONF_DOS_DIR) / "PADCONF.EXE"},
      {"PADCALIB.EXE", fs::path(PADCONF_DOS_DIR) / "PADCALIB.EXE"},
      {"PORTCONF.EXE", fs::path(PADCONF_DOS_DIR) / "PORTCONF.EXE"},
      {"QMV_FONT.15E", fs::path(PADCONF_FONT_DIR) / "QMV_FONT.15E"},
      {"QMV_FONT.24E", fs::path(PADCONF_FONT_DIR) / "QMV_FONT.24E"},
      {"QMV_FONT.48E", fs::path(PADCONF_FONT_DIR) / "QMV_FONT.48E"},
      {"QMCOMSET.INI", PADCONF_DIST_PORT_FILE},
      {"READ.ME", {}},
  };
  return files;
}

std::vector<std::string> shipped_names() {
  std::vector<std::string> names;
  for (const ShippedFile& f : shipped()) names.push_back(f.name);
  std::sort(names.begin(), names.end());
  return names;
}

// Sorting makes the tools' listing order irrelevant. Duplicates stay, so a name listed twice still
// fails the comparison with shipped_names.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The tool's output; the test stops when the tool is missing or fails.
std::string tool_output(const std::string& tool, const std::vector<std::string>& args) {
  const fs::path program = find_on_path(tool);
  // Both failures are recorded without ending the test: the caller goes on with empty text when
  // the tool is missing, or with whatever a failing tool printed.
  if (program.empty()) {
    ADD_FAILURE() << tool << " is not installed";
    return "";
  }
  const test_support::RunResult run = test_support::run_program(program, args);
  EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
  return run.out;
}

class Distribution : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kImage) || !fs::exists(kZip))
      GTEST_SKIP() << "the DOS distribution is not made in " << kDist << " (the dos.dist test makes it; it needs "
                   << "g++-multilib, zip and mtools)";
    // Checked here so that a missing tool skips the test; tool_output would report it as a
    // failure.
    for (const char* tool : {"mdir", "mcopy", "unzip"})
      if (find_on_path(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  }
};

TEST_F(Distribution, FloppyImageHoldsExactlyTheFilesAsBuilt) {
  EXPECT_EQ(fs::file_size(kImage), 1474560u) << "a 1.44 MB floppy";
  EXPECT_EQ(lines_of(tool_output("mdir", {"-b", "-i", kImage.string(), "::"})),
            [] {
              std::vector<std::string> names;
              for (const std::string& n : shipped_names()) names.push_back("::/" + n);
              return names;
            }());
  test_support::TempFolder out;
  for (const ShippedFile& f : shipped()) {
    SCOPED_TRACE(f.name);
    const fs::path copy = out / f.name;
    tool_output("mcopy", {"-n", "-i", kImage.string(), std::string("::") + f.name, copy.string()});
    const Bytes on_disk = test_support::read_file(copy);
    if (!f.built.empty()) {
      EXPECT_TRUE(on_disk == test_support::read_file(f.built)) << "differs from " << f.built;
    }
  }
  // PORTCONF's port list, as a new data folder gets it on the host.
  tool_output("mcopy", {"-n", "-i", kImage.string(), "::QMCOMSET.INI", (out / "port.ini").string()});
  EXPECT_TRUE(test_support::read_file(out / "port.ini") ==
              Bytes(host::kSamplePortFile.begin(), host::kSamplePortFile.end()));
  // The free space, for the build log; the README promises more than 1 MB.
  const std::string listing = tool_output("mdir", {"-i", kImage.string(), "::"});
  const size_t free_at = listing.rfind("bytes free");
  ASSERT_NE(free_at, std::string::npos) << listing;
  const size_t line_start = listing.rfind('\n', free_at) + 1;
  std::string free_bytes = listing.substr(line_start, free_at - line_start);
  free_bytes.erase(std::remove(free_bytes.begin(), free_bytes.end(), ' '), free_bytes.end());
  std::cout << "[ floppy   ] " << free_bytes << " bytes free\n";
  RecordProperty("floppy_free_bytes", free_bytes);
  EXPECT_GT(std::stol(free_bytes), 1024L * 1024) << "the README says the floppy keeps more than 1 MB free";
}

// What the technician reads about the disk names every file on it: READ.ME
// on the disk itself, and the README's section on the distribution.
TEST_F(Distribution, ReadMeAndTheReadmeNameEveryFileShipped) {
  const std::string read_me = tool_output("unzip", {"-p", kZip.string(), "READ.ME"});
  const Bytes readme_bytes = test_support::read_file(fs::path(PADCONF_SOURCE_DIR) / "README.md");
  const std::string readme(readme_bytes.begin(), readme_bytes.end());
  const size_t section = readme.find("### The distribution for a PC");
  ASSERT_NE(section, std::string::npos);
  const std::string distribution = readme.substr(section, readme.find("\n#", section + 1) - section);
  for (const ShippedFile& f : shipped()) {
    SCOPED_TRACE(f.name);
    const std::string name = f.name;
    EXPECT_NE(read_me.find("\r\n" + name + " "), std::string::npos) << "READ.ME does not say what it is for";
    const std::string stem = name.substr(0, name.find('.'));
    EXPECT_TRUE(distribution.find(name) != std::string::npos ||
                (stem == "QMV_FONT" && distribution.find("glyph files") != std::string::npos))
        << "the README's distribution section does not name it";
  }
  EXPECT_NE(read_me.find("TOUCHDRV.EXE"), std::string::npos) << "READ.ME says what the test driver is";
}

// The image test ties the image to the build and this one ties the zip to the image, so together
// they cover the zip's programs and fonts too.
TEST_F(Distribution, ZipHoldsTheSameFilesAsTheImage) {
  EXPECT_EQ(lines_of(tool_output("unzip", {"-Z1", kZip.string()})), shipped_names());
  test_support::TempFolder out;
  for (const ShippedFile& f : shipped()) {
    SCOPED_TRACE(f.name);
    const std::string zipped = tool_output("unzip", {"-p", kZip.string(), f.name});
    const fs::path copy = out / f.name;
    tool_output("mcopy", {"-n", "-i", kImage.string(), std::string("::") + f.name, copy.string()});
    const Bytes on_disk = test_support::read_file(copy);
    EXPECT_EQ(zipped, std::string(on_disk.begin(), on_disk.end()));
  }
}

// Read with TYPE on a DOS screen: CR LF line ends, 80 columns at most.
TEST_F(Distribution, ReadMeIsADosTextFile) {
  const std::string text = tool_output("unzip", {"-p", kZip.string(), "READ.ME"});
  ASSERT_FALSE(text.empty());
  // Index of the first byte of the current line; it moves on only after a complete CR LF.
  size_t line_start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a CR without LF at byte " << i;
    } else if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "an LF without CR at byte " << i;
      // The CR is not counted: for "AB\r\n" at the start, the LF is at i = 3 and the length is 3 -
      // 1 - 0 = 2. The assertion above guarantees a CR at i - 1, so the subtraction cannot go
      // below zero.
      EXPECT_LE(i - 1 - line_start, 80u) << "a line longer than the screen at byte " << line_start;
      line_start = i + 1;
    } else {
      // Tabs fail here as well, and so do bytes above 0x7E, whether char is signed or not.
      EXPECT_TRUE(text[i] >= 0x20 && text[i] < 0x7F) << "byte " << i << " is no plain text";
    }
  }
  // The loop checks pairs only, so a last line without its line end would otherwise go unnoticed.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// Each program run from drive A: (the image), with C: current as on the
// PC, against the host build on the same keys. The image stays as shipped.
// PORTCONF runs on a PC that has only what the disk brings: C: empty until
// the files are copied there as READ.ME says.
struct FloppySession {
  const char* name;
  const char* program;
  bool touch_driver;
  std::string keys;
  // Installed first as READ.ME says (COPY A:*.* C:\\) onto an empty drive
  // C:, the host's folder given the same files; else C: stays empty.
  bool installed = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FloppySession.
void PrintTo(const FloppySession& s, std::ostream* out) { *out << s.name; }

class FromFloppy : public DosboxTest, public ::testing::WithParamInterface<FloppySession> {};

TEST_P(FromFloppy, AsTheHostBuild) {
  if (IsSkipped()) return;
  const FloppySession& s = GetParam();
  if (!fs::exists(kImage)) GTEST_SKIP() << "the floppy image is not made in " << kDist << " (the dos.dist test makes it)";
  fs::path host = PADCONF_PROGRAM;
  if (std::string(s.program) == "PORTCONF") {
#ifdef PORTCONF_PROGRAM
    host = PORTCONF_PROGRAM;
#else
    GTEST_SKIP() << "the host build has no PORTCONF";
#endif
  }
  ASSERT_TRUE(put_program("TOUCHDRV.EXE"));
  ASSERT_TRUE(put_program("KEYFEED.EXE"));
  const fs::path image = work() / "A.IMG";
  fs::copy_file(kImage, image);

  std::vector<std::string> commands;
  if (s.installed) {
    ASSERT_TRUE(fs::is_empty(drive_c()));
    commands.push_back("COPY A:\\*.* C:\\ > D:\\COPY.TXT");
    for (const std::string& name : shipped_names())
      tool_output("mcopy", {"-n", "-i", kImage.string(), "::" + name, (host_folder() / name).string()});
  }
  if (s.touch_driver) commands.push_back("D:\\TOUCHDRV > D:\\DRIVER.TXT");
  test_support::write_text(drive_d() / "KEYS.TXT", s.keys);
  commands.push_back("D:\\KEYFEED D:\\KEYS.TXT > D:\\KEYFEED.TXT");
  commands.push_back(std::string("A:\\") + s.program + ".EXE > D:\\OUT.TXT");
  for (const std::string& line : status_lines("D:\\STATUS.TXT")) commands.push_back(line);

  const DosboxRun dos =
      run_dosbox(dosbox_, work() / "dosbox", drive_c(), drive_d(), commands, 60, {"imgmount a " + image.string() + " -t floppy"});
  note_time(s.name, dos);
  ASSERT_TRUE(dos.finished) << "DOSBox did not finish the session\n" << dos.log;
  const test_support::RunResult h = run_host(host, s.touch_driver ? "touch" : "mouse", s.keys);
  SCOPED_TRACE("test driver: " + read_d("DRIVER.TXT") + "key feeder: " + read_d("KEYFEED.TXT") + "host stderr: " + h.err);

  EXPECT_NE(read_d("KEYFEED.TXT"), "") << "the key feeder ran";
  EXPECT_EQ(read_d("STATUS.TXT"), std::to_string(h.status) + "\r\n");
  EXPECT_EQ(read_d("OUT.TXT"), h.out);
  EXPECT_EQ(h.out.find("Fail to open file"), std::string::npos) << "the program found its data file";
  EXPECT_EQ(folder_files(drive_c()), folder_files(host_folder()));
  EXPECT_FALSE(folder_files(drive_c()).empty()) << "the session saved its files on C:";
  EXPECT_TRUE(test_support::read_file(image) == test_support::read_file(kImage)) << "the program wrote to the floppy";
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, FromFloppy,
    ::testing::Values(FloppySession{"padconf_esc_at_main_menu", "PADCONF", true, "expect \"Save & Exit\"\nkey Esc\n"},
                      // A calibration on row 17 (mode 101h) in PADCALIB.EXE, started from the floppy
                      // (the glyph files stay there, not in the current folder: the screen has no texts).
                      FloppySession{"padconf_vesa_row_calibration", "PADCONF", true,
                                    calibration_session(PixelRow{17, "101", {640, 480}}, TestEnd::kEscKey, Texts::kNone)},
                      // A fresh PC: nothing on C: but what the disk brings.
                      FloppySession{"portconf_exit_setup_installed", "PORTCONF", false,
                                    "expect \"SELECT FUNCTION\"\nkey Enter\n", true}),
    [](const ::testing::TestParamInfo<FloppySession>& case_info) { return std::string(case_info.param.name); });

}  // namespace

}  // namespace dosbox_test
