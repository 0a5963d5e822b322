// What portconf makes of the data file it finds: the ports it shows, what it
// writes back on the way out, and the files it cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scenario/portconf_run.h"

namespace {

using namespace portconf_scenario;
namespace fs = std::filesystem;

// One first-port record followed through a whole run: the bytes put in the file, the text the
// screen must show for them, and the bytes found after the exit.
struct RecordCase {
  const char* name;
  Bytes record_in;    // the first port's 8 bytes
  const char* shown;  // its value bar text from column 39
  // Bytes 0 to 3 (address low, address high, label character, IRQ) come back as read. Bytes 4 to 7
  // are worked out anew from the IRQ for 0 to 15, whatever the file held there.
  Bytes record_out;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type; without
// it a failed case would be printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class PortconfRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(PortconfRecords, ReadShownAndWrittenBack) {
  const RecordCase& c = GetParam();
  Scenario s;
  Bytes file = standard_file();
  // Only the first 8 bytes are replaced; the other three ports stay standard.
  std::copy(c.record_in.begin(), c.record_in.end(), file.begin());
  s.put_data_file(file);

  // The menu starts on its exit entry, so a single Enter ends the run and has the file written.
  const auto run = s.run(kMainScreen + "expect-at 11 39 \"" + c.shown + "\"\nkey Enter\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kBanner);
  Bytes expected = standard_file();
  std::copy(c.record_out.begin(), c.record_out.end(), expected.begin());
  // Comparing the whole file also proves that the other ports and the file's length did not
  // change.
  EXPECT_EQ(s.data_file(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PortconfRecords,
    ::testing::Values(
        RecordCase{"Com1", {0xF8, 0x03, 0x31, 0x04, 0, 0, 0, 0}, "COM1 PORT=03F8h IRQ=4 ",
                   {0xF8, 0x03, 0x31, 0x04, 0xEF, 0x0C, 0x21, 0x20}},
        RecordCase{"Irq10", {0xF8, 0x03, 0x31, 0x0A, 0x11, 0x22, 0x33, 0x44}, "COM1 PORT=03F8h IRQ=10",
                   {0xF8, 0x03, 0x31, 0x0A, 0xFB, 0x72, 0xA1, 0xA0}},
        RecordCase{"AddressAbove8000h", {0x00, 0xF0, 0x31, 0x04, 0xFF, 0xFF, 0xFF, 0xFF}, "COM1 PORT=F000h IRQ=4 ",
                   {0x00, 0xF0, 0x31, 0x04, 0xEF, 0x0C, 0x21, 0x20}},
        RecordCase{"Irq0", {0x00, 0x00, 0x31, 0x00, 0, 0, 0, 0}, "COM1 PORT=0000h IRQ=0 ",
                   {0x00, 0x00, 0x31, 0x00, 0xFE, 0x08, 0x21, 0x20}},
        RecordCase{"Irq15", {0xFF, 0xFF, 0x31, 0x0F, 0, 0, 0, 0}, "COM1 PORT=FFFFh IRQ=15",
                   {0xFF, 0xFF, 0x31, 0x0F, 0x7F, 0x77, 0xA1, 0xA0}},
        RecordCase{"OtherLabel", {0xF8, 0x03, 'A', 0x03, 0, 0, 0, 0}, "COMA PORT=03F8h IRQ=3 ",
                   {0xF8, 0x03, 'A', 0x03, 0xF7, 0x0B, 0x21, 0x20}},
        // An IRQ the table has no row for: shown cut to two characters, and
        // the record's bytes kept as they were read.
        RecordCase{"Irq16Kept", {0xF8, 0x03, 0x31, 0x10, 0xAA, 0xBB, 0xCC, 0xDD}, "COM1 PORT=03F8h IRQ=16",
                   {0xF8, 0x03, 0x31, 0x10, 0xAA, 0xBB, 0xCC, 0xDD}},
        RecordCase{"Irq200Kept", {0xF8, 0x03, 0x31, 0xC8, 0x01, 0x02, 0x03, 0x04}, "COM1 PORT=03F8h IRQ=20",
                   {0xF8, 0x03, 0x31, 0xC8, 0x01, 0x02, 0x03, 0x04}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(PortconfDataFile, AllFourPortsAreShownInFileOrder) {
  Scenario s;
  s.put_data_file(standard_file());
  // Record n, counted from 0, stands on row 11 + 2n. The standard records already hold the bytes
  // worked out from their IRQs, so writing them back changes nothing.
  const auto run = s.run(kMainScreen +
                         "expect-at 11 39 \"COM1 PORT=03F8h IRQ=4 \"\n"
                         "expect-at 13 39 \"COM2 PORT=02F8h IRQ=3 \"\n"
                         "expect-at 15 39 \"COM3 PORT=03E8h IRQ=4 \"\n"
                         "expect-at 17 39 \"COM4 PORT=02E8h IRQ=3 \"\n"
                         "key Enter\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(s.data_file(), standard_file());
}

TEST(PortconfDataFile, ALongerFileIsReadForItsFirst32BytesAndRewrittenWith32) {
  Scenario s;
  Bytes file = standard_file();
  // 132 bytes in all; the 100 extra ones must be gone afterwards, not left behind the rewritten
  // records.
  file.insert(file.end(), 100, 0x5A);
  s.put_data_file(file);
  const auto run = s.run(kMainScreen + "key Enter\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(s.data_file(), standard_file());
}

struct UnusableFile {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; what they need comes
  // from the scenario.
  void (*make)(const Scenario&);
  const char* message;
};

void PrintTo(const UnusableFile& c, std::ostream* os) { *os << c.name; }

class PortconfUnusableFile : public ::testing::TestWithParam<UnusableFile> {};

TEST_P(PortconfUnusableFile, EndsWithItsMessageBeforeTheScreenIsDrawn) {
  Scenario s;
  GetParam().make(s);
  // A missing file or a folder has no bytes to read, so it counts as empty here.
  const auto before = fs::exists(s.dir() / "QMCOMSET.INI") && fs::is_regular_file(s.dir() / "QMCOMSET.INI")
                          ? s.data_file()
                          : Bytes{};
  // The script does not wait for the main screen, because these runs end before it appears.
  const auto run = s.run("dump-text " + (s.root() / "screen.txt").string() + "\n");
  // The exit status is 0 even for an unusable file; only the message tells the failure.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kBanner + "\r\n" + GetParam().message + "QMCOMSET.INI!\r\n");
  const auto dumped = test_support::read_file(s.root() / "screen.txt");
  const std::string screen(dumped.begin(), dumped.end());
  EXPECT_NE(screen.find(GetParam().message), std::string::npos) << screen;
  EXPECT_EQ(screen.find("DETECTE"), std::string::npos) << screen;
  if (fs::is_regular_file(s.dir() / "QMCOMSET.INI")) {
    EXPECT_EQ(s.data_file(), before) << "the file is left as it was";
  }
  EXPECT_FALSE(fs::exists(s.dir() / "QMCOMSET.$$$"));
}

// A missing file and a folder fail at the open, a file under 32 bytes at the read. The message
// texts are compared letter for letter, so their wording must match the program's output exactly.
INSTANTIATE_TEST_SUITE_P(
    Files, PortconfUnusableFile,
    ::testing::Values(
        UnusableFile{"Missing", [](const Scenario&) {}, "Fail to open file: "},
        UnusableFile{"AFolder", [](const Scenario& s) { fs::create_directory(s.dir() / "QMCOMSET.INI"); },
                     "Fail to open file: "},
        UnusableFile{"Empty", [](const Scenario& s) { s.put_data_file({}); }, "File to read file: "},
        UnusableFile{"OneByteShort",
                     [](const Scenario& s) {
                       // At 31 bytes only the last port is incomplete, yet the whole file is
                       // refused.
                       Bytes b = standard_file();
                       b.pop_back();
                       s.put_data_file(b);
                     },
                     "File to read file: "}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
