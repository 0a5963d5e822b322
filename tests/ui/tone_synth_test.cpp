#include "host/ui/tone_synth.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

constexpr int kRate = 48000;

long sounding(const std::vector<int16_t>& s) {
  long n = 0;
  for (int16_t v : s) n += v != 0;
  return n;
}

// Lengths in samples as in virtual time, however late the end is reported
// or the samples are taken.
TEST(ToneSynth, ToneLastsItsLengthInSamples) {
  struct Case {
    const char* name;
    bool end_before_rendering;
  };
  for (const Case c : {Case{"end known before the samples are taken", true}, Case{"end known later", false}}) {
    SCOPED_TRACE(c.name);
    ToneSynth synth(kRate);
    synth.start(1000, 0);
    std::vector<int16_t> out(240);  // 5 ms
    if (c.end_before_rendering) synth.end(10'000'000);
    synth.render(out);
    long heard = sounding(out);
    if (!c.end_before_rendering) synth.end(10'000'000);
    out.assign(960, 1);
    synth.render(out);
    heard += sounding(out);
    EXPECT_EQ(heard, 480);  // 10 ms
    EXPECT_FALSE(synth.busy());
  }
}

TEST(ToneSynth, KnownLengthsQueueOneAfterAnother) {
  ToneSynth synth(kRate);
  synth.start(1000, 2'000'000);
  synth.start(2000, 1'000'000);
  std::vector<int16_t> out(480);
  synth.render(out);
  EXPECT_EQ(sounding(out), 144);
  // A 1 kHz square wave changes sign every 24 samples (give or take the
  // one where the phase falls on the edge).
  EXPECT_GT(out[0], 0);
  EXPECT_GT(out[22], 0);
  EXPECT_LT(out[26], 0);
  EXPECT_LT(out[46], 0);
  EXPECT_GT(out[50], 0);
}

// The silence between two tones is kept as it was in virtual time, however
// soon the second arrives.
TEST(ToneSynth, GapsBetweenTonesAreKept) {
  ToneSynth synth(kRate);
  synth.start(1000, 1'000'000, 5'000'000);
  synth.start(1000, 1'000'000, 8'000'000);  // 2 ms after the first one ended
  std::vector<int16_t> out(480);
  synth.render(out);
  EXPECT_EQ(sounding(out), 96);
  for (size_t i = 48; i < 144; ++i) ASSERT_EQ(out[i], 0) << i;
  EXPECT_NE(out[144], 0);
}

TEST(ToneSynth, InaudibleAndSilencedTonesAreQuiet) {
  ToneSynth synth(kRate);
  synth.start(1193182, 1'000'000);  // divisor 1: far above what 48 kHz carries
  std::vector<int16_t> out(48);
  synth.render(out);
  EXPECT_EQ(sounding(out), 0);
  synth.start(500, 0);
  synth.silence();
  synth.render(out);
  EXPECT_EQ(sounding(out), 0);
  EXPECT_FALSE(synth.busy());
}

}  // namespace
}  // namespace host
