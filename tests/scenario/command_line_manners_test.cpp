// What every program and tool says on its command line: --help and the
// manual pages name every script command the parser knows, and each line
// on standard error starts with the name of the program that wrote it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/ui/script.h"
#include "tests/support/program_run.h"

namespace {

using test_support::run_program;
using test_support::TempFolder;

// Splits the comma-separated list the parser gives and strips the blanks in front of each name.
// Every entry needs a character that is not a blank: for an empty one find_first_not_of gives
// npos, and substr then throws std::out_of_range.
std::vector<std::string> script_commands() {
  std::vector<std::string> names;
  std::istringstream list(host::script_command_names());
  for (std::string name; std::getline(list, name, ',');) names.push_back(name.substr(name.find_first_not_of(' ')));
  return names;
}

// Reads the page from the source tree, so the roff text is compared as written, not as man would
// format it.
std::string manual_page(const char* page) {
  const auto bytes = test_support::read_file(std::filesystem::path(PADCONF_SOURCE_DIR) / "man" / page);
  return std::string(bytes.begin(), bytes.end());
}

// In roff a '-' of a name is written "\-".
std::string in_roff(std::string name) {
  // The insertion moves the '-' to at + 1, so the search resumes at at + 2; from at + 1 it would
  // find the same '-' forever. In "touch-cell" the '-' at 5 moves to 6 and the search goes on from
  // 7.
  for (size_t at = name.find('-'); at != std::string::npos; at = name.find('-', at + 2)) name.insert(at, "\\");
  return name;
}

TEST(CommandLine, HelpAndManualNameEveryScriptCommand) {
  const std::vector<std::string> commands = script_commands();
  // With an empty or badly split list the loops below would check little or nothing and still
  // pass.
  ASSERT_GT(commands.size(), 10u) << host::script_command_names();
  for (const auto& [program, page] : {std::pair{PADCONF_PROGRAM, "padconf.1"}, std::pair{PORTCONF_PROGRAM, "portconf.1"}}) {
    SCOPED_TRACE(page);
    const auto help = run_program(program, {"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string manual = manual_page(page);
    for (const std::string& command : commands) {
      // The blank in front keeps a name from being found as the tail of a longer one, as "pixel"
      // would be in "expect-pixel".
      EXPECT_NE(help.out.find(" " + command), std::string::npos) << command << " missing in --help";
      EXPECT_NE(manual.find(" " + in_roff(command)), std::string::npos) << command << " missing in the manual page";
    }
  }
}

// `what` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. `name` is the prefix expected on stderr, and "@DIR" in `args` stands for the test's
// folder.
struct BadRun {
  const char* what;
  const char* program;
  const char* name;
  std::vector<std::string> args;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadRun's namespace;
// otherwise a failure prints the struct as raw bytes.
void PrintTo(const BadRun& r, std::ostream* out) { *out << r.what; }

class NamedMessages : public ::testing::TestWithParam<BadRun> {};

TEST_P(NamedMessages, EveryLineOnStandardErrorStartsWithTheProgramsName) {
  const BadRun& r = GetParam();
  TempFolder dir;
  // A settings file the driver warns about, and a script whose check fails.
  test_support::write_text(dir / "QMPS2.INI", "too short");
  test_support::write_text(dir / "fails.script", "expect \"nothing of the kind\"\n");
  std::vector<std::string> args;
  // Copied by value, because the parameter is const. "@DIR/fails.script" becomes the folder's path
  // followed by "/fails.script"; only the first mark in an argument is replaced.
  for (std::string arg : r.args) {
    for (const auto& [mark, path] : {std::pair{std::string("@DIR"), dir.path().string()}})
      if (const size_t at = arg.find(mark); at != std::string::npos) arg.replace(at, mark.size(), path);
    args.push_back(arg);
  }
  const auto run = run_program(r.program, args);
  // An empty stderr would give the loop below no line to check.
  ASSERT_FALSE(run.err.empty()) << "nothing on stderr";
  std::istringstream lines(run.err);
  // rfind from position 0 can match only at the line's start, so a blank line fails too.
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind(std::string(r.name) + ": ", 0), 0u) << "a line without the name: \"" << line << "\"\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NamedMessages,
    ::testing::Values(
        BadRun{"padconf_unknown_flag", PADCONF_PROGRAM, "padconf", {"--bogus"}},
        BadRun{"padconf_bad_value", PADCONF_PROGRAM, "padconf", {"--display", "paper"}},
        BadRun{"padconf_script_fails_and_driver_warns",
               PADCONF_PROGRAM,
               "padconf",
               {"--dir", "@DIR", "--script", "@DIR/fails.script", "--timeout", "200"}},
        BadRun{"portconf_unknown_flag", PORTCONF_PROGRAM, "portconf", {"--bogus"}},
        BadRun{"portconf_script_fails",
               PORTCONF_PROGRAM,
               "portconf",
               {"--dir", "@DIR", "--script", "@DIR/fails.script", "--timeout", "200"}},
        BadRun{"settings_unknown_command", PADCONF_SETTINGS_PROGRAM, "padconf-settings", {"frob"}},
        BadRun{"settings_missing_file", PADCONF_SETTINGS_PROGRAM, "padconf-settings", {"show", "@DIR/none.ini"}},
        BadRun{"settings_missing_argument", PADCONF_SETTINGS_PROGRAM, "padconf-settings", {"set"}},
        BadRun{"accuracy_unknown_flag", PADCONF_ACCURACY_PROGRAM, "padconf-accuracy", {"--bogus"}},
        BadRun{"accuracy_bad_rows", PADCONF_ACCURACY_PROGRAM, "padconf-accuracy", {"--rows", "99"}},
        BadRun{"accuracy_short_settings", PADCONF_ACCURACY_PROGRAM, "padconf-accuracy", {"--settings", "@DIR/QMPS2.INI"}}),
    [](const ::testing::TestParamInfo<BadRun>& run_info) { return std::string(run_info.param.what); });

}  // namespace
