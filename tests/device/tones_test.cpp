// The four tone patterns as the emulated speaker hears them.
#include "device/tones.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "host/pc/machine/speaker.h"
#include "tests/device/emulated_pc_fixture.h"
#include "tests/device/recording_machine.h"

namespace {

using core_test::EmulatedPcTest;
using core_test::RecordingMachine;

// Plays the tone patterns and checks them at two levels: the finished tones in the emulated
// speaker's event list, and the single port accesses and spins logged by a RecordingMachine placed
// in front of the PC. The table of expected divisors and loop counts drives the tests that go
// through every pattern. Speaker events pile up from one pattern to the next, so they are cleared
// before each one is played.
struct PatternCase {
  const char* name;
  void (*play)(pc::Machine&);
  std::vector<uint16_t> divisors;
  uint32_t iterations_per_tone;  // outer x inner
  uint32_t inner;
};

// A divisor divides the timer's input clock of about 1.193 MHz, so a larger one sounds lower:
// "key" climbs from 301 to 36488 and falls in pitch, "point" goes down from 1800 to 1000 and
// rises.
const PatternCase kPatterns[] = {
    {"error", &device::BEEP_ERROR, {1000, 600, 200, 1000, 600, 200, 1000, 600, 200}, 3 * 55000, 55000},
    {"key", &device::BEEP_KEY, {301, 677, 1521, 3416, 7239, 16251, 36488}, 65535, 65535},
    {"point", &device::BEEP_POINT, {1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100, 1000}, 2 * 16380, 16380},
    {"break", &device::BEEP_BREAK, {1850, 2150, 2450, 1850, 2150, 2450, 1850, 2150, 2450}, 2 * 65535, 65535},
};

class TonesTest : public EmulatedPcTest {};

TEST_F(TonesTest, EachPatternPlaysItsTonesInOrderWithLengthsInProportion) {
  // Gathered over all patterns, so that the check at the end compares the patterns with each other
  // and not only the tones within one.
  std::vector<double> ns_per_iteration;
  for (const PatternCase& p : kPatterns) {
    SCOPED_TRACE(p.name);
    pc.speaker().clear_events();
    p.play(pc);
    const auto& events = pc.speaker().events();
    std::vector<uint16_t> divisors;
    for (const host::ToneEvent& e : events) {
      divisors.push_back(e.divisor);
      ns_per_iteration.push_back(static_cast<double>(e.duration_ns) / p.iterations_per_tone);
    }
    EXPECT_EQ(divisors, p.divisors);
    EXPECT_FALSE(pc.speaker().sounding());
  }
  // One loop iteration costs the same in every tone of every pattern, so the
  // lengths stand in the ratios of their loop counts.
  ASSERT_FALSE(ns_per_iteration.empty());
  const auto [low, high] = std::minmax_element(ns_per_iteration.begin(), ns_per_iteration.end());
  EXPECT_GT(*low, 0.0);
  // A wrong outer count falls far outside the 5 percent: "error" run twice instead of three times
  // would give two thirds of the time per iteration.
  EXPECT_LT(*high / *low, 1.05);
}

TEST_F(TonesTest, KeyFallsAndPointRises) {
  // The frequencies are copied out before the next call clears the events, so both lists can be
  // held side by side.
  const auto frequencies = [this](void (*play)(pc::Machine&)) {
    pc.speaker().clear_events();
    play(pc);
    std::vector<double> hz;
    for (const host::ToneEvent& e : pc.speaker().events()) hz.push_back(e.hz);
    return hz;
  };
  const std::vector<double> key = frequencies(&device::BEEP_KEY);
  const std::vector<double> point = frequencies(&device::BEEP_POINT);
  // Sorted when read from the back means falling from the front.
  EXPECT_TRUE(std::is_sorted(key.rbegin(), key.rend()));
  EXPECT_TRUE(std::is_sorted(point.begin(), point.end()));
  ASSERT_EQ(key.size(), 7u);
  // 1193182 / 301 is about 3964 Hz, and for the last tone 1193182 / 36488 is about 32.7 Hz.
  EXPECT_NEAR(key.front(), 3964, 1);
  EXPECT_NEAR(key.back(), 33, 1);
}

TEST_F(TonesTest, SpeakerPortIsPutBackAsItWasFound) {
  // Bits 0 and 1 of port 61h are the timer gate and the speaker. 0x03 starts with both on already,
  // 0x0C with two other bits that a pattern must carry through.
  for (uint8_t before : {uint8_t{0x00}, uint8_t{0x0C}, uint8_t{0x03}}) {
    for (const PatternCase& p : kPatterns) {
      SCOPED_TRACE(testing::Message() << p.name << " with port 61h at " << int(before));
      pc.out8(0x61, before);
      // Made after the port is set, and that write goes to the PC directly, so the log holds only
      // the pattern's own accesses.
      RecordingMachine m(pc);
      p.play(m);
      const auto first_read = std::find_if(m.ports.begin(), m.ports.end(), [](const auto& a) { return a.port == 0x61 && !a.write; });
      ASSERT_NE(first_read, m.ports.end());
      const auto last_write = std::find_if(m.ports.rbegin(), m.ports.rend(), [](const auto& a) { return a.port == 0x61 && a.write; });
      ASSERT_NE(last_write, m.ports.rend());
      // Compared with what the pattern read, not with the value set above, because the upper bits
      // of this port may read back differently; the next check masks them off.
      EXPECT_EQ(last_write->value, first_read->value);
      EXPECT_EQ(pc.in8(0x61) & 0x0F, before & 0x0F);
    }
  }
}

TEST_F(TonesTest, TimerIsProgrammedForChannelTwoSquareWaveEachTone) {
  RecordingMachine m(pc);
  device::BEEP_KEY(m);
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  for (const auto& a : m.ports)
    if (a.write && (a.port == 0x43 || a.port == 0x42)) writes.emplace_back(a.port, a.value);
  // Three writes for each of the seven tones: one control word and two divisor bytes.
  ASSERT_EQ(writes.size(), 7u * 3);
  // The first tone: control word, then the divisor 301 low byte first.
  EXPECT_EQ(writes[0], std::make_pair(uint16_t{0x43}, uint8_t{0xB6}));
  // 301 is 0x012D, so 0x2D goes out first and 0x01 after it.
  EXPECT_EQ(writes[1], std::make_pair(uint16_t{0x42}, uint8_t{301 & 0xFF}));
  EXPECT_EQ(writes[2], std::make_pair(uint16_t{0x42}, uint8_t{301 >> 8}));
  // The wait is the inner loop run the outer count of times.
  EXPECT_EQ(m.spins, std::vector<uint32_t>(7, 65535));
}

}  // namespace
