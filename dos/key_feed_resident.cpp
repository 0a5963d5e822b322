#include "dos/key_feed_resident.h"

#include <array>

#include "dos/dos_machine.h"
#include "dos/key_feed_script.h"
#include "dos/screen_pixel.h"
#include "dos/scripted_touch.h"
#include "pc/bios_data.h"
#include "pc/interrupts.h"

namespace dos::key_feed {

namespace {

std::array<uint16_t, kMaxWords> g_steps;
size_t g_count = 0;
size_t g_next = 0;
uint16_t g_wait = 0;  // ticks left before the next step
uint16_t g_pixel_ticks = 0;  // an expect-pixel step's ticks left; 0 before it starts
std::array<uint8_t, kModeInfoBytes> g_mode_info;  // for the video BIOS's answers
pc::FarPtr g_touch;   // the test driver's scripted touch
uint32_t g_driver_vector = 0;  // INT 33h when it was found: the driver is still there while it holds

// The type-ahead's head and tail pointers in the BIOS data area, and what
// it says of the text screen: mode, columns, start of the shown page, rows
// less one.
constexpr pc::FarPtr kHead = pc::bda::kKeyHead, kTail = pc::bda::kKeyTail;
using pc::bda::kColumns, pc::bda::kLastRow, pc::bda::kPageStart, pc::bda::kVideoMode;
constexpr uint16_t kWidestRow = 132;
constexpr pc::FarPtr kTimerTickVector{0, 0x1C * 4}, kMouseVector{0, 0x33 * 4};

using pc::peek16;

// Where INT 33h points now, segment high.
uint32_t mouse_vector(pc::Machine& m) {
  return static_cast<uint32_t>(peek16(m, kMouseVector + 2)) << 16 | peek16(m, kMouseVector);
}

bool type_ahead_empty(pc::Machine& m) { return peek16(m, kHead) == peek16(m, kTail); }

uint16_t text_rows(pc::Machine& m) {
  const uint8_t last_row = m.peek8(kLastRow);
  return last_row == 0 ? 25 : static_cast<uint16_t>(last_row + 1);  // 0: a BIOS that keeps no count
}

// Whether the text of the expect step at `step` stands on one row of the
// shown text page. A graphics mode shows no text.
bool screen_shows(pc::Machine& m, std::span<const uint16_t> step) {
  const uint16_t length = step[1];
  const uint8_t mode = m.peek8(kVideoMode);
  if (mode > 3 && mode != 7) return false;
  const uint16_t segment = mode == 7 ? 0xB000 : 0xB800;
  const uint16_t columns = peek16(m, kColumns);
  const uint16_t rows = text_rows(m);
  if (length == 0 || columns > kWidestRow || length > columns) return false;
  std::array<uint8_t, 2 * kWidestRow> cells{};
  const std::span<uint8_t> row_cells(cells.data(), 2u * columns);
  for (uint16_t row = 0; row < rows; ++row) {
    m.read(pc::FarPtr{segment, static_cast<uint16_t>(peek16(m, kPageStart) + 2u * row * columns)}, row_cells);
    for (uint16_t column = 0; column + length <= columns; ++column) {
      uint16_t i = 0;
      while (i < length && cells[2u * (column + i)] == static_cast<uint8_t>(expect_char(step, i))) ++i;
      if (i == length) return true;
    }
  }
  return false;
}

// Whether the pixel of the expect-pixel step at `step` shows its colour.
bool pixel_shows(pc::Machine& m, std::span<const uint16_t> step) {
  const std::optional<PixelColour> shown = screen_pixel(m, step[1], step[2], far_address_of(g_mode_info.data()));
  const PixelColour wanted{static_cast<uint8_t>(step[4]), static_cast<uint8_t>(step[3] >> 8),
                           static_cast<uint8_t>(step[3])};
  return shown && *shown == wanted;
}

// Puts a touch or a lift step into the test driver's scripted touch: the
// raw words first, so that the driver never sees a new touch at old words.
void touch_step(pc::Machine& m, std::span<const uint16_t> step) {
  if (mouse_vector(m) != g_driver_vector)
    return;  // unloaded since (or hooked over): its memory may be another's now
  if (step[0] == kLiftMark) {
    m.poke8(g_touch + kTouchedOffset, 0);
    return;
  }
  uint16_t x = step[1], y = step[2];
  if (step[0] == kTouchCellMark) {
    y = raw_for_cell(step[1], text_rows(m));
    x = raw_for_cell(step[2], peek16(m, kColumns));
  }
  const uint8_t words[4] = {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(y),
                            static_cast<uint8_t>(y >> 8)};
  m.write(g_touch, words);
  if (m.peek8(g_touch + kTouchedOffset) == 0) {  // a new touch; else the finger moves
    // Counted on from the driver's byte: an earlier KEYFEED may have touched.
    m.poke8(g_touch + kDownsOffset, static_cast<uint8_t>(m.peek8(g_touch + kDownsOffset) + 1));
    m.poke8(g_touch + kTouchedOffset, 1);
  }
}

// INT 16h AH=05h: AL 0 when the key went in, 1 when the type-ahead is full.
bool put_key(pc::Machine& m, uint16_t key) {
  pc::Regs r;
  r.ax = 0x0500;
  r.cx = key;
  m.intr(pc::kKeyboard, r);
  return r.al() == 0;
}

// Runs the steps from g_next: waits, screens awaited, then keys; `at_once`
// puts keys in while there is room, else one only, and only into an empty
// type-ahead. Waits and screens are the timer's.
void feed(pc::Machine& m, bool at_once) {
  while (g_next < g_count) {
    if (g_wait > 0) return;
    if (g_steps[g_next] == kExpectMark) {
      if (at_once) return;
      const std::span<const uint16_t> step(g_steps.data() + g_next, g_count - g_next);
      if (!screen_shows(m, step)) return;
      g_next += expect_words(step[1]);
      g_wait = 1;  // the screen may still be being drawn: the next key a tick later
      return;
    }
    if (g_steps[g_next] == kExpectPixelMark) {
      if (at_once) return;
      if (g_pixel_ticks == 0) g_pixel_ticks = kPixelWaitTicks;
      if (!pixel_shows(m, std::span<const uint16_t>(g_steps.data() + g_next, g_count - g_next)) && --g_pixel_ticks > 0)
        return;
      g_pixel_ticks = 0;
      g_next += kExpectPixelWords;
      continue;  // the screen is read pixel by pixel: nothing left to wait for
    }
    if (g_steps[g_next] == kWaitMark) {
      g_wait = g_next + 1 < g_count ? g_steps[g_next + 1] : 0;
      g_next += 2;
      if (at_once) return;  // the rest is the timer's
      continue;
    }
    const uint16_t word = g_steps[g_next];
    if (word == kTouchMark || word == kTouchCellMark || word == kLiftMark) {
      if (at_once || !type_ahead_empty(m)) return;  // the keys before it are read first
      touch_step(m, std::span<const uint16_t>(g_steps.data() + g_next, g_count - g_next));
      g_next += word == kLiftMark ? 1 : kTouchWords;
      return;
    }
    if (!at_once && !type_ahead_empty(m)) return;
    if (!put_key(m, word)) return;
    ++g_next;
    if (!at_once) return;
  }
}

// Puts the previous handler back on INT 1Ch, if the vector is still ours.
// Called in the tick, with interrupts off.
void unhook(pc::Machine& m) {
  const auto ours = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&key_feed_int1c));
  if (peek16(m, kTimerTickVector) != ours || peek16(m, kTimerTickVector + 2) != dos::code_segment()) return;
  const pc::FarPtr previous{dos::code_segment(), static_cast<uint16_t>(reinterpret_cast<uintptr_t>(key_feed_previous))};
  for (uint16_t i = 0; i < 4; ++i) m.poke8(kTimerTickVector + i, m.peek8(previous + i));
}

}  // namespace

std::span<uint16_t> step_storage() { return g_steps; }

void set_step_count(size_t words) {
  g_count = words;
  g_next = 0;
  g_wait = 0;
  g_pixel_ticks = 0;
}

void set_touch_target(pc::FarPtr scripted_touch) {
  DosMachine m;
  g_touch = scripted_touch;
  g_driver_vector = mouse_vector(m);
}

bool feed_leading_keys() {
  DosMachine m;
  feed(m, true);
  return g_next < g_count;
}

}  // namespace dos::key_feed

extern "C" void key_feed_tick() {
  using namespace dos::key_feed;
  dos::DosMachine m;
  if (g_wait > 0) --g_wait;
  feed(m, false);
  if (g_next >= g_count && g_wait == 0) unhook(m);
}
