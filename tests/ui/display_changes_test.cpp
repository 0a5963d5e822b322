// The view's change count, by which the window keeps its last picture: each
// way a program or its driver changes what a display shows moves it (a
// missed one is a frozen screen), and a program that only waits, reads or
// lets time pass leaves it standing (else the window draws for nothing).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "host/pc/machine/emulated_pc.h"
#include "host/ui/emulated_pc_view.h"
#include "tests/support/program_run.h"
#include "tests/ui/bios_calls.h"

namespace {

using ui_test::int10;
using ui_test::set_mode;

// A pointer whose shown state is simply what the test stores in it. Changing it makes no call on
// the PC, so the count has to notice the new state by itself when it is read.
class ShownPointer final : public host::PointerInput {
 public:
  void press(double, double) override {}
  void release() override {}
  std::optional<Shown> shown_pointer() const override { return shown; }
  std::optional<Shown> shown;
};

// A new PC with its own drive folder and one pointer attached. drive_c stands before pc because
// members are built in order and pc is given its path. other_pointer stays unattached until a case
// attaches it.
struct Bench {
  test_support::TempFolder drive_c;
  host::EmulatedPc pc{host::PcConfig{drive_c.path(), true, true}};
  ShownPointer pointer, other_pointer;
  Bench() { pc.set_pointer_input(&pointer); }
  // Each reading makes a new view, so the count cannot rest on anything a view remembers from the
  // last one.
  uint64_t changes() { return host::EmulatedPcView(pc).changes(); }
};

// Bytes to a port; at an index port, index and data pairs (index at `port`,
// data at the next port).
void out(host::EmulatedPc& pc, uint16_t port, std::initializer_list<uint8_t> values) {
  // These are the index ports of the sequencer, the graphics controller and the CRTC. The values
  // {2, 0x04, 4, 0x07} at 3C4h go to 3C4h, 3C5h, 3C4h and 3C5h in turn. At other ports every value
  // goes to the port itself.
  const bool indexed = port == 0x3C4 || port == 0x3CE || port == 0x3D4;
  size_t i = 0;
  for (uint8_t v : values) pc.out8(indexed && i++ % 2 ? static_cast<uint16_t>(port + 1) : port, v);
}

// DOS function 02h writes the character in DL. The cast keeps a character above 7Fh from spreading
// its sign into DH.
void dos_char(host::EmulatedPc& pc, char ch) {
  pc::Regs r{};
  r.ax = 0x0200;
  r.dx = static_cast<uint8_t>(ch);
  pc.intr(0x21, r);
}

// A scene and one action on it; the count is read between the two, so what the scene itself
// changes does not matter.
struct Case {
  const char* what;
  std::function<void(Bench&)> before;  // the scene, before the count is read
  std::function<void(Bench&)> act;
};

// Does nothing: the cases rely on a new PC already standing in a text mode with its memory at
// B800h.
const auto kTextMode = [](Bench&) {};
const auto kMode12 = [](Bench& b) { set_mode(b.pc, 0x12); };
const auto kMode13 = [](Bench& b) { set_mode(b.pc, 0x13); };
// The pointer at 320,100 on a field of 640 x 200. Later cases change only x, or store the same x
// again.
const auto kPointerShown = [](Bench& b) {
  b.pointer.shown = host::PointerInput::Shown{320, 100, 640, 200};
};

TEST(DisplayChanges, EachKindOfChangeMovesTheCount) {
  // In text memory a cell is a character byte and an attribute byte, 160 bytes to a row of 80, so
  // offsets 160 and 161 are the two halves of the first cell in the second row.
  const Case cases[] = {
      {"a character in text video memory", kTextMode, [](Bench& b) { b.pc.poke8(pc::FarPtr{0xB800, 160}, 'A'); }},
      {"an attribute in text video memory", kTextMode, [](Bench& b) { b.pc.poke8(pc::FarPtr{0xB800, 161}, 0x1F); }},
      {"a block of pixels in mode 13h", kMode13,
       [](Bench& b) {
         // Goes through the block write, a different call from the single-byte poke8 above.
         const std::array<uint8_t, 4> pixels{1, 2, 3, 4};
         b.pc.write(pc::FarPtr{0xA000, 0}, pixels);
       }},
      {"a planar pixel through the latches", kMode12,
       [](Bench& b) {
         // The read loads the latches with a byte from each plane, which the write that follows
         // can combine with its own.
         b.pc.peek8(pc::FarPtr{0xA000, 0});
         b.pc.poke8(pc::FarPtr{0xA000, 0}, 0x80);
       }},
      {"a glyph in the character generator's plane, in a text mode",
       [](Bench& b) {
         // Plane 2 alone at A000h, no odd/even, as a program loading its
         // own characters sets it; the characters on the screen stay.
         out(b.pc, 0x3C4, {2, 0x04, 4, 0x07});
         out(b.pc, 0x3CE, {4, 0x02, 5, 0x00, 6, 0x04});
       },
       [](Bench& b) { b.pc.poke8(pc::FarPtr{0xA000, 'A' * 32 + 3}, 0xFF); }},
      {"the CRTC's cursor", kTextMode, [](Bench& b) { out(b.pc, 0x3D4, {0x0F, 0x05}); }},
      {"the display start", kTextMode, [](Bench& b) { out(b.pc, 0x3D4, {0x0C, 0x01}); }},
      {"a DAC colour",
       [](Bench& b) {
         set_mode(b.pc, 0x13);
         // Chooses DAC entry 1 for writing. The action sends just its first component, and the
         // count must move without waiting for the other two.
         out(b.pc, 0x3C8, {1});
       },
       [](Bench& b) { out(b.pc, 0x3C9, {63}); }},
      {"the DAC's mask", kMode13, [](Bench& b) { out(b.pc, 0x3C6, {0x0F}); }},
      {"an attribute palette register", kMode12,
       [](Bench& b) {
         b.pc.in8(0x3DA);  // the flip-flop to the index
         // Index and value both go to 3C0h, told apart by the flip-flop; without the read before,
         // the 0x01 could be taken as a value.
         out(b.pc, 0x3C0, {0x01, 0x3F});
       }},
      {"a standard mode set", kTextMode, [](Bench& b) { set_mode(b.pc, 0x12); }},
      {"a VESA mode set", kTextMode, [](Bench& b) { set_mode(b.pc, 0x101); }},
      {"the same mode again", kTextMode, [](Bench& b) { set_mode(b.pc, 0x03); }},
      {"a character through the video BIOS in a graphics mode", kMode12, [](Bench& b) { int10(b.pc, 0x0E41, 0x0007); }},
      {"the cursor through the video BIOS", kTextMode, [](Bench& b) { int10(b.pc, 0x0200, 0, 0, 0x0505); }},
      {"the graphics font chosen", kMode12, [](Bench& b) { int10(b.pc, 0x1123, 0, 0, 0, 0, 0); }},
      {"the active page", kTextMode, [](Bench& b) { int10(b.pc, 0x0501); }},
      {"a character written to the DOS console", kTextMode, [](Bench& b) { dos_char(b.pc, 'x'); }},
      {"a carriage return on the DOS console", kTextMode, [](Bench& b) { dos_char(b.pc, '\r'); }},
      {"the data area's mode byte", kTextMode, [](Bench& b) { b.pc.poke8(pc::FarPtr{0x0040, 0x49}, 0x12); }},
      {"the graphics font's vector", kMode12,
       [](Bench& b) {
         // Offset first, then segment, low bytes first: 7000:0000. Interrupt vector 43h, at 43h x
         // 4 = 10Ch, points to the font for graphics modes.
         const std::array<uint8_t, 4> vector{0, 0, 0x00, 0x70};
         b.pc.write(pc::FarPtr{0x0000, 0x43 * 4}, vector);
       }},
      {"a text noted on the screen", kMode12,
       [](Bench& b) { b.pc.note(pc::ScreenNote{pc::ScreenNote::Kind::kText, false, 8, 8, 8, 16, 15, "HELLO"}); }},
      {"a target noted on the screen", kMode12,
       [](Bench& b) { b.pc.note(pc::ScreenNote{pc::ScreenNote::Kind::kTarget, false, 40, 40, 8, 8, 15, {}}); }},
      {"the pointer shown", kTextMode, kPointerShown},
      {"the pointer moved", kPointerShown, [](Bench& b) { b.pointer.shown->x = 330; }},
      {"the pointer hidden", kPointerShown, [](Bench& b) { b.pointer.shown.reset(); }},
      {"another pointer attached", kTextMode,
       [](Bench& b) {
         // The first pointer is never shown in this case, so the change comes from the newly
         // attached one alone.
         b.other_pointer.shown = host::PointerInput::Shown{1, 1, 640, 200};
         b.pc.set_pointer_input(&b.other_pointer);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new PC for each case, so that no change carries over from the one before.
    Bench bench;
    c.before(bench);
    const uint64_t before = bench.changes();
    // If reading alone moved the count, the last check would pass even for an action that went
    // unnoticed.
    EXPECT_EQ(bench.changes(), before) << "reading the count moved it";
    c.act(bench);
    // Only a rise is asked for, since one action may move the count by more than one.
    EXPECT_GT(bench.changes(), before);
  }
}

TEST(DisplayChanges, WaitingReadingAndTimeLeaveTheCountStanding) {
  const Case cases[] = {
      {"nothing at all", kTextMode, [](Bench&) {}},
      {"a second of time", kTextMode, [](Bench& b) { b.pc.charge(1'000'000'000); }},
      {"ticks read from the data area", kTextMode,
       [](Bench& b) {
         // 0040:006C is the low byte of the BIOS tick count, which programs read in a loop to
         // wait.
         for (int i = 0; i < 200; ++i) b.pc.peek8(pc::FarPtr{0x0040, 0x6C});
       }},
      {"the clock read from the BIOS", kTextMode,
       [](Bench& b) {
         pc::Regs r{};
         // AH is 0 at the start, the BIOS call that reads the tick count.
         for (int i = 0; i < 200; ++i) b.pc.intr(0x1A, r);
       }},
      {"the keyboard polled", kTextMode,
       [](Bench& b) {
         pc::Regs r{};
         // AH=01h only asks whether a key is waiting; it neither waits for one nor takes it.
         r.ax = 0x0100;
         for (int i = 0; i < 200; ++i) b.pc.intr(0x16, r);
       }},
      {"the retrace waited for", kMode13,
       [](Bench& b) {
         // Reading the status port also resets the attribute flip-flop, a change inside the
         // adapter that alters nothing on the screen.
         for (int i = 0; i < 200; ++i) b.pc.in8(0x3DA);
       }},
      {"video memory read", kMode12,
       [](Bench& b) {
         std::array<uint8_t, 16> bytes{};
         // Loads the latches, which must not count as a change: a picture does not depend on them
         // until a write uses them.
         b.pc.peek8(pc::FarPtr{0xA000, 0});
         b.pc.read(pc::FarPtr{0xA000, 0}, bytes);
       }},
      {"the screen read as a frontend reads it", kMode12,
       [](Bench& b) {
         (void)b.pc.text_screen();
         (void)b.pc.frame();
         (void)b.pc.shown_notes();
         (void)b.pc.graphics_glyph('A');
       }},
      {"the pointer shown where it was", kPointerShown, [](Bench& b) { b.pointer.shown->x = 320; }},
      {"memory written outside the screen and the BIOS's tables", kTextMode,
       [](Bench& b) { b.pc.poke8(pc::FarPtr{0x7000, 0}, 1); }},
  };
  // No separate check of the reading is needed here: a count moved by reading would already fail
  // the comparison at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench bench;
    c.before(bench);
    const uint64_t before = bench.changes();
    c.act(bench);
    EXPECT_EQ(bench.changes(), before);
  }
}

}  // namespace
