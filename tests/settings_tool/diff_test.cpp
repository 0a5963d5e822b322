// diff: the fields that differ, by name, as text and JSON; and the command
// line's own refusals.
#include <nlohmann/json.hpp>

#include "tests/settings_tool/tool_fixture.h"
#include "tools/settings/exit_status.h"

namespace settings_tool {
namespace {

// Equal files give no output and kStatusOk, while the tests below expect kStatusFilesDiffer for a
// difference, so a script can go by the status alone.
TEST_F(ToolTest, DiffOfTheSameSettingsSaysNothing) {
  const ToolRun run = run_tool({"diff", file("A.INI", default_settings_file()), file("B.INI", default_settings_file())});
  EXPECT_EQ(run.status, kStatusOk) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(ToolTest, DiffNamesEachFieldThatDiffers) {
  FileBytes b = with_byte(with_byte(default_settings_file(), 3, 9), 10, 4);
  // y1 starts two bytes into its record. Only its low byte is set here; the high byte stays 0, so
  // the field reads as 80. A value above 255 would need the next byte too.
  b[driver::record_offset(17) + 2] = 80;  // y1 of record 17
  const ToolRun run = run_tool({"diff", file("A.INI", default_settings_file()), file("B.INI", b)});
  EXPECT_EQ(run.status, kStatusFilesDiffer) << run.err;
  // A value out of range is not hidden behind the one the driver falls back on: the line gives the
  // stored 9, the allowed range and the 2 that takes its place.
  EXPECT_EQ(run.out,
            "feedback: 2 (Touch on only) -> 9 (Unknown value 9 -- out of range (1-4); the driver uses 2 (Touch on "
            "only))\n"
            "panel-direction: 0 (normal) -> 4 (axes exchanged)\n"
            "record-17-y1: 0 -> 80\n");
}

TEST_F(ToolTest, DiffJson) {
  const FileBytes b = with_byte(default_settings_file(), 7, 9);
  const ToolRun run = run_tool({"diff", "--json", file("A.INI", default_settings_file()), file("B.INI", b)});
  EXPECT_EQ(run.status, kStatusFilesDiffer) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["kind"], "settings");
  ASSERT_EQ(j["differences"].size(), 1u);
  EXPECT_EQ(j["differences"][0]["name"], "speed-h");
  // The values are JSON numbers, not strings. The text for speed-h describes both speeds, so it
  // mentions the vertical 50% although only the horizontal byte changed.
  EXPECT_EQ(j["differences"][0]["a"]["value"], 10);
  EXPECT_EQ(j["differences"][0]["b"]["value"], 9);
  EXPECT_EQ(j["differences"][0]["b"]["text"], "Horizontal 45%, Vertical 50%");
}

TEST_F(ToolTest, DiffOfPortFiles) {
  // Each port takes eight bytes: the address with its low byte first (F8 03 is 03F8), the port's
  // digit, the IRQ and four controller bytes. COM4 therefore starts at byte 24, with its IRQ at 27
  // and its controller bytes at 28-31.
  const FileBytes a{0xF8, 0x03, '1', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xF8, 0x02, '2', 0x03, 0xF7, 0x0B, 0x21, 0x20,
                    0xE8, 0x03, '3', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xE8, 0x02, '4', 0x03, 0xF7, 0x0B, 0x21, 0x20};
  FileBytes b = a;
  b[0] = 0xE8, b[1] = 0x02;                           // COM1 at 2E8h
  b[27] = 4, b[28] = 0xEF, b[29] = 0x0C;              // COM4 on IRQ 4, as PORTCONF writes it
  const ToolRun run = run_tool({"diff", file("A.INI", a), file("B.INI", b)});
  EXPECT_EQ(run.status, kStatusFilesDiffer) << run.err;
  // COM1 now has the same address as COM4, and diff reports the change without objecting. The
  // controller bytes form one field: all four are printed although only two of them differ.
  EXPECT_EQ(run.out,
            "port-1-address: 03F8 -> 02E8\n"
            "port-4-irq: 3 -> 4\n"
            "port-4-controller-bytes: F7 0B 21 20 -> EF 0C 21 20\n");
}

TEST_F(ToolTest, DiffNamesTheBytesAfterTheSettings) {
  FileBytes a = default_settings_file(), b = a;
  b.insert(b.end(), 12, 0x20);
  ToolRun run = run_tool({"diff", file("A.INI", a), file("B.INI", b)});
  EXPECT_EQ(run.status, kStatusFilesDiffer) << run.err;
  EXPECT_EQ(run.out, "trailing-bytes: 0 -> 12\n");
  // The copy must come before the next change to `b`: both files then have 540 bytes and differ
  // only at byte 530, inside the extra 12. With equal counts the text has to say where they part,
  // counted from the start of the file.
  a = b;
  b[530] = 0x21;
  run = run_tool({"diff", "--json", file("A.INI", a), file("B.INI", b)});
  EXPECT_EQ(run.status, kStatusFilesDiffer) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  ASSERT_EQ(j["differences"].size(), 1u);
  EXPECT_EQ(j["differences"][0]["name"], "trailing-bytes");
  EXPECT_EQ(j["differences"][0]["a"]["value"], 12);
  EXPECT_EQ(j["differences"][0]["b"]["text"], "not the same from byte 530 on");
  // Extra bytes are no difference in themselves; two files with the same ones compare as equal.
  EXPECT_EQ(run_tool({"diff", file("C.INI", a), file("D.INI", a)}).out, "");
}

TEST_F(ToolTest, DiffRefusesFilesOfTwoKinds) {
  // Thirty-two zero bytes are enough to count as a serial-port file, so the kind does not depend
  // on valid port entries.
  const std::string a = file("A.INI", default_settings_file()), b = file("B.INI", FileBytes(32));
  const ToolRun run = run_tool({"diff", a, b});
  EXPECT_EQ(run.status, kStatusBadFile);
  EXPECT_EQ(run.err, "padconf-settings: " + a + " is a driver settings file and " + b +
                         " a serial-port file; diff compares files of one kind\n");
}

TEST_F(ToolTest, DiffNamesBothFilesThatAreMissing) {
  // path() is used without file(), so neither file is created. Both must be named in one run,
  // which means that diff may not stop at the first one it cannot find.
  const ToolRun run = run_tool({"diff", path("A.INI"), path("B.INI")});
  EXPECT_EQ(run.status, kStatusBadFile);
  EXPECT_NE(run.err.find(path("A.INI") + ": no such file"), std::string::npos);
  EXPECT_NE(run.err.find(path("B.INI") + ": no such file"), std::string::npos);
}

TEST(CommandLine, UsageErrorsAndHelp) {
  EXPECT_EQ(run_tool({}).status, kStatusUsage);
  EXPECT_EQ(run_tool({"show"}).status, kStatusUsage);
  EXPECT_EQ(run_tool({"frobnicate"}).status, kStatusUsage);
  EXPECT_EQ(run_tool({"set", "QMPS2.INI"}).status, kStatusUsage);
  const ToolRun help = run_tool({"--help"});
  EXPECT_EQ(help.status, kStatusOk);
  EXPECT_NE(help.out.find("Exit status:"), std::string::npos);
  const ToolRun version = run_tool({"--version"});
  EXPECT_EQ(version.status, kStatusOk);
  // The version is joined by the compiler from adjacent literals, so PADCONF_VERSION must be
  // defined as a quoted string.
  EXPECT_EQ(version.out, "padconf-settings " PADCONF_VERSION "\n");
}

TEST(CommandLine, FieldsListsEveryNameWithItsValues) {
  const ToolRun run = run_tool({"fields"});
  EXPECT_EQ(run.status, kStatusOk);
  // The " (byte " right after the name makes the match end where the name does. The records are
  // listed as one pattern instead of 43 rows of 6 names, which would be 258 entries.
  for (const char* name : {"serial-port", "baud-rate", "virtual-button", "feedback", "sensitivity", "cursor-support",
                           "acceleration", "speed-h", "speed-v", "calibration-row", "panel-direction",
                           "calibration-mode"})
    EXPECT_NE(run.out.find(std::string(name) + " (byte "), std::string::npos) << name;
  EXPECT_NE(run.out.find("record-ROW-x1, -y1, -x2, -y2, -x3, -y3 (ROW 1-43"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace settings_tool
