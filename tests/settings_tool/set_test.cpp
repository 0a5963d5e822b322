// set and new: files the driver and the panel's start-up read back as the
// values set, refused values that leave the file alone, and a rewrite that
// fails halfway and leaves the old file.
#include <filesystem>
#include <sstream>

#include "driver/block_layout.h"
#include "host/pc/dos/dos.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/touch/settings_file.h"
#include "panel/setting_block.h"
#include "tests/settings_tool/tool_fixture.h"
#include "tools/settings/exit_status.h"
#include "tools/settings/safe_write.h"

namespace settings_tool {
namespace {

// The driver starts from the file in the folder, and the panel decodes the
// block it hands over, as at the panel's start-up.
struct Started {
  std::unique_ptr<panel::State> state = std::make_unique<panel::State>();
  std::string warnings;
};

// Loads the settings in the folder into a block, copies the block into the panel's state and only
// then decodes it. Both decoders are given nothing but the state, so the copy has to come first.
// What the load had to say comes back as text, empty when there was no complaint.
Started start_on(const std::filesystem::path& folder) {
  Started started;
  std::array<uint8_t, driver::kBlockBytes> block{};
  std::ostringstream warnings;
  host::touch::load_settings(folder, block, warnings);
  started.warnings = warnings.str();
  std::copy(block.begin(), block.end(), started.state->P_INF_DATA.begin());
  panel::decode_setting_bytes(*started.state);
  panel::decode_calibration_records(*started.state);
  return started;
}

// An assignment as typed and the value the panel should start with. A setting is named by a
// pointer to the member of the state that receives it; where that pointer is null, the record and
// the index say where to look instead.
struct SetCase {
  const char* assignment;
  int16_t panel::State::*variable;  // null: a calibration value
  // `record` counts from 1, as in the field names, and `value_index` from 0 in the order x1, y1,
  // x2, y2, x3, y3, so record-17-y2 is 17 and 3.
  int record = 0, value_index = 0;
  int expected;
};

void PrintTo(const SetCase& c, std::ostream* out) { *out << c.assignment; }

using S = panel::State;
// A value may be typed as its number, its name or a part of the name that fits no other value, in
// upper or lower case. Percentages go in steps of 5, so 45% is 9 and 100% is 20. A mode of the
// calibration page stands for its row: VBE 101h is 17 and 10h is 12. The record values reach both
// ends of the 16-bit range.
const SetCase kSetCases[] = {
    {"virtual-button=4", &S::P_VIRTUALB, 0, 0, 4},
    {"virtual-button=lift off mode", &S::P_VIRTUALB, 0, 0, 2},
    {"virtual-button=DRAG", &S::P_VIRTUALB, 0, 0, 4},
    {"feedback=Touch on only", &S::P_FEEDBACK, 0, 0, 2},
    {"feedback=1", &S::P_FEEDBACK, 0, 0, 1},
    {"feedback=both touch on & lift off", &S::P_FEEDBACK, 0, 0, 4},
    {"cursor-support=Undisplay mode", &S::P_CURSORSU, 0, 0, 3},
    {"acceleration=Profile #2 ( Medium )", &S::P_ACCELERA, 0, 0, 2},
    {"acceleration=profile #1 (slow)", &S::P_ACCELERA, 0, 0, 1},
    {"acceleration=fast", &S::P_ACCELERA, 0, 0, 3},
    {"speed-h=45%", &S::P_MOUSEHSP, 0, 0, 9},
    {"speed-h=1", &S::P_MOUSEHSP, 0, 0, 1},
    {"speed-v=100%", &S::P_MOUSEVSP, 0, 0, 20},
    {"speed-v=5%", &S::P_MOUSEVSP, 0, 0, 1},
    {"calibration-row=17", &S::P_CALIBRAT, 0, 0, 17},
    {"calibration-row=VBE 101h", &S::P_CALIBRAT, 0, 0, 17},
    {"calibration-row=10h", &S::P_CALIBRAT, 0, 0, 12},
    {"calibration-row=vga 0dh", &S::P_CALIBRAT, 0, 0, 9},
    {"calibration-row=11Bh", &S::P_CALIBRAT, 0, 0, 43},
    {"calibration-row=row 3", &S::P_CALIBRAT, 0, 0, 3},
    {"calibration-row=Row=43", &S::P_CALIBRAT, 0, 0, 43},
    {"panel-direction=7", &S::P_PANELDIR, 0, 0, 7},
    {"panel-direction=axes exchanged, X mirrored", &S::P_PANELDIR, 0, 0, 5},
    {"panel-direction=y mirrored+exchanged", &S::P_PANELDIR, 0, 0, 6},
    {"panel-direction=normal", &S::P_PANELDIR, 0, 0, 0},
    {"calibration-mode=CalibrationMode #2", &S::P_CALIBMOD, 0, 0, 1},
    {"calibration-mode=0", &S::P_CALIBMOD, 0, 0, 0},
    {"sensitivity=127", &S::P_SENSITIV, 0, 0, 127},
    {"baud-rate=0", &S::P_BAUDRATE, 0, 0, 0},
    {"serial-port=255", &S::P_SERIALPO, 0, 0, 255},
    {"record-1-x1=90", nullptr, 1, 0, 90},
    {"record-17-y2=-2", nullptr, 17, 3, -2},
    {"record-43-y3=32767", nullptr, 43, 5, 32767},
    {"record-4-x3=-32768", nullptr, 4, 4, -32768},
};

class SetRoundTrip : public ToolTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetRoundTrip, TheDriverAndThePanelStartWithTheValueSet) {
  const SetCase& c = GetParam();
  // A start from other values than the defaults, so that no case passes by
  // leaving the file as it was.
  FileBytes start = default_settings_file();
  // These replace the leading bytes of the file. Feedback, for instance, starts at 3, speed-h at 5
  // and the row at 25, none of which a case sets.
  const FileBytes others{3, 4, 3, 3, 50, 2, 3, 5, 6, 25, 3, 1};
  std::copy(others.begin(), others.end(), start.begin());
  const std::string f = file("QMPS2.INI", start);

  const ToolRun run = run_tool({"set", f, c.assignment});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  const Started started = start_on(folder_.path());
  EXPECT_EQ(started.warnings, "");
  const S& s = *started.state;
  if (c.variable) {
    EXPECT_EQ(s.*c.variable, c.expected);
  } else {
    // The panel's array starts at 0 while records count from 1, hence the - 1.
    EXPECT_EQ(s.A_CALIBRAT[static_cast<std::size_t>(c.record - 1)][static_cast<std::size_t>(c.value_index)], c.expected);
  }
  // Everything else is as it was: set after the panel's encoding gives the
  // start file with only the field's bytes changed.
  const FileBytes after = read("QMPS2.INI");
  ASSERT_EQ(after.size(), start.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != start[i];
  // A calibration value takes two bytes. The bound is not an exact count, since a byte of the new
  // value can equal the old one: going from 0 to 90 changes only the low byte.
  EXPECT_LE(changed, 2u);
  // The new bytes go to this temporary name first; a finished set leaves nothing under it.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "QMPS2.$$$"));
}

INSTANTIATE_TEST_SUITE_P(Fields, SetRoundTrip, ::testing::ValuesIn(kSetCases));

TEST_F(ToolTest, SeveralFieldsInOneSetAndEachChangeReported) {
  const std::string f = file("QMPS2.INI", default_settings_file());
  const ToolRun run = run_tool({"set", f, "feedback=silence", "speed-h=45%", "speed-v=20", "record-17-x1=-2"});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  // The report follows the assignments one after the other: the speed-h line still shows the
  // vertical speed at its old 50%, and the speed-v line shows both new speeds, 9 * 5 = 45% and 20
  // * 5 = 100%.
  EXPECT_EQ(run.out,
            "feedback: 2 -> 1 (Silence)\n"
            "speed-h: 10 -> 9 (Horizontal 45%, Vertical 50%)\n"
            "speed-v: 10 -> 20 (Horizontal 45%, Vertical 100%)\n"
            "record-17-x1: 0 -> -2\n");
  const FileBytes after = read("QMPS2.INI");
  EXPECT_EQ(after[3], 1);
  EXPECT_EQ(after[7], 9);
  EXPECT_EQ(after[8], 20);
  EXPECT_EQ(after[driver::record_offset(17)], 254);  // -2, little-endian
  EXPECT_EQ(after[driver::record_offset(17) + 1], 255);
}

TEST_F(ToolTest, SetKeepsBytesOutsideTheirSetsThatItWasNotAskedToChange) {
  FileBytes start = with_byte(default_settings_file(), 5, 9);  // cursor support out of range
  const std::string f = file("QMPS2.INI", start);
  // The tool judges only the values it is asked to set: cursor support allows 1 to 3, yet the 9
  // stays and the run succeeds.
  ASSERT_EQ(run_tool({"set", f, "feedback=1"}).status, kStatusOk);
  EXPECT_EQ(read("QMPS2.INI"), with_byte(start, 3, 1));
}

struct RefusedCase {
  const char* assignment;
  const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.assignment; }

// A value is refused when its number is outside the range, when its text fits no value or when it
// fits more than one; the last lines are arguments that name no field or are no assignment. The
// letter s occurs in Slow, Fast and Disable but not in Medium, so those three are listed. A bare
// 101 is read as a row and is out of range, though 101h would be row 17.
const RefusedCase kRefusedCases[] = {
    {"feedback=5",
     "feedback: \"5\" is out of range; allowed: 1 \"Silence\", 2 \"Touch on only\", 3 \"Lift off only\", 4 \"Both "
     "touch on & lift off\""},
    {"feedback=0", "feedback: \"0\" is out of range"},
    {"feedback=loud", "feedback: \"loud\" is not one of its values; allowed: 1 \"Silence\""},
    {"virtual-button=mode",
     "virtual-button: \"mode\" matches \"Stream mode\", \"Lift off mode\", \"Touch down mode\" and \"Drag drop "
     "mode\"; allowed: 1 \"Stream mode\""},
    {"feedback=lift off", "feedback: \"lift off\" matches \"Lift off only\" and \"Both touch on & lift off\"; allowed:"},
    {"acceleration=s",
     "acceleration: \"s\" matches \"Profile #1 ( Slow )\", \"Profile #3 ( Fast )\" and \"Profile #4 ( Disable )\""},
    {"cursor-support=4", "cursor-support: \"4\" is out of range; allowed: 1 \"Enhance mode\", 2 \"Standard mode\", 3 \"Undisplay mode\""},
    {"acceleration=profile", "acceleration: \"profile\" matches \"Profile #1 ( Slow )\", \"Profile #2 ( Medium )\", "
                             "\"Profile #3 ( Fast )\" and \"Profile #4 ( Disable )\"; allowed: 1 \"Profile #1 ( Slow )\""},
    {"speed-h=21", "speed-h: \"21\" is out of range; allowed: 1-20, or 5%-100% in steps of 5%"},
    {"speed-h=0", "speed-h: \"0\" is out of range"},
    {"speed-v=43%", "speed-v: \"43%\" is not one of its values; allowed: 1-20, or 5%-100% in steps of 5%"},
    {"speed-v=105%", "speed-v: \"105%\" is out of range"},
    {"calibration-row=44", "calibration-row: \"44\" is out of range; allowed: 1-43, or a mode of the calibration page"},
    {"calibration-row=VBE 200h", "calibration-row: \"VBE 200h\" is not one of its values"},
    {"calibration-row=101", "calibration-row: \"101\" is out of range; allowed: 1-43, or a mode of the calibration page "
                            "such as \"VGA 03h\" or \"101h\" (mode 101h is row 17, written calibration-row=101h)"},
    {"calibration-row=row 44", "calibration-row: \"row 44\" is out of range"},
    {"calibration-row=row", "calibration-row: \"row\" is not one of its values"},
    {"panel-direction=8", "panel-direction: \"8\" is out of range; allowed: 0-7, or \"normal\""},
    {"panel-direction=sideways", "panel-direction: \"sideways\" is not one of its values"},
    {"calibration-mode=2", "calibration-mode: \"2\" is out of range; allowed: 0 \"CalibrationMode #1\", 1 \"CalibrationMode #2\""},
    {"sensitivity=256", "sensitivity: \"256\" is out of range; allowed: 0-255"},
    {"record-1-x1=32768", "record-1-x1: \"32768\" is out of range; allowed: -32768 to 32767"},
    {"record-1-x1=ten", "record-1-x1: \"ten\" is not one of its values"},
    {"record-44-x1=0", "no field named \"record-44-x1\""},
    {"loudness=1", "no field named \"loudness\" (padconf-settings fields lists them)"},
    {"feedback", "\"feedback\" is no NAME=VALUE"},
};

class SetRefused : public ToolTest, public ::testing::WithParamInterface<RefusedCase> {};

// The refused assignment comes second, so the tool has to check them all before it writes or
// reports the first.
TEST_P(SetRefused, NamesTheFieldAndItsValuesAndWritesNothing) {
  const RefusedCase& c = GetParam();
  const FileBytes start = default_settings_file();
  const std::string f = file("QMPS2.INI", start);
  // A good assignment beside the refused one is not made either.
  const ToolRun run = run_tool({"set", f, "speed-h=45%", c.assignment});
  EXPECT_EQ(run.status, kStatusUsage);
  EXPECT_NE(run.err.find("padconf-settings: " + std::string(c.message)), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(read("QMPS2.INI"), start);
}

INSTANTIATE_TEST_SUITE_P(Values, SetRefused, ::testing::ValuesIn(kRefusedCases));

// A bare number is a row, as it always was; when it also reads as a mode
// the user is told which row it is and how to write the other.
struct RowFormCase {
  const char* typed;
  int row;
  const char* note;  // on standard error; null: none
};

void PrintTo(const RowFormCase& c, std::ostream* out) { *out << c.typed; }

class RowForms : public ToolTest, public ::testing::WithParamInterface<RowFormCase> {};

// The set succeeds in every case and only the note differs. Standard error is compared whole, so
// an unexpected note fails as much as a missing one.
TEST_P(RowForms, ABareNumberIsARowWithANoteWhenItReadsAsAModeToo) {
  const RowFormCase& c = GetParam();
  const std::string f = file("QMPS2.INI", default_settings_file());
  const ToolRun run = run_tool({"set", f, std::string("calibration-row=") + c.typed});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  EXPECT_EQ(read("QMPS2.INI")[driver::kRecordInForce], c.row);
  if (c.note)
    EXPECT_EQ(run.err, std::string("padconf-settings: note: calibration-row=") + c.typed + c.note + "\n");
  else
    EXPECT_EQ(run.err, "");
}

// A bare 3 fits both row 3 and mode 03h, which is row 4: it is taken as the row, and the note
// tells how to write either. Adding the h, the adapter's name or the word row leaves one reading,
// so no note comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowForms,
    ::testing::Values(RowFormCase{"3", 3,
                                  " is taken as row 3 (VGA 02h); mode 03h is row 4, written calibration-row=03h (write "
                                  "\"row 3\" for the row without this note)"},
                      RowFormCase{"13", 13,
                                  " is taken as row 13 (VGA 11h); mode 13h is row 15, written calibration-row=13h "
                                  "(write \"row 13\" for the row without this note)"},
                      RowFormCase{"17", 17, nullptr},  // no mode 17h
                      RowFormCase{"03h", 4, nullptr}, RowFormCase{"VGA 03h", 4, nullptr},
                      RowFormCase{"row 3", 3, nullptr}, RowFormCase{"row=4", 4, nullptr}));

TEST_F(ToolTest, SetOnALongerFileKeepsItsLengthAndTheBytesAfterTheSettings) {
  FileBytes start = default_settings_file();
  // Adds 72 bytes to the 528, which makes the 600 in the warning below. Neighbouring bytes of the
  // pattern differ, so lost or shifted ones would show.
  for (int i = 0; i < 72; ++i) start.push_back(static_cast<unsigned char>(i * 7));
  const std::string f = file("QMPS2.INI", start);
  const ToolRun run = run_tool({"set", f, "feedback=1", "record-43-y3=1000"});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  FileBytes expected = with_byte(start, 3, 1);
  // y3 is the sixth value, so it starts 2 * 5 = 10 bytes into the record. 1000 is 3 * 256 + 232,
  // stored low byte first as 232, 3.
  expected[driver::record_offset(43) + 10] = 1000 & 0xFF;
  expected[driver::record_offset(43) + 11] = 1000 >> 8;
  EXPECT_EQ(read("QMPS2.INI"), expected);
  // The driver starts with the values set, saying only that the file is long.
  const Started started = start_on(folder_.path());
  EXPECT_EQ(started.state->P_FEEDBACK, 1);
  EXPECT_NE(started.warnings.find("holds 600 bytes, more than 528; only the first 528 are used"), std::string::npos)
      << started.warnings;
}

TEST_F(ToolTest, SetRefusesFilesItCannotUse) {
  // No file has been made yet, so this is the case of a missing one.
  EXPECT_EQ(run_tool({"set", path("QMPS2.INI"), "feedback=1"}).status, kStatusBadFile);
  const std::string short_file = file("SHORT.INI", FileBytes(500));
  ToolRun run = run_tool({"set", short_file, "feedback=1"});
  EXPECT_EQ(run.status, kStatusBadFile);
  EXPECT_NE(run.err.find(short_file + ": 500 bytes, too short"), std::string::npos) << run.err;
  EXPECT_EQ(read("SHORT.INI"), FileBytes(500));
  // A file of 32 bytes is named as one of serial ports, not called too short like the 500 bytes
  // above.
  const std::string ports = file("QMCOMSET.INI", FileBytes(32, 1));
  run = run_tool({"set", ports, "feedback=1"});
  EXPECT_EQ(run.status, kStatusBadFile);
  EXPECT_NE(run.err.find(ports + ": a serial-port file"), std::string::npos) << run.err;
}

// Calls the writer directly instead of running the tool, because the fault has to be set on the
// emulated PC that does the write, and the callback is handed that PC.
TEST_F(ToolTest, ARewriteThatFailsHalfwayLeavesTheOldFile) {
  FileBytes start = with_byte(default_settings_file(), 3, 1);
  const std::string f = file("QMPS2.INI", start);
  const FileBytes changed = with_byte(start, 3, 4);
  // The disk fills after 100 of the 528 bytes.
  const WriteResult result = replace_file_safely(
      f, changed, [](host::EmulatedPc& pc) { pc.dos().fail_next_write_after(100); });
  EXPECT_FALSE(result.written);
  // The message names the temporary file: the failing write went there and not to the settings
  // file, which is why the old bytes survive.
  EXPECT_EQ(result.message, f + ": disk full writing " + path("QMPS2.$$$") + "; the file is unchanged");
  EXPECT_EQ(read("QMPS2.INI"), start);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "QMPS2.$$$"));
}

TEST_F(ToolTest, SetInAFolderItCannotWriteToSaysSoAndLeavesTheFile) {
  const FileBytes start = default_settings_file();
  const std::string f = file("QMPS2.INI", start);
  // Creating a file needs write permission on the folder, not on the file beside it, so this keeps
  // the temporary file from being made. The test counts on an ordinary user, since root is not
  // bound by these bits.
  std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  const ToolRun run = run_tool({"set", f, "feedback=1"});
  // Given back before any check, so that the folder can be cleared away however the checks turn
  // out.
  std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_EQ(run.status, kStatusNotWritten);
  EXPECT_NE(run.err.find(f + ": cannot create " + path("QMPS2.$$$")), std::string::npos) << run.err;
  EXPECT_EQ(read("QMPS2.INI"), start);
}

TEST_F(ToolTest, ANameDosCannotSpellIsRefusedAndTheFileLeft) {
  const FileBytes start = default_settings_file();
  // DOS does not allow + in a file name. The host does, so the file can exist here, but a write
  // through the emulated DOS has no name for it.
  const std::string f = file("A+B.INI", start);
  const ToolRun run = run_tool({"set", f, "feedback=1"});
  EXPECT_EQ(run.status, kStatusNotWritten);
  EXPECT_NE(run.err.find(f + ": the name cannot be written through DOS"), std::string::npos) << run.err;
  EXPECT_EQ(read("A+B.INI"), start);
}

// The three runs build on each other: the first makes the file, the second is refused because it
// is there, and the third replaces it with --force.
TEST_F(ToolTest, NewWritesTheDriversDefaultsWithTheFieldsGiven) {
  ToolRun run = run_tool({"new", path("QMPS2.INI")});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  EXPECT_EQ(read("QMPS2.INI"), default_settings_file());

  run = run_tool({"new", path("QMPS2.INI"), "feedback=3"});
  EXPECT_EQ(run.status, kStatusBadFile);
  EXPECT_NE(run.err.find(path("QMPS2.INI") + ": already there"), std::string::npos) << run.err;
  EXPECT_EQ(read("QMPS2.INI"), default_settings_file());

  run = run_tool({"new", "--force", path("QMPS2.INI"), "feedback=3", "calibration-row=101h"});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  // Byte 3 is feedback and byte 9 the row in force, 17 for mode 101h; everything else stays a
  // default.
  EXPECT_EQ(read("QMPS2.INI"), with_byte(with_byte(default_settings_file(), 3, 3), 9, 17));
  EXPECT_EQ(start_on(folder_.path()).warnings, "");
}

// Feedback ends at 4, so 7 is refused, and that happens before the file is made: not even one of
// plain defaults is left behind.
TEST_F(ToolTest, NewRefusesAValueBeforeWritingAnything) {
  EXPECT_EQ(run_tool({"new", path("QMPS2.INI"), "feedback=7"}).status, kStatusUsage);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "QMPS2.INI"));
}

}  // namespace
}  // namespace settings_tool
