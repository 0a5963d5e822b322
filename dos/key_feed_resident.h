// KEYFEED's keys and the feeding of them into the BIOS type-ahead: the
// leading keys at once, the rest from the timer tick, one key whenever the
// type-ahead is empty, after each wait has run out and each awaited text
// or pixel has come on the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "pc/machine.h"

namespace dos::key_feed {

inline constexpr size_t kMaxWords = 1024;

// Where the script is compiled to (parse_script's steps), and how much of
// it there is.
std::span<uint16_t> step_storage();
void set_step_count(size_t words);

// Where touch and lift steps go: the test driver's scripted touch
// (scripted_touch.h), found on INT 33h as it is now. Touches are dropped
// once the INT 33h vector has changed (the driver unloaded, or another
// handler hooked over it), as its memory may no longer be the driver's.
void set_touch_target(pc::FarPtr scripted_touch);

// The keys before the first wait, expect, expect-pixel or touch, as many as the type-ahead holds; true
// when some are left for the timer.
bool feed_leading_keys();

}  // namespace dos::key_feed

extern "C" {
// Called by key_feed_int1c (key_feed_entry.S) at every timer tick. Once the
// last key is in, it puts the previous handler back on INT 1Ch.
void key_feed_tick();

// In key_feed_entry.S, in the code segment: only their addresses are used.
void key_feed_int1c();
extern char key_feed_previous[];
extern char key_feed_ds[];
}
