// Console output through DOS to the teletype and the sink, the standard
// handles, program exit, and the small system queries.
#include <string>
#include <utility>
#include <vector>

#include "host/pc/dos/console_sink.h"
#include "host/pc/dos/dos_errors.h"
#include "host/pc/dos/program_exit.h"
#include "tests/host_pc/dos_fixture.h"

namespace dos_test {
namespace {

// Checks what INT 21h calls leave behind in two records: screen, which runs all teletype text
// together in one string, and RecordingSink, which keeps each delivery as its own pair of handle
// and bytes. The fixture attaches the sink before each test, and a test sets registers, makes the
// call, then compares the answer with both records. Both grow from call to call, so a test that
// runs several cases empties them in between.
struct RecordingSink : host::ConsoleSink {
  std::vector<std::pair<int, std::string>> out;
  // The bytes are copied into a string because a string_view does not own what it points to.
  void console_out(int handle, std::string_view bytes) override { out.emplace_back(handle, std::string(bytes)); }
};

class DosConsoleTest : public DosTest {
 protected:
  void SetUp() override { dos.set_sink(&sink); }
  RecordingSink sink;
};

using Output = std::vector<std::pair<int, std::string>>;

TEST_F(DosConsoleTest, StandardHandlesWriteToTheScreenAndTheSink) {
  // The last row gives its length, 17, because a string made from the literal alone would end at
  // the NUL, after 12 bytes.
  const struct {
    uint16_t handle;
    std::string bytes;
    int sink_handle;
  } cases[] = {
      {1, "PADCONF ready\r\n", 1},
      {2, "error: no driver\r\n", 2},
      {0, "console", 1},  // handle 0 is the console device too
      {1, std::string("bs\b bel\a nul\0 end", 17), 1},  // control bytes pass untouched to the teletype
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("handle " + std::to_string(c.handle));
    screen.clear();
    sink.out.clear();
    const pc::Regs r = write(c.handle, c.bytes);
    EXPECT_FALSE(r.carry());
    EXPECT_EQ(r.ax, c.bytes.size());
    EXPECT_EQ(screen, c.bytes);
    EXPECT_EQ(sink.out, (Output{{c.sink_handle, c.bytes}}));
  }
}

TEST_F(DosConsoleTest, CharacterAndDollarStringOutputCountAsStandardOutput) {
  pc::Regs r;
  r.ax = 0x0200;
  r.dx = 'X';
  r = int21(r);
  EXPECT_EQ(r.al(), 'X');

  put_bytes(kBufferSeg, "Settings saved.\r\n$ not this");
  r = pc::Regs{};
  r.ax = 0x0900;
  r.ds = kBufferSeg;
  r = int21(r);
  EXPECT_EQ(r.al(), '$');

  EXPECT_EQ(screen, "XSettings saved.\r\n");
  // Two calls give two entries, and the dollar sign that ends the string is in neither record.
  EXPECT_EQ(sink.out, (Output{{1, "X"}, {1, "Settings saved.\r\n"}}));
}

TEST_F(DosConsoleTest, AuxPrinterAndEmptyWritesShowNothing) {
  // The full length comes back although nothing is shown, so the program sees a complete write.
  EXPECT_EQ(write(3, "aux").ax, 3);
  EXPECT_EQ(write(4, "printer").ax, 7);
  EXPECT_EQ(write(1, "").ax, 0);
  EXPECT_EQ(screen, "");
  EXPECT_TRUE(sink.out.empty());
}

TEST_F(DosConsoleTest, WithoutASinkTheScreenStillGetsTheOutput) {
  dos.set_sink(nullptr);
  EXPECT_EQ(write(1, "hi").ax, 2);
  EXPECT_EQ(screen, "hi");
}

TEST_F(DosConsoleTest, StandardInputReadsNothing) {
  // Filled beforehand so that a read that stored anything would show.
  put_bytes(kBufferSeg, "untouched");
  std::string got = "?";
  const pc::Regs r = read(0, 9, &got);
  EXPECT_FALSE(r.carry());
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(get_bytes(kBufferSeg, 9), "untouched");
  // Closing a standard device is harmless: output still works.
  EXPECT_EQ(error_of(close(1)), 0);
  EXPECT_EQ(write(1, "ok").ax, 2);
}

TEST_F(DosConsoleTest, ExitThrowsTheStatusAndClosesTheFiles) {
  for (uint8_t status : {uint8_t{0}, uint8_t{1}, uint8_t{254}, uint8_t{255}}) {
    SCOPED_TRACE("status " + std::to_string(status));
    // Every handle taken: after the exit they are all free again.
    for (int i = 0; i < 15; ++i) ASSERT_EQ(error_of(create("F" + std::to_string(i))), 0);
    pc::Regs r;
    r.ax = static_cast<uint16_t>(0x4C00 | status);
    try {
      dos.int21(r);
      ADD_FAILURE() << "AH=4Ch returned";
    } catch (const host::ProgramExit& exit) {
      EXPECT_EQ(exit.status, status);
    }
    // Handles 0 to 4 are the standard devices, so 5 is the lowest one a file can get.
    EXPECT_EQ(create("AFTER").ax, 5);
    // The next round needs all 15 handles; with 5 still taken, its last create would fail.
    close(5);
  }
}

TEST_F(DosConsoleTest, SystemQueries) {
  pc::Regs r;
  r.ax = 0x3000;
  r = int21(r);
  EXPECT_EQ(r.al(), 5);  // major
  EXPECT_EQ(r.ah(), 0);  // minor

  r = pc::Regs{};
  r.ax = 0x1900;
  EXPECT_EQ(int21(r).al(), 2);  // C:

  // The current directory is the root, written as an empty string.
  for (uint8_t drive : {uint8_t{0}, uint8_t{3}}) {
    put_bytes(kBufferSeg, "XXXX");
    r = pc::Regs{};
    r.ax = 0x4700;
    // This call counts drives from 1, with 0 for the current one, so 0 and 3 both mean C:, which
    // AH=19h above reports as 2.
    r.dx = drive;
    r.ds = kBufferSeg;
    EXPECT_EQ(error_of(int21(r)), 0) << int(drive);
    EXPECT_EQ(get_bytes(kBufferSeg, 1), std::string(1, '\0'));
  }
  // Only DX is set again; the rest of r carries over from the loop's last round.
  r.dx = 4;  // D:
  EXPECT_EQ(error_of(int21(r)), static_cast<uint16_t>(host::DosError::kInvalidDrive));

  r = pc::Regs{};
  r.ax = 0x7700;  // nothing here
  EXPECT_EQ(error_of(int21(r)), static_cast<uint16_t>(host::DosError::kInvalidFunction));
}

}  // namespace
}  // namespace dos_test
