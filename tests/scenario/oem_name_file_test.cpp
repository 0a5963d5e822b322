// The OEM name file that names no maker, in whole runs of both programs: a
// file that is missing, empty, cannot be opened (a folder of that name) or
// starts with a line end leaves the built-in name in the title and shows
// nothing else, no error box, no message; a test fault in DOS reaches
// PADCONF's error handler, while PORTCONF, which has none, goes on.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/scenario/portconf_run.h"
#include "tests/support/program_run.h"

namespace {

using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

struct Program {
  const char* name;
  const char* path;
  std::string title;   // after the OEM name
  std::string script;  // from the start to the end of the run
};

const Program kPrograms[] = {
    {"padconf", PADCONF_PROGRAM, " - DOS Glidex Control Panel Version 7.2.PS2\r\n", "expect \"Save & Exit\"\nkey Esc\n"},
    {"portconf", PORTCONF_PROGRAM, " - Serial Port Parameter Setup Version 7.2.PS2\r\n",
     portconf_scenario::kMainScreen + "key Enter\n"},
};

struct NameFile {
  const char* name;
  std::function<void(const fs::path&)> make;  // of QMDOSINF.OEM
  const char* oem;                            // in the title
};

TEST(OemNameFile, WithoutANameTheTitleKeepsTheBuiltInOneAndNothingIsSaid) {
  const auto text = [](const char* contents) {
    return [contents](const fs::path& file) { test_support::write_text(file, contents); };
  };
  const NameFile cases[] = {
      {"missing", [](const fs::path&) {}, "TouchScreen"},
      {"empty", text(""), "TouchScreen"},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "TouchScreen"},
      {"first byte 13", text("\rACME"), "TouchScreen"},
      {"first byte 10", text("\nACME"), "TouchScreen"},
      {"a name", text("ACME\r\n"), "ACME"},
  };
  for (const Program& p : kPrograms) {
    for (const NameFile& c : cases) {
      SCOPED_TRACE(std::string(p.name) + ", " + c.name);
      test_support::TempFolder root;
      const fs::path dir = root / "c";
      fs::create_directory(dir);
      if (std::string(p.name) == "portconf") test_support::write_file(dir / "QMCOMSET.INI", portconf_scenario::standard_file());
      c.make(dir / "QMDOSINF.OEM");
      const auto run = test_support::run_session(p.path, dir, p.script, root / "session.script");
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_THAT(run.out, HasSubstr("\r\n" + std::string(c.oem) + p.title));
      EXPECT_THAT(run.out + run.err, Not(HasSubstr("Error")));
    }
  }
}

// --fault oem-open fails the open in DOS as a test fault: PADCONF's handler
// shows its box (Default goes on with the built-in name), PORTCONF keeps
// its name without a word, as for any open that fails.
TEST(OemNameFile, ATestFaultReachesTheHandlerOfPadconfAlone) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    const bool padconf = std::string(p.name) == "padconf";
    test_support::TempFolder root;
    const fs::path dir = root / "c";
    fs::create_directory(dir);
    if (!padconf) test_support::write_file(dir / "QMCOMSET.INI", portconf_scenario::standard_file());
    test_support::write_text(dir / "QMDOSINF.OEM", "ACME\r\n");
    const std::string box = padconf ? "expect \"Error! FILE/1  Open error: QMDOSINF.OEM\"\nkey d\n" : "";
    const auto run =
        test_support::run_session(p.path, dir, box + p.script, root / "session.script", {"--fault", "oem-open"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("\r\nTouchScreen" + p.title));
  }
}

// The flag takes oem-open or oem-open=N (N from 1) and nothing else, a
// file there or not; a bad value is named before the data folder is made. --help lists it under the
// flags for tests.
TEST(OemNameFile, TheFaultFlagTakesOemOpenWithOrWithoutACount) {
  struct Case {
    const char* value;
    bool accepted;
  };
  const Case cases[] = {{"oem-open", true},     {"oem-open=1", true},  {"oem-open=999999", true},
                        {"oem-open=0", false},  {"oem-open=", false},  {"oem-open=x", false},
                        {"oem-open=-1", false}, {"disk-full", false},  {"oem-open=1000000", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    test_support::TempFolder parent;
    const auto run = test_support::run_program(
        PADCONF_PROGRAM, {"--dir", (parent / "c").string(), "--display", "none", "--driver", "none", "--fault", c.value}, 20);
    if (c.accepted) {
      // The program starts, and its box waits for an answer that never comes.
      EXPECT_NE(run.status, 2) << run.err;
      EXPECT_TRUE(fs::exists(parent / "c"));
    } else {
      EXPECT_EQ(run.status, 2) << run.err;
      EXPECT_THAT(run.err, HasSubstr("--fault: '" + std::string(c.value) + "' is not oem-open or oem-open=N"));
      EXPECT_FALSE(fs::exists(parent / "c"));
    }
  }
  const auto help = test_support::run_program(PADCONF_PROGRAM, {"--help"});
  const size_t tests_heading = help.out.find("For tests:");
  ASSERT_NE(tests_heading, std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--fault oem-open[=N]", tests_heading), std::string::npos) << help.out;
}

}  // namespace
