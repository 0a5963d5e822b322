// Figures of the drawing routines over the emulated PC in mode 107h
// (1280 x 1024, 256 colours):
//   * a filled box over the whole screen through a 4 KB window, and through
//     a 64 KB one;
//   * a full screen of 24 x 48 text (53 x 21 characters), every pixel of
//     every cell written, and with strokes only as the calibration writes,
//     each through a 4 KB window and a 64 KB one;
//   * a straight memset of the same bytes into host memory, the yardstick:
//     each drawing reports how many times the memset's time it takes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/boxes.h"
#include "graphics/context.h"
#include "graphics/font_files.h"
#include "graphics/graphics_text.h"
#include "graphics/video_mode.h"
#include "host/pc/machine/emulated_pc.h"
#include "pc/dos_calls.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;
constexpr int kTextColumns = kWidth / 24, kTextRows = kHeight / 48;
constexpr size_t kScreenBytes = size_t{kWidth} * kHeight;
constexpr size_t kTextBytes = size_t{kTextColumns} * 24 * kTextRows * 48;

std::filesystem::path bench_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "padconf-gfx-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// Nanoseconds one memset of `bytes` takes, best of many.
double memset_ns(size_t bytes) {
  std::vector<uint8_t> target(bytes);
  double best = 1e18;
  for (int round = 0; round < 50; ++round) {
    const auto start = std::chrono::steady_clock::now();
    std::memset(target.data(), round, bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, ns);
  }
  return best;
}

// An emulated PC in mode 107h with the window granularity given.
struct Screen {
  explicit Screen(uint16_t granularity_kb) : dir(bench_folder()), pc(config(dir, granularity_kb)), c{pc, s} {
    if (SET_VIDEO(c, 0x107) != 0) std::abort();
  }
  ~Screen() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  static host::PcConfig config(const std::filesystem::path& dir, uint16_t granularity_kb) {
    host::PcConfig config{dir};
    config.vesa_options.granularity_kb = granularity_kb;
    return config;
  }

  std::filesystem::path dir;
  host::EmulatedPc pc;
  graphics::State s;
  graphics::Context c;
};

// Runs `draw` as the benchmark's loop and reports it: drawings and bytes per
// second, and the time of one drawing over the time of one memset of its bytes.
template <typename Draw>
void run_and_report(benchmark::State& state, size_t bytes, Draw draw) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) draw();
  const double elapsed_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const auto iterations = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["x_memset"] = elapsed_ns / iterations / memset_ns(bytes);
}

void BM_FilledBoxFullScreen(benchmark::State& state) {
  Screen screen(static_cast<uint16_t>(state.range(0)));
  int colour = 1;
  run_and_report(state, kScreenBytes, [&] {
    BOX_256(screen.c, 0, 0, kHeight - 1, kWidth - 1, 15, colour);
    colour = colour % 254 + 1;
  });
}
BENCHMARK(BM_FilledBoxFullScreen)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_FullScreenText24x48(benchmark::State& state) {
  Screen screen(static_cast<uint16_t>(state.range(1)));
  // A font file of the 24 x 48 layout: the build's own glyph file, or one of
  // scattered bits. With strokes only each stroke is a write of its own, so
  // the scattered bits are the hard case.
  const std::filesystem::path font_file = screen.dir / std::string(graphics::kFont48.file);
  if (state.range(2) == 1) {
    std::error_code error;
    std::filesystem::copy_file(std::filesystem::path(PADCONF_PROGRAM).parent_path() / "fonts" / font_file.filename(),
                               font_file, error);
    if (error) {
      state.SkipWithError("this build made no glyph files");
      return;
    }
  } else {
    std::vector<char> glyphs(224 * graphics::kFont48.bytes_per_glyph);
    for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = static_cast<char>(i * 37 + (i >> 5));
    std::ofstream(font_file, std::ios::binary).write(glyphs.data(), static_cast<std::streamsize>(glyphs.size()));
  }
  const pc::DosResult opened = pc::dos_open(screen.pc, graphics::kFont48.file, pc::kOpenRead);
  if (!opened.ok()) std::abort();
  const auto handle = static_cast<int>(opened.value);
  std::string line(kTextColumns, ' ');
  for (int i = 0; i < kTextColumns; ++i) line[static_cast<size_t>(i)] = static_cast<char>('!' + i);
  const int operation = static_cast<int>(state.range(0));

  run_and_report(state, kTextBytes, [&] {
    for (int row = 0; row < kTextRows; ++row) ASC48(screen.c, handle, true, row * 48, 0, 0, 14, 0, operation, line);
  });
  state.counters["chars_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTextColumns * kTextRows,
                                                     benchmark::Counter::kIsRate);
}
// Operation 3: every pixel of every cell; 5: strokes only, background
// transparent. Through a 4 KB window and a 64 KB one. Glyphs of scattered
// bits (0) and the build's (1).
BENCHMARK(BM_FullScreenText24x48)->ArgsProduct({{3, 5}, {4, 64}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_MemsetFullScreen(benchmark::State& state) {
  std::vector<uint8_t> target(kScreenBytes);
  int value = 0;
  for (auto _ : state) {
    std::memset(target.data(), ++value, target.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kScreenBytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_MemsetFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
