// The speaker as the tone routines drive it: timer channel 2 and port 61h,
// heard as tone events in virtual time.
#include <utility>
#include <vector>

#include "host/pc/machine/clock.h"
#include "host/pc/machine/speaker.h"
#include "pc_fixture.h"

namespace host::testing {
namespace {

// Plays tones by writing the timer and speaker ports, then checks the events the speaker recorded.
// A tone sounds while bits 0 and 1 of port 61h are both set, at the pitch given by the divisor of
// timer channel 2. Its event is added when it ends, by another divisor or by a cleared bit. Time
// is the PC's virtual clock, which spin() moves on, so durations can be checked closely.
class SpeakerTest : public PcTest {
 protected:
  // One step of a tone pattern: divisor in, speaker on, wait.
  void tone(uint16_t divisor, uint32_t iterations) {
    // B6h selects channel 2, with the divisor following as low byte, then high byte.
    pc_.out8(0x43, 0xB6);
    pc_.out8(0x42, static_cast<uint8_t>(divisor));
    pc_.out8(0x42, static_cast<uint8_t>(divisor >> 8));
    pc_.out8(0x61, pc_.in8(0x61) | 0x03);
    pc_.spin(iterations);
  }
  const std::vector<ToneEvent>& events() { return pc_.speaker().events(); }
};

TEST_F(SpeakerTest, APatternBecomesOneEventPerDivisor) {
  const uint8_t kept = pc_.in8(0x61);
  const uint64_t begin = pc_.clock().now_ns();
  tone(1000, 3 * 55000);
  tone(600, 3 * 55000);
  tone(200, 1 * 55000);
  // Putting the old port value back ends the third tone; until then it would not be among the
  // events.
  pc_.out8(0x61, kept);

  ASSERT_EQ(events().size(), 3u);
  EXPECT_EQ(events()[0].divisor, 1000);
  // The timer runs at 1193182 Hz, divided here by 1000.
  EXPECT_NEAR(events()[0].hz, 1193.182, 0.001);
  EXPECT_NEAR(events()[1].hz, 1988.64, 0.01);
  EXPECT_NEAR(events()[2].hz, 5965.91, 0.01);
  // 200 ns a loop iteration; the port writes between tones add microseconds.
  EXPECT_NEAR(static_cast<double>(events()[0].duration_ns), 33e6, 10e3);
  EXPECT_NEAR(static_cast<double>(events()[2].duration_ns), 11e6, 10e3);
  // The second tone begins at the very nanosecond the first one ends.
  EXPECT_EQ(events()[1].start_ns, events()[0].start_ns + events()[0].duration_ns);
  EXPECT_GE(events()[0].start_ns, begin);
  EXPECT_FALSE(pc_.speaker().sounding());
  EXPECT_EQ(pc_.in8(0x61), kept);
}

TEST_F(SpeakerTest, ASoundingToneIsNotAnEventYet) {
  tone(1000, 1000);
  EXPECT_TRUE(pc_.speaker().sounding());
  EXPECT_TRUE(events().empty());
  pc_.out8(0x61, 0x00);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(SpeakerTest, BothBitsOfPort61AreNeeded) {
  pc_.out8(0x43, 0xB6);
  pc_.out8(0x42, 0x00);
  pc_.out8(0x42, 0x10);
  // One bit alone, either of them, must stay silent, and so must neither.
  for (uint8_t bits : std::initializer_list<uint8_t>{0x01, 0x02, 0x00}) {
    pc_.out8(0x61, bits);
    pc_.spin(1000);
  }
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(pc_.speaker().sounding());
}

TEST_F(SpeakerTest, Port61ReadsBackWhatWasWritten) {
  for (uint8_t v : std::initializer_list<uint8_t>{0x00, 0x03, 0x30, 0xFC}) {
    pc_.out8(0x61, v);
    EXPECT_EQ(pc_.in8(0x61), v);
  }
}

TEST_F(SpeakerTest, TheSameDivisorAgainContinuesTheTone) {
  tone(1500, 1000);
  tone(1500, 1000);
  pc_.out8(0x61, 0);
  ASSERT_EQ(events().size(), 1u);
  // Each call spins 1000 iterations of 200 ns, so more than 400,000 ns shows that one event spans
  // both.
  EXPECT_GT(events()[0].duration_ns, 400'000u);
}

TEST_F(SpeakerTest, OtherTimerChannelsDoNotChangeTheTone) {
  tone(1000, 1000);
  pc_.out8(0x43, 0x36);  // channel 0
  pc_.out8(0x40, 0x00);
  pc_.out8(0x40, 0x00);
  pc_.spin(1000);
  pc_.out8(0x61, 0);
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].divisor, 1000);
}

TEST_F(SpeakerTest, ListenerHearsStartAndEnd) {
  std::vector<std::pair<uint16_t, bool>> heard;
  pc_.speaker().set_listener([&](const ToneEvent& e, bool started) { heard.emplace_back(e.divisor, started); });
  tone(301, 100);
  tone(677, 100);
  pc_.out8(0x61, 0);
  const std::vector<std::pair<uint16_t, bool>> want{{301, true}, {301, false}, {677, true}, {677, false}};
  // The end of 301 must be heard before the start of 677.
  EXPECT_EQ(heard, want);
}

TEST_F(SpeakerTest, UnknownPortsReadAsFFAndIgnoreWrites) {
  pc_.out8(0x2F8, 0x55);
  EXPECT_EQ(pc_.in8(0x2F8), 0xFF);
  EXPECT_EQ(pc_.in8(0x378), 0xFF);
}

}  // namespace
}  // namespace host::testing
