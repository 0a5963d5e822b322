// show over crafted files: the defaults, every value of every set, bytes
// outside their sets, files of the wrong size, the serial-port file.
#include <nlohmann/json.hpp>

#include "tests/settings_tool/tool_fixture.h"
#include "tools/settings/exit_status.h"
#include "tools/settings/tool_files.h"

namespace settings_tool {
namespace {

// One run of show: the bytes go into a file, and the status, printed lines and error text are
// compared with these members. An empty err asks for an empty standard error, while a filled one
// asks for an empty standard output, so a case that expects an error has to leave out_lines empty.
struct ShowCase {
  const char* name;
  FileBytes bytes;
  int status;
  std::vector<std::string> out_lines;  // each a substring of one line of standard output
  std::string err;                     // a substring of standard error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShowCase. A failing case is then reported by its name and not as a dump of the object's bytes.
void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

// Patches single bytes of the default file, given as pairs of offset and value: {{7, 9}, {8, 20}}
// puts 9 at byte 7 and 20 at byte 8. The pairs are applied in order, so a repeated offset keeps
// its last value. An offset beyond the end makes at() throw, which stops a mistyped case from
// passing unnoticed.
FileBytes settings_with(std::initializer_list<std::pair<std::size_t, unsigned char>> bytes) {
  FileBytes f = default_settings_file();
  for (const auto& [at, value] : bytes) f.at(at) = value;
  return f;
}

// Four entries of 8 bytes, one for each port. An entry starts with the address, low byte first
// (0xF8, 0x03 is 03F8h), then the label character and the IRQ. Bytes 4 to 7 go with the IRQ:
// entries 1 and 3 use IRQ 4 and hold the same four, as do entries 2 and 4 with IRQ 3. A change to
// an IRQ alone therefore leaves these four bytes behind.
const FileBytes kStandardPorts{0xF8, 0x03, '1', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xF8, 0x02, '2', 0x03, 0xF7, 0x0B, 0x21, 0x20,
                               0xE8, 0x03, '3', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xE8, 0x02, '4', 0x03, 0xF7, 0x0B, 0x21, 0x20};

// The offset counts from the start of the file, so it is 8 times the entry's index plus the place
// in the entry. Offset 12 is byte 4 of the second port, and 27 is the IRQ byte of the fourth (3 *
// 8 + 3).
FileBytes ports_with(std::size_t at, unsigned char value) { return with_byte(kStandardPorts, at, value); }

// `bytes` and `more` bytes after them, 0A5h each.
FileBytes longer(FileBytes bytes, std::size_t more) {
  // The filler comes strictly after the given bytes, so offsets within them stay valid.
  bytes.insert(bytes.end(), more, 0xA5);
  return bytes;
}

// The default file with record `row` holding x1 y1 x2 y2 x3 y3.
FileBytes with_record(int row, std::array<int16_t, 6> values) {
  // Rows count from 1, and the file holds 43 of them, so row has to be 1 to 43. The setting bytes
  // keep their defaults, among them byte 9 with the value 4, so a record written to row 4 is also
  // the one in force.
  FileBytes f = default_settings_file();
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The unsigned copy keeps the two's complement bits of a negative value and makes the shift
    // below fill with zeros. For -40 the word is FFD8h, stored as D8h and then FFh.
    const auto word = static_cast<uint16_t>(values[i]);
    // Value i takes the two bytes at 2 * i, low byte first: x2 is values[2] and lands at offsets 4
    // and 5 of the record, y3 at 10 and 11.
    f[driver::record_offset(row) + 2 * i] = static_cast<unsigned char>(word & 0xFF);
    f[driver::record_offset(row) + 2 * i + 1] = static_cast<unsigned char>(word >> 8);
  }
  return f;
}

// The expected texts are matched as substrings, blanks included, so a change of column width in
// the tool's output breaks them. In a field line the first number is the byte's offset and the
// second its value: "speed-h 7 10" is byte 7 holding 10. A speed step is 5 %, so 9 reads as 45 %
// and the out-of-range 21 as 105 %, and both speed lines carry the text of the pair. Panel
// direction adds up 1 for X mirrored, 2 for Y mirrored and 4 for exchanged axes.
std::vector<ShowCase> show_cases() {
  // A value out of range still ends with kStatusOk: show reports the stored byte next to the one
  // the driver uses. Size is what gets a file refused here: 527 bytes are too few, 528 or more are
  // read as settings, and kLongestFile + 1, which is 1048577, is too many. In the negative-value
  // case, bytes 12 and 13 hold FEh and FFh, which is FFFEh or -2 for x1 of row 1. In the
  // narrow-span case, 100 to 120 is 20 of 1023 units, about 2 %.
  return {
      {"defaults", default_settings_file(), kStatusOk,
       {"serial-port           0      1  Auto Detected", "virtual-button        2      1  Stream mode",
        "feedback              3      2  Touch on only", "cursor-support        5      1  Enhance mode",
        "acceleration          6      4  Profile #4 ( Disable )",
        "speed-h               7     10  Horizontal 50%, Vertical 50%",
        "calibration-row       9      4  VGA 03h, Standard VGA Mode #03 Text 80x25 16 color",
        "panel-direction      10      0  normal", "calibration-mode     11      0  CalibrationMode #1",
        "Panel direction: normal (code 0)",
        "Record in force: row 4, VGA 03h, Standard VGA Mode #03 Text 80x25 16 color",
        "x1 0  y1 0  x2 512  y2 512  x3 1023  y3 1023",
        " *   4  VGA 03h        0      0    512    512   1023   1023  Standard VGA Mode #03 Text 80x25 16 color",
        "    17  VBE 101h       0      0    512    512   1023   1023  VESA BIOS Extension Mode #101 Graph 640x480 256 color",
        "    24  VBE 108h       0      0    512    512   1023   1023  VESA BIOS Extension Mode #108 Text 80x60 16 color",
        "    43  VBE 11Bh       0      0    512    512   1023   1023  VESA BIOS Extension Mode #11B Graph 1280x1024 16M color"},
       ""},
      // Every value of every set, a few fields at a time.
      {"virtual button 2, feedback 1, cursor 2, acceleration 1",
       settings_with({{2, 2}, {3, 1}, {5, 2}, {6, 1}}), kStatusOk,
       {"virtual-button        2      2  Lift off mode", "feedback              3      1  Silence",
        "cursor-support        5      2  Standard mode", "acceleration          6      1  Profile #1 ( Slow )"},
       ""},
      {"virtual button 3, feedback 3, cursor 3, acceleration 2",
       settings_with({{2, 3}, {3, 3}, {5, 3}, {6, 2}}), kStatusOk,
       {"virtual-button        2      3  Touch down mode", "feedback              3      3  Lift off only",
        "cursor-support        5      3  Undisplay mode", "acceleration          6      2  Profile #2 ( Medium )"},
       ""},
      {"virtual button 4, feedback 4, acceleration 3", settings_with({{2, 4}, {3, 4}, {6, 3}}), kStatusOk,
       {"virtual-button        2      4  Drag drop mode", "feedback              3      4  Both touch on & lift off",
        "acceleration          6      3  Profile #3 ( Fast )"},
       ""},
      {"speeds at both ends", settings_with({{7, 1}, {8, 20}}), kStatusOk,
       {"speed-h               7      1  Horizontal 5%, Vertical 100%",
        "speed-v               8     20  Horizontal 5%, Vertical 100%"},
       ""},
      {"speeds 45% and 100%", settings_with({{7, 9}, {8, 20}}), kStatusOk,
       {"speed-h               7      9  Horizontal 45%, Vertical 100%"}, ""},
      {"record in force 17, its record marked", settings_with({{9, 17}}), kStatusOk,
       {"calibration-row       9     17  VBE 101h, VESA BIOS Extension Mode #101 Graph 640x480 256 color",
        "Record in force: row 17, VBE 101h", " *  17  VBE 101h"},
       ""},
      {"record in force 1 and 43", settings_with({{9, 43}}), kStatusOk,
       {"calibration-row       9     43  VBE 11Bh, VESA BIOS Extension Mode #11B Graph 1280x1024 16M color"}, ""},
      {"panel direction 1", settings_with({{10, 1}}), kStatusOk, {"panel-direction      10      1  X mirrored"}, ""},
      {"panel direction 2", settings_with({{10, 2}}), kStatusOk, {"panel-direction      10      2  Y mirrored"}, ""},
      {"panel direction 3", settings_with({{10, 3}}), kStatusOk,
       {"panel-direction      10      3  X mirrored, Y mirrored"}, ""},
      {"panel direction 4", settings_with({{10, 4}}), kStatusOk,
       {"panel-direction      10      4  axes exchanged", "Panel direction: axes exchanged (code 4)"}, ""},
      {"panel direction 5", settings_with({{10, 5}}), kStatusOk,
       {"panel-direction      10      5  axes exchanged, X mirrored"}, ""},
      {"panel direction 6", settings_with({{10, 6}}), kStatusOk,
       {"panel-direction      10      6  axes exchanged, Y mirrored"}, ""},
      {"panel direction 7", settings_with({{10, 7}}), kStatusOk,
       {"panel-direction      10      7  axes exchanged, X mirrored, Y mirrored"}, ""},
      {"calibration mode 1", settings_with({{11, 1}}), kStatusOk,
       {"calibration-mode     11      1  CalibrationMode #2"}, ""},
      {"carried bytes as they are", settings_with({{0, 200}, {1, 0}, {4, 255}}), kStatusOk,
       {"serial-port           0    200  Auto Detected", "baud-rate             1      0",
        "sensitivity           4    255"},
       ""},
      {"a negative calibration value", with_byte(with_byte(default_settings_file(), 12, 0xFE), 13, 0xFF), kStatusOk,
       {"     1  VGA 00h       -2      0    512    512   1023   1023"}, ""},
      // Bytes outside their sets: shown, marked, with what the driver uses.
      {"mode bytes out of range", settings_with({{2, 0}, {3, 5}, {5, 4}, {6, 255}}), kStatusOk,
       {"virtual-button        2      0  Unknown value 0 -- out of range (1-4); the driver uses 1 (Stream mode)",
        "feedback              3      5  Unknown value 5 -- out of range (1-4); the driver uses 2 (Touch on only)",
        "cursor-support        5      4  Unknown value 4 -- out of range (1-3); the driver uses 1 (Enhance mode)",
        "acceleration          6    255  Unknown value 255 -- out of range (1-4); the driver uses 4"},
       ""},
      {"speeds out of range", settings_with({{7, 0}, {8, 21}}), kStatusOk,
       {"speed-h               7      0  Horizontal 0%, Vertical 105% -- out of range (1-20); the driver uses 10",
        "speed-v               8     21  Horizontal 0%, Vertical 105% -- out of range (1-20); the driver uses 10"},
       ""},
      {"record in force out of range", settings_with({{9, 44}}), kStatusOk,
       {"calibration-row       9     44  Unknown row 44 -- out of range (1-43); the driver uses 4 (VGA 03h",
        "Record in force: byte 9 holds 44, no row (1-43); the driver uses row 4, VGA 03h", " *   4  VGA 03h"},
       ""},
      {"record in force 0", settings_with({{9, 0}}), kStatusOk, {"calibration-row       9      0  Unknown row 0 --"},
       ""},
      {"panel direction and calibration mode out of range", settings_with({{10, 8}, {11, 2}}), kStatusOk,
       {"panel-direction      10      8  Unknown value 8 -- out of range (0-7); the driver uses 0 (normal)",
        "Panel direction: Unknown value 8 (code 8); the driver uses 0 (normal)",
        "calibration-mode     11      2  CalibrationMode #3 -- out of range (0-1); the driver uses 0"},
       ""},
      // Files of the wrong size.
      {"empty file", {}, kStatusBadFile, {}, "0 bytes, too short for a driver settings file (528 bytes) or a serial-port file (32 bytes)"},
      {"31 bytes", FileBytes(31), kStatusBadFile, {}, "31 bytes, too short for a driver settings file"},
      {"one byte short", FileBytes(527), kStatusBadFile, {}, "527 bytes, too short for a driver settings file (528 bytes)"},
      // Longer files, read as the driver reads them: the first 528 bytes.
      {"one byte long", longer(default_settings_file(), 1), kStatusOk,
       {"FILE.INI: driver settings file, 529 bytes",
        "The driver reads the first 528 bytes; the 1 after them are no setting of it, and set keeps them",
        "feedback              3      2  Touch on only"},
       ""},
      {"a settings file and more", longer(settings_with({{3, 4}}), 3568), kStatusOk,
       {"FILE.INI: driver settings file, 4096 bytes", "the 3568 after them are no setting of it",
        "feedback              3      4  Both touch on & lift off"},
       ""},
      {"more than the tool reads", FileBytes(kLongestFile + 1), kStatusBadFile, {},
       "1048577 bytes, more than any driver settings file or serial-port file holds"},
      // Records that cannot be right, marked; the defaults named as such.
      {"the defaults in force", default_settings_file(), kStatusOk,
       {"  the driver's defaults: this row was never calibrated"}, ""},
      {"a falling record in force", with_record(4, {910, 45, 500, 510, 90, 975}), kStatusOk,
       {"  cannot be right: the X values fall from the left edge to the right one; a calibration files them rising "
        "(910 500 90)",
        " *   4  VGA 03h      910     45    500    510     90    975  Standard VGA Mode #03 Text 80x25 16 color  !",
        "(* the record in force; ! a record that cannot be right)", "Records that cannot be right",
        "  row 4 (VGA 03h): the X values fall"},
       ""},
      {"a span of a few units in another row", with_record(17, {100, 500, 110, 505, 120, 510}), kStatusOk,
       {"    17  VBE 101h     100    500    110    505    120    510  VESA BIOS Extension Mode #101 Graph 640x480 "
        "256 color  !",
        "  row 17 (VBE 101h): the X values span only 2 % of the panel (100 110 120)"},
       ""},
      {"a middle far from halfway", with_record(4, {0, 0, 900, 512, 1023, 1023}), kStatusOk,
       {"  row 4 (VGA 03h): the middle X value is far from halfway (0 900 1023)"}, ""},
      {"values outside the converter", with_record(4, {-40, 0, 512, 512, 1023, 1023}), kStatusOk,
       {"  row 4 (VGA 03h): the X values leave the converter's range 0-1023 (-40 512 1023)"}, ""},
      // The serial-port file.
      {"standard ports", kStandardPorts, kStatusOk,
       {"Port 1:  COM1 PORT=03F8h IRQ=4   (label 1, address 03F8h, IRQ 4)",
        "Port 2:  COM2 PORT=02F8h IRQ=3", "Port 3:  COM3 PORT=03E8h IRQ=4", "Port 4:  COM4 PORT=02E8h IRQ=3"},
       ""},
      {"a port IRQ above 15", ports_with(3, 16), kStatusOk,
       {"Port 1:  COM1 PORT=03F8h IRQ=16  (label 1, address 03F8h, IRQ 16) -- IRQ 16 is no IRQ line (0-15)"}, ""},
      {"controller bytes of another IRQ", ports_with(12, 0x00), kStatusOk,
       {"Port 2:  COM2 PORT=02F8h IRQ=3   (label 2, address 02F8h, IRQ 3) -- bytes 4-7 are not those of IRQ 3"}, ""},
      {"an address from 8000h, a label byte", with_byte(ports_with(1, 0xF0), 2, 0x07), kStatusOk,
       {"Port 1:  COM\u2022 PORT=F0F8h IRQ=4", "(label byte 07h, address F0F8h, IRQ 4)"}, ""},
  };
}

// ToolTest already serves TEST_F and so derives from testing::Test. WithParamInterface adds just
// the parameter, where TestWithParam would bring in a second Test base.
class Show : public ToolTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(Show, NamesEveryFieldAndMarksWhatIsOutOfItsSet) {
  const ShowCase& c = GetParam();
  // The name FILE.INI is part of the check, since several cases look for it in the heading. It is
  // also not the serial-port file's own name, so kStandardPorts is recognised here by its 32
  // bytes.
  const ToolRun run = run_tool({"show", file("FILE.INI", c.bytes)});
  EXPECT_EQ(run.status, c.status) << run.err;
  // Each text is searched for from the start of the output, so neither the order of the lines nor
  // extra lines between them are checked. EXPECT lets the loop go on, and one run reports every
  // text that is absent.
  for (const std::string& line : c.out_lines) EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  // A case without an error text demands complete silence on standard error, so even a harmless
  // warning fails it.
  if (c.err.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    // The message has to follow the full path of the file directly, which ties the error to the
    // file given on the command line.
    EXPECT_NE(run.err.find(path("FILE.INI") + ": " + c.err), std::string::npos) << run.err;
    // A refused file must print nothing at all, so a listing begun before the size was judged
    // would fail the case.
    EXPECT_EQ(run.out, "");
  }
}

// No name generator is given, so the tests are numbered by their place in the list: "defaults" is
// 0. A case inserted in the middle renumbers those after it, which matters to test filters that
// use a number.
INSTANTIATE_TEST_SUITE_P(CraftedFiles, Show, ::testing::ValuesIn(show_cases()));

// Both messages are compared whole, with program name, path and final newline, so any added text
// fails. Status alone could not tell the two apart, since both end with kStatusBadFile.
TEST_F(ToolTest, ShowNamesAMissingFileAndAFolder) {
  ToolRun run = run_tool({"show", path("NOFILE.INI")});
  EXPECT_EQ(run.status, kStatusBadFile);
  EXPECT_EQ(run.err, "padconf-settings: " + path("NOFILE.INI") + ": no such file\n");
  // The fixture's own folder serves as a path that exists but cannot be read as a file.
  run = run_tool({"show", folder_.path().string()});
  EXPECT_EQ(run.status, kStatusBadFile);
  EXPECT_EQ(run.err, "padconf-settings: " + folder_.path().string() + ": a folder, not a file\n");
}

// Forty bytes are more than a serial-port file and fewer than a settings file, so size does not
// settle the kind. The same 40 bytes are shown under two names to prove that the name decides.
TEST_F(ToolTest, AFileBetweenTheSizesIsJudgedByItsName) {
  // PORTCONF reads the first 32 bytes of its file, whatever follows.
  ToolRun run = run_tool({"show", file("QMCOMSET.INI", longer(kStandardPorts, 8))});
  EXPECT_EQ(run.status, kStatusOk) << run.err;
  // The text runs across a line break, so the note about the bytes left unread has to come right
  // after the heading.
  EXPECT_NE(run.out.find("QMCOMSET.INI: serial-port file, 40 bytes\nPORTCONF reads the first 32 bytes; the 8 after "
                         "them it does not read, and it writes 32 bytes when it saves."),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Port 1:  COM1 PORT=03F8h IRQ=4"), std::string::npos) << run.out;
  // A settings file of 528 bytes is one whatever its name, as before.
  run = run_tool({"show", file("QMCOMSET.INI", default_settings_file())});
  // At 528 bytes the size wins over the name. The same name is written a second time, and the
  // count holds only if the earlier 40 bytes are replaced.
  EXPECT_NE(run.out.find("driver settings file, 528 bytes"), std::string::npos) << run.out;
  // Another name: a settings file cut short, which the tool does not take.
  run = run_tool({"show", file("PORTS.INI", longer(kStandardPorts, 8))});
  // The bytes that passed under QMCOMSET.INI are refused under this name.
  EXPECT_EQ(run.status, kStatusBadFile);
  EXPECT_NE(run.err.find("40 bytes, too short for a driver settings file (528 bytes)"), std::string::npos) << run.err;
}

// Two conditions in one file: row 4, in force by default, has X values that fall from 910 over 500
// to 90, and 16 bytes follow the settings.
TEST_F(ToolTest, ShowJsonOfALongFileAndOfRecordsThatCannotBeRight) {
  const ToolRun run =
      run_tool({"show", "--json", file("QMPS2.INI", longer(with_record(4, {910, 45, 500, 510, 90, 975}), 16))});
  // ASSERT ends the test here on failure, because parse throws on output that is not JSON and
  // would hide the error text.
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  // 528 bytes of settings and the 16 added ones.
  EXPECT_EQ(j["size"], 544);
  EXPECT_EQ(j["trailing_bytes"], 16);
  EXPECT_EQ(j["record_in_force"]["plausible"], false);
  EXPECT_NE(j["record_in_force"]["problem"].get<std::string>().find("X values fall"), std::string::npos);
  // Calibrated and plausible are separate answers. The falling record differs from the defaults
  // and so counts as calibrated, though it cannot be right; the untouched row below is the
  // reverse.
  EXPECT_EQ(j["record_in_force"]["calibrated"], true);
  // The array counts from 0 and rows from 1, so index 16 is row 17.
  EXPECT_EQ(j["records"][16]["calibrated"], false);
  EXPECT_EQ(j["records"][16]["plausible"], true);
  // A record without a problem still carries the key, with an empty string.
  EXPECT_EQ(j["records"][16]["problem"], "");
}

// Sets a few bytes to values whose JSON form is known from the text cases, one of them out of
// range, and checks that numbers, texts and flags agree.
TEST_F(ToolTest, ShowJsonHoldsTheSameValues) {
  FileBytes bytes = settings_with({{3, 9}, {7, 9}, {8, 20}, {9, 17}, {10, 5}});
  // Only the low byte is written. The default x1 is 0, so its high byte is 0 already and the value
  // becomes 90.
  bytes[driver::record_offset(17)] = 90;  // x1 of record 17
  const ToolRun run = run_tool({"show", "--json", file("QMPS2.INI", bytes)});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["kind"], "settings");
  EXPECT_EQ(j["size"], 528);
  // One entry for each setting byte, in file order, so an index below is also the byte's offset.
  // ASSERT guards those indexes.
  ASSERT_EQ(j["fields"].size(), 12u);
  const nlohmann::json& feedback = j["fields"][3];
  EXPECT_EQ(feedback["name"], "feedback");
  // The stored 9 is reported unchanged; the value that takes its place stands apart in
  // driver_uses.
  EXPECT_EQ(feedback["value"], 9);
  EXPECT_EQ(feedback["text"], "Unknown value 9");
  EXPECT_EQ(feedback["valid"], false);
  EXPECT_EQ(feedback["driver_uses"], 2);
  EXPECT_EQ(j["fields"][7]["text"], "Horizontal 45%, Vertical 100%");
  EXPECT_EQ(j["fields"][7]["valid"], true);
  // Asked with contains(), because operator[] on a const json requires the key to exist.
  EXPECT_FALSE(j["fields"][7].contains("allowed"));
  // Code 5 is 4 for the exchanged axes plus 1 for X mirrored, so the Y flag stays false.
  EXPECT_EQ(j["panel_direction"]["words"], "axes exchanged, X mirrored");
  EXPECT_EQ(j["panel_direction"]["axes_exchanged"], true);
  EXPECT_EQ(j["panel_direction"]["x_mirrored"], true);
  EXPECT_EQ(j["panel_direction"]["y_mirrored"], false);
  EXPECT_EQ(j["record_in_force"]["row"], 17);
  EXPECT_EQ(j["record_in_force"]["x1"], 90);
  EXPECT_EQ(j["record_in_force"]["description"], "VESA BIOS Extension Mode #101 Graph 640x480 256 color");
  ASSERT_EQ(j["records"].size(), 43u);
  EXPECT_EQ(j["records"][16]["in_force"], true);
  // Index 3 is row 4, the default choice, which must lose its mark once byte 9 names row 17.
  EXPECT_EQ(j["records"][3]["in_force"], false);
  EXPECT_EQ(j["records"][3]["mode"], "VGA 03h");
}

// Offset 27 is the IRQ byte of the fourth port, and 16 is the first number past the last IRQ line,
// 15. The run still succeeds, since a strange IRQ is reported and not refused.
TEST_F(ToolTest, ShowJsonOfThePortFile) {
  const ToolRun run = run_tool({"show", "--json", file("QMCOMSET.INI", ports_with(27, 16))});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["kind"], "ports");
  ASSERT_EQ(j["ports"].size(), 4u);
  EXPECT_EQ(j["ports"][0]["text"], "COM1 PORT=03F8h IRQ=4");
  // The address is a string of four hexadecimal digits without the h that the text form has.
  EXPECT_EQ(j["ports"][0]["address"], "03F8");
  EXPECT_EQ(j["ports"][0]["controller_bytes_match"], true);
  EXPECT_EQ(j["ports"][3]["irq"], 16);
  EXPECT_EQ(j["ports"][3]["irq_known"], false);
}

}  // namespace
}  // namespace settings_tool
