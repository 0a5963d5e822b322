// DosMachine::far_call in DOSBox: the VESA window function, called through
// the far address the VESA BIOS gives, moves the window as INT 10h 4F05h
// would (WINPROBE.EXE reads the position back).
#include <gtest/gtest.h>

#include "tests/dosbox/dosbox_fixture.h"

namespace dosbox_test {

namespace {

class FarCall : public DosboxTest {};

TEST_F(FarCall, MovesTheVesaWindow) {
  if (IsSkipped()) return;
  ASSERT_TRUE(put_program("WINPROBE.EXE"));
  const DosboxRun dos = run({"D:\\WINPROBE > D:\\WINDOW.TXT"});
  ASSERT_TRUE(dos.finished) << dos.log;
  EXPECT_EQ(read_d("WINDOW.TXT"), "window 0003\r\n");
}

}  // namespace

}  // namespace dosbox_test
