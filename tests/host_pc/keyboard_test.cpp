// INT 16h over the BIOS type-ahead buffer, and the key names of scripts.
#include <optional>
#include <string_view>

#include "host/pc/bios/key_codes.h"
#include "host/pc/machine/host_hooks.h"
#include "host/pc/machine/keyboard.h"
#include "pc/key_names.h"
#include "pc_fixture.h"

namespace host::testing {
namespace {

// Sends INT 16h calls and checks both the returned registers and the ring of key words at 40:1E,
// whose head and tail offsets are at 40:1A and 40:1C. Keys come in from the host side by two ways:
// push() keeps what does not fit and hands it on as reads make room, while type() answers false
// and drops it. A key word has the scan code in its high byte and the character in its low byte.
// The last tests check the tables that turn names and characters into such words, with no PC
// involved.
class KeyboardTest : public PcTest {
 protected:
  // Keys the BIOS buffer holds right now, from head and tail.
  int buffered() { return ((bda16(0x1C) - bda16(0x1A) + 32) % 32) / 2; }
};

TEST_F(KeyboardTest, CheckLeavesTheKeyAndReadTakesIt) {
  // AH=01h on an empty buffer sets the zero flag and leaves AX as the caller had it, so 0100h
  // comes back.
  pc::Regs r = int16(0x0100);
  EXPECT_TRUE(r.zero());
  EXPECT_EQ(r.ax, 0x0100);

  pc_.keyboard().push(0x1C0D);
  r = int16(0x0100);
  EXPECT_FALSE(r.zero());
  EXPECT_EQ(r.ax, 0x1C0D);
  // AH=11h looks without taking, like AH=01h; the AH=00h call after it removes the key.
  EXPECT_EQ(int16(0x1100).ax, 0x1C0D);  // still there
  EXPECT_EQ(int16(0x0000).ax, 0x1C0D);
  EXPECT_TRUE(int16(0x0100).zero());
  EXPECT_FALSE(pc_.keyboard().pending());
}

TEST_F(KeyboardTest, TheKeyLivesInTheBiosDataArea) {
  pc_.keyboard().push(0x011B);
  // The head stays at 1Eh, the start of the ring, and the tail has moved one word on to 20h.
  EXPECT_EQ(bda16(0x1A), 0x1E);
  EXPECT_EQ(bda16(0x1C), 0x20);
  EXPECT_EQ(bda16(0x1E), 0x011B);
}

TEST_F(KeyboardTest, TypeAheadLongerThanTheBufferArrivesInOrder) {
  for (uint16_t i = 0; i < 40; ++i) pc_.keyboard().push(static_cast<uint16_t>(0x1E00 + i));
  EXPECT_EQ(buffered(), 15);  // one slot of the sixteen always stays free
  for (uint16_t i = 0; i < 40; ++i) {
    // Even turns read with AH=00h and odd ones with AH=10h, so both must draw on the same queue.
    ASSERT_EQ(int16(i % 2 ? 0x1000 : 0x0000).ax, 0x1E00 + i);
    EXPECT_LE(buffered(), 15);
  }
  EXPECT_TRUE(int16(0x0100).zero());
}

// Keys a person types go no further than the BIOS buffer: what does not
// fit is dropped, and the keys kept come in order; a key waiting in the
// host queue is not overtaken.
TEST_F(KeyboardTest, TypedKeysBeyondTheBufferAreDropped) {
  int kept = 0;
  for (uint16_t i = 0; i < 40; ++i) kept += pc_.keyboard().type(static_cast<uint16_t>(0x1E00 + i));
  EXPECT_EQ(kept, 15);
  EXPECT_EQ(int16(0x0000).ax, 0x1E00);
  EXPECT_TRUE(pc_.keyboard().type(0x2C7A));  // the room one key taken left
  EXPECT_FALSE(pc_.keyboard().type(0x2C7A));
  // Fourteen of the first keys are left, 1E01h to 1E0Eh; the late 2C7Ah must come after them.
  for (uint16_t i = 1; i < 15; ++i) ASSERT_EQ(int16(0x0000).ax, 0x1E00 + i);
  EXPECT_EQ(int16(0x0000).ax, 0x2C7A);
  EXPECT_TRUE(int16(0x0100).zero());

  for (uint16_t i = 0; i < 16; ++i) pc_.keyboard().push(static_cast<uint16_t>(0x3000 + i));
  EXPECT_EQ(int16(0x0000).ax, 0x3000);
  EXPECT_FALSE(pc_.keyboard().type(0x2C7A)) << "the sixteenth pushed key is still waiting";
}

TEST_F(KeyboardTest, StoreKeystrokeUntilTheBufferIsFull) {
  // AH=05h stores the key word in CX and returns AL=0, or AL=1 when the ring has no room.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(int16(0x0500, static_cast<uint16_t>(0x3000 + i)).al(), 0) << i;
  EXPECT_EQ(int16(0x0500, 0x3100).al(), 1);
  EXPECT_EQ(int16(0x0000).ax, 0x3000);
  EXPECT_EQ(int16(0x0500, 0x3100).al(), 0);  // room again
}

TEST_F(KeyboardTest, DiscardingTheBufferThenStoringAndReadingOneKey) {
  // How a program empties its type-ahead: head = tail, one key of code 0 in, read it.
  pc_.keyboard().push(0x1E61);
  pc_.keyboard().push(0x3062);
  // Linear 41Ah is the head word at 40:1A. Setting it equal to the tail makes the ring empty
  // without touching the stored keys.
  pc_.memory().write16(0x41A, bda16(0x1C));
  // A key word of 0 must count as a key: whether one waits is told by head and tail, not by the
  // word's value.
  EXPECT_EQ(int16(0x0500, 0x0000).al(), 0);
  EXPECT_EQ(int16(0x0000).ax, 0x0000);
  EXPECT_TRUE(int16(0x0100).zero());
}

TEST_F(KeyboardTest, ShiftFlagsComeFromTheBiosDataArea) {
  pc_.memory().write8(0x417, 0x23);
  pc_.memory().write8(0x418, 0x01);
  EXPECT_EQ(int16(0x0200).al(), 0x23);
  const pc::Regs r = int16(0x1200);
  EXPECT_EQ(r.al(), 0x23);
  EXPECT_EQ(r.ah(), 0x01);
}

struct TypistHooks : HostHooks {
  int idles = 0;
  void on_idle(EmulatedPc& pc) override {
    // The test for exactly 3 delivers one key, however often the hook is called.
    if (++idles == 3) pc.keyboard().push(0x3920);
  }
  void on_tick(EmulatedPc&) override {}
};

TEST_F(KeyboardTest, ReadWaitsForTheHostToDeliverAKey) {
  TypistHooks hooks;
  pc_.set_hooks(&hooks);
  // The buffer starts empty, so this call returns only because on_idle() pushes a key while it
  // waits.
  EXPECT_EQ(int16(0x0000).ax, 0x3920);
  EXPECT_EQ(hooks.idles, 3);
}

struct NameCase {
  std::string_view name;
  std::optional<BiosKey> key;
};

TEST(KeyCodes, NamesGiveTheBiosKeystrokes) {
  // Names match in either case, but a single character keeps its own: "a" is 1E61h and "A" is
  // 1E41h. A name that is unknown, incomplete or has a trailing space gives no key.
  const NameCase cases[] = {
      {"Enter", 0x1C0D},  {"Esc", 0x011B},   {"Tab", 0x0F09},   {"Shift-Tab", 0x0F00}, {"Backspace", 0x0E08},
      {"Space", 0x3920},  {"Up", 0x4800},    {"Down", 0x5000},  {"Left", 0x4B00},      {"Right", 0x4D00},
      {"Home", 0x4700},   {"End", 0x4F00},   {"PgUp", 0x4900},  {"PgDn", 0x5100},      {"Ins", 0x5200},
      {"Del", 0x5300},    {"F1", 0x3B00},    {"F9", 0x4300},    {"F10", 0x4400},       {"F11", 0x8500},
      {"F12", 0x8600},    {"Ctrl-A", 0x1E01}, {"Ctrl-E", 0x1205}, {"Ctrl-Z", 0x2C1A},   {"Alt-X", 0x2D00},
      {"a", 0x1E61},      {"A", 0x1E41},     {"3", 0x0433},     {"#", 0x0423},         {" ", 0x3920},
      {"enter", 0x1C0D},  {"ESC", 0x011B},   {"ctrl-e", 0x1205}, {"f1", 0x3B00},
      {"F13", std::nullopt}, {"F0", std::nullopt}, {"Ctrl-1", std::nullopt}, {"", std::nullopt},
      {"Bogus", std::nullopt}, {"\x01", std::nullopt}, {"F01", std::nullopt}, {"Alt-", std::nullopt},
      {"Enter ", std::nullopt}, {"ab", std::nullopt}, {"return", 0x1C0D}, {"escape", 0x011B},
      {"PageUp", 0x4900}, {"pagedown", 0x5100}, {"Insert", 0x5200}, {"Delete", 0x5300},
  };
  for (const NameCase& c : cases) EXPECT_EQ(pc::key_from_name(c.name), c.key) << '"' << c.name << '"';
}

TEST(KeyCodes, EveryPrintableCharacterCanBeTyped) {
  for (int c = 0x20; c < 0x7F; ++c) {
    const auto key = pc::key_for_char(static_cast<char>(c));
    ASSERT_TRUE(key.has_value()) << static_cast<char>(c);
    // The low byte must be the character itself, and the scan code above it must not be 0.
    EXPECT_EQ(*key & 0xFF, c);
    EXPECT_NE(*key >> 8, 0);
  }
  EXPECT_FALSE(pc::key_for_char('\n').has_value());
  EXPECT_FALSE(pc::key_for_char('\x7F').has_value());
}

}  // namespace
}  // namespace host::testing
