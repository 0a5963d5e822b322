/*
 * Checks host::parse_script alone, without a machine or a runner. A text goes in; out comes a
 * Script whose commands hold their kind, arguments, source line and line number, or nothing, with
 * one message in `error`. Good scripts are compared field by field, once also through a copy read
 * after the parsed text and the first Script are gone. Bad ones stand in a table of scripts and
 * messages, compared whole, so new wording in the parser needs the same change here.
 */
#include "host/ui/script.h"

#include <gtest/gtest.h>

namespace {

using host::parse_script;
using Kind = host::ScriptCommand::Kind;

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
  std::string error;
  const auto script = parse_script(
      "# comment line\n"
      "key Enter\n"
      "type \"say \\\"hi\\\"\"\n"
      "touch 0.25 1\n"
      "touch-cell 24 79   # trailing comment\n"
      "lift\n"
      "\n"
      "wait 1500\n"
      "expect \"Save All\"\n"
      "expect-at 3 10 \"Virtual Button\"\n"
      "expect-file C:\\QMPS2.INI 01FE@0x0C\n"
      "dump-text out.txt\r\n",
      error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands;
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].kind, Kind::Key);
  // The key is a BIOS key word, the scan code 1Ch in the high byte and the character 0Dh in the
  // low one.
  EXPECT_EQ(c[0].key, 0x1C0D);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].text, "say \"hi\"");
  EXPECT_DOUBLE_EQ(c[2].fx, 0.25);
  EXPECT_DOUBLE_EQ(c[2].fy, 1.0);
  EXPECT_EQ(c[3].row, 24);
  EXPECT_EQ(c[3].col, 79);
  // The source keeps the line as written, trailing comment included, although the arguments were
  // read without it.
  EXPECT_EQ(c[3].source, "touch-cell 24 79   # trailing comment");
  EXPECT_EQ(c[4].kind, Kind::Lift);
  EXPECT_EQ(c[5].ms, 1500u);
  EXPECT_EQ(c[5].line, 8);
  EXPECT_EQ(c[6].text, "Save All");
  EXPECT_EQ(c[7].text, "Virtual Button");
  EXPECT_EQ(c[8].text, "C:\\QMPS2.INI");
  // The bytes come in the order written, 01 then FE, and are not swapped as a 16-bit number would
  // be.
  EXPECT_EQ(std::vector<uint8_t>(c[8].bytes.begin(), c[8].bytes.end()), (std::vector<uint8_t>{0x01, 0xFE}));
  EXPECT_EQ(c[8].offset, 12u);
  // The last line ends in CR LF; the CR must not become part of the file name.
  EXPECT_EQ(c[9].text, "out.txt");
}

// The commands' texts point into the script's own copy of its text: they
// outlive the text parsed and the Script they came from, in its copies.
TEST(ScriptParser, CommandTextsLiveAsLongAsACopyOfTheScript) {
  // Declared outside the block, so that it alone survives when `text` and `parsed` are destroyed.
  std::optional<host::Script> copy;
  {
    std::string text = "type \"a \\\"b\\\"\"\nexpect \"Save All\"\nexpect-file QMPS2.INI 0A0B@1\n";
    std::string error;
    std::optional<host::Script> parsed = parse_script(text, error);
    ASSERT_TRUE(parsed) << error;
    // Overwrites the text in place at the same length, so a command still pointing into it would
    // read x's instead of passing by luck.
    text.assign(text.size(), 'x');
    copy = *parsed;
  }
  const auto& c = copy->commands;
  ASSERT_EQ(c.size(), 3u);
  // With its escapes resolved this text is no unbroken piece of the source line, so it needs
  // storage that the copy keeps alive too.
  EXPECT_EQ(c[0].text, "a \"b\"");
  EXPECT_EQ(c[1].text, "Save All");
  EXPECT_EQ(c[1].source, "expect \"Save All\"");
  EXPECT_EQ(c[2].text, "QMPS2.INI");
  EXPECT_EQ(std::vector<uint8_t>(c[2].bytes.begin(), c[2].bytes.end()), (std::vector<uint8_t>{0x0A, 0x0B}));
}

// Left is 1, right 2 and middle 4, the bits INT 33h reports. The names add up in any order: left
// and right make 3 either way.
TEST(ScriptParser, ButtonsTakeNamesOrNone) {
  const struct {
    const char* line;
    uint16_t bits;
  } cases[] = {{"buttons none", 0},          {"buttons right", 2},       {"buttons middle", 4},
               {"buttons left,right", 3},    {"buttons right,left", 3},  {"buttons left,middle,right", 7}};
  for (const auto& c : cases) {
    std::string error;
    const auto script = parse_script(c.line, error);
    ASSERT_TRUE(script) << c.line << ": " << error;
    ASSERT_EQ(script->commands.size(), 1u);
    EXPECT_EQ(script->commands[0].kind, Kind::Buttons) << c.line;
    EXPECT_EQ(script->commands[0].buttons, c.bits) << c.line;
  }
}

// A script that must be refused and the complete message it must give.
struct BadLine {
  const char* script;
  const char* error;
};

class ScriptParserErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrors, NameTheLineAndWhatIsWrong) {
  std::string error;
  EXPECT_FALSE(parse_script(GetParam().script, error));
  EXPECT_EQ(error, GetParam().error);
}

// Some pairs tell neighbouring checks apart: "0@1" fails on the odd number of digits, while "0G@1"
// has an even number and gets as far as the digit check. "buttons right," leaves an empty name
// after the comma, and `none` is a button name only when it stands alone.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserErrors,
    ::testing::Values(BadLine{"lift\nfly away\n", "line 2: unknown command \"fly\""},
                      BadLine{"key Banana", "line 1: unknown key \"Banana\""},
                      BadLine{"touch 0.5", "line 1: expected: touch FX FY (fractions 0..1)"},
                      BadLine{"touch 1.5 0", "line 1: touch takes two fractions of the screen between 0 and 1"},
                      BadLine{"touch-cell -1 3", "line 1: expected a row and a column, whole numbers from 0"},
                      BadLine{"wait soon", "line 1: wait takes milliseconds, a whole number from 0"},
                      BadLine{"\n\nexpect \"open", "line 3: unterminated quoted text"},
                      BadLine{"expect \"\"", "line 1: expect needs a text that is not empty"},
                      BadLine{"expect-file A.INI 0@1", "line 1: expected an even number of hexadecimal digits before '@' in \"0@1\""},
                      BadLine{"expect-file A.INI 0G@1", "line 1: not a hexadecimal byte: \"0G\""},
                      BadLine{"expect-file A.INI 00@x", "line 1: bad offset after '@' in \"00@x\""},
                      BadLine{"lift now", "line 1: expected: lift"},
                      BadLine{"buttons", "line 1: expected: buttons none|left,right,middle"},
                      BadLine{"buttons up", "line 1: unknown button \"up\" (left, right, middle, or none alone)"},
                      BadLine{"buttons right,", "line 1: unknown button \"\" (left, right, middle, or none alone)"},
                      BadLine{"buttons none,right", "line 1: unknown button \"none\" (left, right, middle, or none alone)"},
                      BadLine{"buttons right,right", "line 1: button \"right\" named twice"},
                      BadLine{"dump-png \"\"", "line 1: an empty file name"},
                      BadLine{"dump-text \"\"", "line 1: an empty file name"}));

}  // namespace
