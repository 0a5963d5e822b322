// Runs of padconf one after another in one process, through the launcher as
// the product runs it: the program's code here is the product's, built
// without exceptions, so its routine guards do not unlink themselves when a
// DOS exit unwinds through them. Each run must leave the routine chain
// empty, and a later run's error must name its own routines only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/active_routine.h"
#include "host/app/launcher.h"
#include "panel/padconf.h"
#include "tests/support/program_run.h"
#include "tests/support/source_line.h"

namespace {

using test_support::TempFolder;

struct PadconfRun {
  const char* what;
  std::string script;
  const char* fault;  // the --fault value; none when empty
  int status;
  bool fatal;  // the run ends in the error handler's Quit
};

int launch_padconf(const TempFolder& dir, const TempFolder& scripts, const PadconfRun& run) {
  test_support::write_text(scripts / "session.script", run.script);
  std::vector<std::string> args{"padconf", "--dir", dir.path().string(), "--script",
                                (scripts / "session.script").string()};
  if (*run.fault) args.insert(args.end(), {"--fault", run.fault});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const host::ProgramInfo program{"padconf", "control panel of the resident touch driver", &panel::PADCONF};
  return host::launch(program, static_cast<int>(args.size()), argv.data());
}

TEST(RepeatedRun, EachRunLeavesTheRoutineChainEmptyAndTheNextErrorNamesItsOwnRoutines) {
  const std::string box = "expect \"Error! FILE/1  Open error: QMDOSINF.OEM\"\nkey q\n";
  const PadconfRun runs[] = {
      {"left at the main menu", "expect \"Save & Exit\"\nkey Esc\n", "", 0, false},
      {"ended by Quit deep in a routine", box, "oem-open", 254, true},
      {"ended by Quit again", box, "oem-open", 254, true},
      {"left at the main menu after an error", "expect \"Save & Exit\"\nkey Esc\n", "", 0, false},
  };
  const int open_line = test_support::source_line_with("panel/oem_name.cpp", "errors::raise(");
  const int call_line = test_support::source_line_with("panel/padconf.cpp", "LOAD_LOGO(c");
  ASSERT_GT(open_line, 0);
  ASSERT_GT(call_line, 0);
  const std::string chain = "\r\nCalled from LOAD_LOGO [" + std::to_string(open_line) + "]\r\nCalled from PADCONF [" +
                            std::to_string(call_line) + "]";

  TempFolder dir, scripts;
  test_support::write_text(dir / "QMDOSINF.OEM", "ACME\r\n");
  for (const PadconfRun& run : runs) {
    SCOPED_TRACE(run.what);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = launch_padconf(dir, scripts, run);
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, run.status) << err;
    EXPECT_EQ(errors::innermost_routine(), nullptr);
    if (run.fatal)
      EXPECT_TRUE(err.ends_with("(DOS Error 5) " + chain)) << err;
    else
      EXPECT_EQ(err.find("Called from"), std::string::npos) << err;
  }
}

}  // namespace
