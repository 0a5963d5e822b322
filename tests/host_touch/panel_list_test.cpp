// padconf --panel list over a folder of stand-ins (regular files holding
// evemu descriptions, as tests give instead of /dev/input), and a device
// that cannot be read for want of permission, listed and refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "host/touch/panel_list.h"
#include "host/touch/panel_sources.h"
#include "tests/support/evemu_text.h"
#include "tests/support/program_run.h"

namespace host::touch {
namespace {

using test_support::EvemuDevice;
using test_support::EvemuRecording;

// Checks which input devices are listed as touch panels, and how a device that cannot serve as one
// is refused. Small evemu descriptions written into a temporary folder stand for device nodes; the
// listing returns its count and writes its lines to a stream, while opening a panel gives either a
// source or a refusal text. The permission tests run their body through a helper that makes sure
// file modes really apply, and get the result back as a string.
void stand_in(const test_support::TempFolder& dir, const char* name, const EvemuDevice& device) {
  test_support::write_text(dir / name, EvemuRecording(device).text());
}

// Runs `body` where reading a file without permission fails: as root (the
// test machines), in a child that has dropped to nobody. Returns what it wrote.
std::string without_privileges(const std::function<std::string()>& body) {
  // Root reads files whatever their mode, so only a process that is not root can run the body
  // directly and still see the refusal.
  if (::geteuid() != 0) return body();
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "no pipe";
  // Dropping privileges in a child leaves the test process root for the tests that follow. What
  // the body changes in memory stays in the child; its string alone comes back, through the pipe.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
    const std::string out = body();
    const ssize_t written = ::write(pipe_fds[1], out.data(), out.size());
    // _exit ends the child without running the exit handlers or flushing the stdio buffers it
    // inherited from the test program, which would otherwise happen twice.
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 4);
  }
  ::close(pipe_fds[1]);
  std::string out;
  char buffer[4096];
  // The loop ends at end of file, which comes when no write end is open any more. That is why the
  // parent closes its own copy first; with it open, this read would wait forever.
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  ::close(pipe_fds[0]);
  // The child is waited for after the pipe is drained: the other way round, output larger than the
  // pipe holds would block the child's write while the parent waits for its exit.
  int status = 0;
  ::waitpid(child, &status, 0);
  return out;
}

TEST(PanelList, ShowsTheTouchDevicesWithTheirFacts) {
  const test_support::TempFolder dir;
  stand_in(dir, "event2", EvemuDevice{"Touch screen A", 0, 4095, 0, 4095, true, false});
  stand_in(dir, "event10", EvemuDevice{"Touch screen B", 200, 3900, 150, 3800, true, true});
  // Has both axes but no touch key, so it must not be listed.
  stand_in(dir, "event3", EvemuDevice{"Pen without touch key", 0, 1000, 0, 1000, false, false});
  test_support::write_text(dir / "event4", "# EVEMU 1.3\nN: Keyboard\nI: 0011 0001 0001 ab41\nP: 00 00 00 00 00 00 00 00\n"
                                           "B: 00 03 00 00 00 00 00 00 00\n");
  test_support::write_text(dir / "mice", "not a device node of ours");
  std::ostringstream out;
  EXPECT_EQ(list_touch_devices(dir.path(), out), 2);
  // The comparison is exact, order included: event2 stands before event10, which a plain sort of
  // the names would turn round.
  const std::string expected = (dir / "event2").string() + "  \"Touch screen A\"  X 0-4095, Y 0-4095  readable\n" +
                               (dir / "event10").string() +
                               "  \"Touch screen B\"  X 200-3900, Y 150-3800 (multitouch slot 0)  readable\n";
  EXPECT_EQ(out.str(), expected);
}

TEST(PanelList, SaysSoWhenThereIsNone) {
  const test_support::TempFolder dir;
  std::ostringstream out;
  // The count is 0, yet a line is still written, naming the folder searched and what a device
  // needs to be listed.
  EXPECT_EQ(list_touch_devices(dir.path(), out), 0);
  EXPECT_EQ(out.str(), "No touch device (absolute X and Y axes and a touch key) found in " + dir.path().string() + ".\n");
}

class Unreadable : public ::testing::Test {
 protected:
  Unreadable() {
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);  // nobody may look in
    stand_in(dir_, "event5", EvemuDevice{});
    // Write permission for the owner alone denies reading to the owner too, so the file is
    // unreadable both to the child that became nobody and to an ordinary user running the test
    // directly. It comes after the file has been written.
    std::filesystem::permissions(dir_ / "event5", std::filesystem::perms::owner_write);
  }
  test_support::TempFolder dir_;
};

TEST_F(Unreadable, IsListedWithALineOfItsOwn) {
  const std::string out = without_privileges([this] {
    std::ostringstream listed;
    list_touch_devices(dir_.path(), listed);
    return listed.str();
  });
  // Both lines are expected: a device that cannot be opened gets its own line but does not count
  // as a touch device found.
  EXPECT_NE(out.find((dir_ / "event5").string() + "  cannot be opened: Permission denied"), std::string::npos) << out;
  EXPECT_NE(out.find("No touch device"), std::string::npos) << out;
}

TEST_F(Unreadable, AsThePanelIsRefusedNamingTheInputGroup) {
  const std::string path = (dir_ / "event5").string();
  const std::string refusal = without_privileges([&path] {
    PanelOptions options;
    options.device = path;
    const OpenedPanel opened = open_panel_source(options);
    // The opened panel cannot leave the child, so it is reduced to text here; an unexpected
    // success becomes "opened", which fails both searches below.
    return opened.source ? std::string("opened") : opened.refusal;
  });
  EXPECT_NE(refusal.find("permission denied reading the input device " + path), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("group `input`"), std::string::npos) << refusal;
}

TEST(DevicePanelOpen, AFileThatIsNoDeviceIsRefused) {
  const test_support::TempFolder dir;
  stand_in(dir, "touches.evemu", EvemuDevice{});
  PanelOptions options;
  options.device = (dir / "touches.evemu").string();
  const OpenedPanel opened = open_panel_source(options);
  EXPECT_FALSE(opened.source);
  EXPECT_NE(opened.refusal.find("is not an input device"), std::string::npos) << opened.refusal;
  EXPECT_NE(opened.refusal.find("recording=FILE"), std::string::npos) << opened.refusal;
}

}  // namespace
}  // namespace host::touch
