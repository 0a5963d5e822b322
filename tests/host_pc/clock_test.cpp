// Virtual time: what calls cost, the BIOS tick count, INT 1Ah, and the idle
// accounting that hands control to the host.
#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/host_hooks.h"
#include "host/pc/machine/keyboard.h"
#include "pc_fixture.h"

namespace host::testing {
namespace {

// Checks that virtual time moves only as calls charge it or the clock is advanced, and that the
// BIOS tick count keeps up. Crossing a tick boundary updates the count and calls on_tick; 64 idle
// polls in a row call on_idle. With no hooks set, the PC passes idle time by itself, and a read
// that no key answers ends in ProgramStopped.
constexpr uint64_t kTick = VirtualClock::kTickNs;

struct CountingHooks : HostHooks {
  int idles = 0, ticks = 0;
  void on_idle(EmulatedPc&) override { ++idles; }
  void on_tick(EmulatedPc&) override { ++ticks; }
};

class ClockTest : public PcTest {
 protected:
  uint32_t bda_ticks() { return bda16(0x6C) | static_cast<uint32_t>(bda16(0x6E)) << 16; }
  // AH=01h looks for a key without waiting, so with an empty buffer each call is one idle poll.
  void check_keys(int n) {
    for (int i = 0; i < n; ++i) int16(0x0100);
  }
};

TEST_F(ClockTest, TheTickCountFollowsVirtualTime) {
  CountingHooks hooks;
  pc_.set_hooks(&hooks);
  const uint64_t start = pc_.clock().now_ns();
  // Stops one nanosecond short of the boundary: with a tick of 100 and a start of 230 it charges
  // 69, reaching 299.
  pc_.charge(kTick - start % kTick - 1);
  EXPECT_EQ(hooks.ticks, 0);
  pc_.charge(1);
  EXPECT_EQ(hooks.ticks, 1);
  EXPECT_EQ(bda_ticks(), pc_.clock().ticks());
  pc_.charge(10 * kTick);  // several at once: the count catches up, the host is told once
  EXPECT_EQ(hooks.ticks, 2);
  EXPECT_EQ(bda_ticks(), pc_.clock().ticks());
}

TEST_F(ClockTest, ARunnerMovingTheClockItselfIsCaughtUpAtTheNextCall) {
  pc_.clock().advance(5 * kTick);
  int16(0x0100);
  EXPECT_EQ(bda_ticks(), pc_.clock().ticks());
}

TEST_F(ClockTest, CallsCostVirtualTime) {
  uint64_t before = pc_.clock().now_ns();
  for (int i = 0; i < 1000; ++i) int10(0x0F00);
  // About 1000 ns a call, with ten per cent allowed either way.
  EXPECT_NEAR(static_cast<double>(pc_.clock().now_ns() - before), 1e6, 1e5);

  before = pc_.clock().now_ns();
  pc_.spin(5'000'000);  // five million iterations of 200 ns
  EXPECT_EQ(pc_.clock().now_ns() - before, 1'000'000'000u);
}

TEST_F(ClockTest, Int1AReadsAndSetsTheCount) {
  pc_.charge(3 * kTick);
  pc::Regs r = call(0x1A, 0x0000);
  EXPECT_EQ((static_cast<uint32_t>(r.cx) << 16) | r.dx, bda_ticks());
  EXPECT_EQ(r.al(), 0);

  call(0x1A, 0x0100, 0, 0x0001, 0x0002);  // CX:DX = 10002h
  pc_.charge(kTick);
  r = call(0x1A, 0x0000);
  EXPECT_EQ((static_cast<uint32_t>(r.cx) << 16) | r.dx, 0x10003u);
}

TEST_F(ClockTest, MidnightWrapsTheCountAndSetsTheFlagOnce) {
  // One more tick makes 1800B0h, a full day, so the count returns to 0. Reading it reports the
  // midnight flag in AL and clears it.
  call(0x1A, 0x0100, 0, 0x0018, 0x00AF);  // 1800AFh: the last tick of the day
  pc_.charge(kTick);
  pc::Regs r = call(0x1A, 0x0000);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 0);
  EXPECT_EQ(r.al(), 1);
  EXPECT_EQ(call(0x1A, 0x0000).al(), 0);
}

TEST_F(ClockTest, ARunOfIdlePollsCallsTheHost) {
  CountingHooks hooks;
  pc_.set_hooks(&hooks);
  check_keys(63);
  EXPECT_EQ(hooks.idles, 0);
  check_keys(1);
  EXPECT_EQ(hooks.idles, 1);
  check_keys(64);
  EXPECT_EQ(hooks.idles, 2);
}

TEST_F(ClockTest, AnythingElseStartsTheRunOver) {
  CountingHooks hooks;
  pc_.set_hooks(&hooks);
  check_keys(63);
  // The video call breaks the run; otherwise the 126 polls would have reached 64. The last check
  // finds a key and so is not idle.
  int10(0x0F00);
  check_keys(63);
  pc_.keyboard().push(0x1C0D);
  check_keys(1);  // finds the key
  EXPECT_EQ(hooks.idles, 0);
}

TEST_F(ClockTest, ClockReadsCountAsIdle) {
  CountingHooks hooks;
  pc_.set_hooks(&hooks);
  for (int i = 0; i < 32; ++i) call(0x1A, 0x0000);
  // Reads of the count's address join the same run as INT 1Ah: 32 + 32 makes 64. Reads of
  // 0040:0049 below add nothing.
  for (int i = 0; i < 32; ++i) pc_.peek8({0x0040, 0x006C});
  EXPECT_EQ(hooks.idles, 1);
  for (int i = 0; i < 64; ++i) pc_.peek8({0x0040, 0x0049});
  EXPECT_EQ(hooks.idles, 1);
  uint8_t count[4];
  // 0000:046C is the same byte as 0040:006C, so the segment used makes no difference.
  for (int i = 0; i < 64; ++i) pc_.read({0x0000, 0x046C}, count);
  EXPECT_EQ(hooks.idles, 2);
}

TEST_F(ClockTest, WithoutAHostAWaitForTheNextTickEndsQuickly) {
  const uint32_t start = pc_.clock().ticks();
  // The limit of 1000 polls keeps the loop from hanging if the tick never comes.
  int polls = 0;
  while (pc_.peek8({0x0040, 0x006C}) == static_cast<uint8_t>(start) && polls < 1000) ++polls;
  EXPECT_LE(polls, 64);
  EXPECT_EQ(pc_.clock().ticks(), start + 1);
}

TEST_F(ClockTest, WithoutAHostAReadThatNoKeyAnswersIsStoppedAfterAMinute) {
  const uint64_t start = pc_.clock().now_ns();
  try {
    int16(0x0000);
    FAIL() << "the read returned";
  } catch (const ProgramStopped& stopped) {
    EXPECT_EQ(stopped.status, 124);
  }
  const uint64_t waited = pc_.clock().now_ns() - start;
  EXPECT_GE(waited, 60'000'000'000u);
  EXPECT_LT(waited, 61'000'000'000u);
}

TEST_F(ClockTest, AHostThatDoesNothingStillSeesTimePassDuringARead) {
  struct StopAfterTicks : HostHooks {
    int ticks = 0;
    void on_idle(EmulatedPc&) override {}
    void on_tick(EmulatedPc&) override {
      // The idle hook does nothing, so the waiting read itself must move time on; this throw is
      // what ends it.
      if (++ticks == 3) throw ProgramStopped{124};
    }
  } hooks;
  pc_.set_hooks(&hooks);
  EXPECT_THROW(int16(0x0000), ProgramStopped);
  EXPECT_EQ(hooks.ticks, 3);
}

}  // namespace
}  // namespace host::testing
