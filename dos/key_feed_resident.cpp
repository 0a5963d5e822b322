#include "dos/key_feed_resident.h"

#include <array>

#include "dos/dos_machine.h"
#include "dos/key_feed_script.h"

namespace dos::key_feed {

namespace {

std::array<uint16_t, kMaxWords> g_steps;
size_t g_count = 0;
size_t g_next = 0;
uint16_t g_wait = 0;  // ticks left before the next step

// The type-ahead's head and tail pointers in the BIOS data area.
constexpr pc::FarPtr kHead{0x40, 0x1A}, kTail{0x40, 0x1C};
constexpr pc::FarPtr kTimerTickVector{0, 0x1C * 4};

uint16_t peek16(pc::Machine& m, pc::FarPtr at) { return static_cast<uint16_t>(m.peek8(at) | m.peek8(at + 1) << 8); }

bool type_ahead_empty(pc::Machine& m) { return peek16(m, kHead) == peek16(m, kTail); }

// INT 16h AH=05h: AL 0 when the key went in, 1 when the type-ahead is full.
bool put_key(pc::Machine& m, uint16_t key) {
  pc::Regs r;
  r.ax = 0x0500;
  r.cx = key;
  m.intr(0x16, r);
  return r.al() == 0;
}

// Runs the steps from g_next: waits, then keys; `at_once` puts keys in while
// there is room, else one only, and only into an empty type-ahead.
void feed(pc::Machine& m, bool at_once) {
  while (g_next < g_count) {
    if (g_wait > 0) return;
    if (g_steps[g_next] == kWaitMark) {
      g_wait = g_next + 1 < g_count ? g_steps[g_next + 1] : 0;
      g_next += 2;
      if (at_once) return;  // the rest is the timer's
      continue;
    }
    if (!at_once && !type_ahead_empty(m)) return;
    if (!put_key(m, g_steps[g_next])) return;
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
