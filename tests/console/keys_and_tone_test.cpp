// Waiting for keys, putting keys in the type-ahead, and tones of a length
// in clock ticks.
#include <gtest/gtest.h>

#include <vector>

#include "console/key_input.h"
#include "console/tone.h"
#include "host/pc/machine/speaker.h"
#include "tests/console/console_fixture.h"

namespace {

// Runs the console routines on the fixture's emulated PC and checks what they return, which keys
// are left to read, or which tones the speaker recorded.
class KeysAndToneTest : public console_test::ConsoleTest {};

TEST_F(KeysAndToneTest, KeysPutInTheTypeAheadTakeThePlaceOfThoseWaiting) {
  type("xyz");
  EXPECT_EQ(console::stuff_keys(pc, "03F8"), 4u);
  std::vector<int> read;
  // Reading until no key is left would also turn up an x, y or z that had survived.
  for (int k = console::key_now(pc); k != console::key::kNone; k = console::key_now(pc)) read.push_back(k);
  EXPECT_EQ(read, (std::vector<int>{'0', '3', 'F', '8'}));
}

TEST_F(KeysAndToneTest, TheTypeAheadTakesWhatFitsAndSaysHowMuch) {
  // The BIOS type-ahead ring has 16 slots and keeps one empty to tell full from empty.
  EXPECT_EQ(console::stuff_keys(pc, std::string(20, 'a')), 15u);
}

TEST_F(KeysAndToneTest, AWaitForAKeyTakesItWhenItComes) {
  // The idle hook pushes this key, so it comes only once key_wait has found nothing waiting.
  press_later({"Up"});
  EXPECT_EQ(console::key_wait(pc), console::key::kUp);
  press({"Ctrl-X"});
  EXPECT_EQ(console::key_wait(pc), console::key::kDown) << "Ctrl+X is Down";
}

TEST_F(KeysAndToneTest, TonesLastTheirWholeTicksAndAreHeardApart) {
  struct Case {
    unsigned hz, ticks;
    uint16_t divisor;
  };
  // The divisor is the timer's 1193182 Hz over the pitch, fraction dropped (2000 Hz gives 596),
  // held within 1 to 0xFFFF.
  const Case cases[] = {{1000, 1, 1193}, {500, 1, 2386}, {2000, 3, 596}, {1, 1, 0xFFFF}, {5000000, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    pc.speaker().clear_events();
    pc.out8(0x61, 0x0C);
    console::tone(pc, c.hz, c.ticks);
    console::tone(pc, c.hz, c.ticks);
    const auto& events = pc.speaker().events();
    ASSERT_EQ(events.size(), 2u);
    for (const host::ToneEvent& e : events) {
      EXPECT_EQ(e.divisor, c.divisor);
      // A tick is 65536 timer counts, about 54.925 ms.
      EXPECT_NEAR(static_cast<double>(e.duration_ns), c.ticks * 54925493.0, 54925493.0 * 0.05);
    }
    EXPECT_GE(events[1].start_ns, events[0].start_ns + events[0].duration_ns + 54925493ull * 95 / 100)
        << "a tick of silence between two tones";
    EXPECT_EQ(pc.in8(0x61), 0x0C) << "port 61h as it was found";
  }
  pc.speaker().clear_events();
  console::tone(pc, 1000, 0);
  EXPECT_TRUE(pc.speaker().events().empty());
}

}  // namespace
