// Fixed tone patterns on the PC speaker, played through timer channel 2 and
// the speaker bits of port 61h. Tone lengths are loop counts, not times, as
// the patterns always were: they scale with the processor.
#pragma once

#include <cstdint>
#include <span>

#include "pc/machine.h"

// One tone pattern: divisors of the 1.193182 MHz timer clock in playing
// order, each held for `outer` runs of a loop of `inner` iterations.
struct TonePattern {
  std::span<const uint16_t> divisors;
  uint16_t outer;
  uint16_t inner;
};

// Plays a pattern with no silence between its tones, then puts port 61h
// back as it was found.
void play_tones(pc::Machine& m, const TonePattern& pattern);

namespace device {

void BEEP_ERROR(pc::Machine& m);  // the program cannot go on as asked
void BEEP_KEY(pc::Machine& m);    // a key or touch that means nothing here
void BEEP_POINT(pc::Machine& m);  // a calibration target was taken
void BEEP_BREAK(pc::Machine& m);  // Esc broke off a calibration target

}  // namespace device
