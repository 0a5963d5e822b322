// Figures of the terminal frontend's glyph table: how long the characters
// of a font take to work out when it changes, for the ROM font with the
// control panel's four characters redefined and for a font block full of
// other shapes (what plane 2 may hold after a graphics mode), where every
// glyph is matched against the shapes. A font that does not change costs
// one comparison (the cached case), after the copy of the font out of
// plane 2 that every frame of a text mode makes.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/bench_support.h"
#include "host/pc/video/vga.h"
#include "host/ui/glyph_shapes.h"
#include "host/ui/screen_font.h"

namespace {

host::ScreenFont rom_font_with_panel_characters() {
  host::ScreenFont font;
  font.height = 16;
  for (int code = 0; code < 256; ++code) {
    std::array<uint8_t, 32> glyph{};
    host::rom_glyph(static_cast<uint8_t>(code), 16, glyph);
    std::copy(glyph.begin(), glyph.end(), font.blocks[0].begin() + code * 32);
  }
  uint8_t* slot = font.blocks[0].data();
  std::fill_n(slot + 215 * 32, 32, 0), std::fill_n(slot + 215 * 32, 2, 0xFF);
  std::fill_n(slot + 216 * 32, 32, 0), std::fill_n(slot + 216 * 32 + 14, 2, 0xFF);
  std::fill_n(slot + 221 * 32, 32, 0), std::fill_n(slot + 221 * 32 + 2, 11, 0xFE);
  std::fill_n(slot + 222 * 32, 32, 0), std::fill_n(slot + 222 * 32 + 2, 11, 0x7F);
  font.blocks[1] = font.blocks[0];
  return font;
}

host::ScreenFont scrambled_font() {
  host::ScreenFont font;
  uint32_t state = 12345;
  for (auto& byte : font.blocks[0]) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 24);
  }
  font.blocks[1] = font.blocks[0];
  return font;
}

void BM_GlyphTablePanelFont(benchmark::State& state) {
  const host::ScreenFont font = rom_font_with_panel_characters();
  for (auto _ : state) benchmark::DoNotOptimize(host::characters_for(font));
}
BENCHMARK(BM_GlyphTablePanelFont)->Unit(benchmark::kMicrosecond);

void BM_GlyphTableEveryGlyphMatched(benchmark::State& state) {
  const host::ScreenFont font = scrambled_font();
  for (auto _ : state) benchmark::DoNotOptimize(host::characters_for(font));
}
BENCHMARK(BM_GlyphTableEveryGlyphMatched)->Unit(benchmark::kMillisecond);

void BM_GlyphTableUnchanged(benchmark::State& state) {
  const host::ScreenFont font = rom_font_with_panel_characters();
  host::GlyphCache cache;
  cache.update(font);
  for (auto _ : state) benchmark::DoNotOptimize(&cache.update(font));
}
BENCHMARK(BM_GlyphTableUnchanged)->Unit(benchmark::kMicrosecond);

void BM_FontOfTheScreenEachFrame(benchmark::State& state) {
  const auto dir = bench::temp_folder("terminal-bench");
  {
    bench::LaunchedPc launched(dir);
    host::GlyphCache cache;
    for (auto _ : state) benchmark::DoNotOptimize(&cache.update(host::screen_font(launched.pc.vga())));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FontOfTheScreenEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
