// Figures of PNG snapshots (dump-png) of a 1280x1024 256-colour screen
// (VESA mode 107h): the picture read from the emulated VGA, its PNG
// encoding, and the whole dump to a file; against a straight memset and a
// memcpy of the picture's bytes. Two screens: the calibration screen's kind (a flat
// background with a frame and some lines), and noise, the worst case for
// the compressor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "host/base/png_writer.h"
#include "host/pc/machine/emulated_pc.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

// Mode 107h, filled bank by bank through the 64 KB window with `pixel(x, y)`.
template <typename Pixel>
void fill_screen(host::EmulatedPc& pc, Pixel pixel) {
  const uint32_t granule = bench::enter_mode_107h(pc);
  std::vector<uint8_t> bank(65536);
  for (uint32_t start = 0; start < static_cast<uint32_t>(kWidth * kHeight); start += 65536) {
    for (uint32_t i = 0; i < 65536; ++i) {
      const uint32_t at = start + i;
      bank[i] = pixel(static_cast<int>(at % kWidth), static_cast<int>(at / kWidth));
    }
    pc::Regs w{};
    w.ax = 0x4F05;
    w.bx = 0;                                     // window A
    w.dx = static_cast<uint16_t>(start / granule);
    pc.intr(0x10, w);
    pc.write(pc::FarPtr{0xA000, 0}, bank);
  }
}

uint8_t calibration_like(int x, int y) {
  if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return 15;  // frame
  if ((x > 600 && x < 680 && (y == 500 || y == 501)) || ((x == 640 || x == 641) && y > 460 && y < 540)) return 14;
  return 1;
}

uint8_t noise(int x, int y) { return static_cast<uint8_t>((x * 2654435761u) ^ (y * 40503u) ^ (x * y)); }

struct Screen {
  bench::TempFolder dir{"padconf-png-bench"};
  host::EmulatedPc pc{host::PcConfig{dir.path}};
};

void BM_Frame(benchmark::State& state) {
  Screen s;
  fill_screen(s.pc, calibration_like);
  for (auto _ : state) benchmark::DoNotOptimize(s.pc.frame());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 3);
}

template <uint8_t (*Pixel)(int, int)>
void BM_Encode(benchmark::State& state) {
  Screen s;
  fill_screen(s.pc, Pixel);
  const host::Frame frame = s.pc.frame();
  size_t size = 0;
  for (auto _ : state) {
    std::string error;
    const auto bytes = host::encode_png(frame, error);
    if (!bytes) state.SkipWithError(error.c_str());
    size = bytes ? bytes->size() : 0;
  }
  state.counters["png_bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 3);
}

template <uint8_t (*Pixel)(int, int)>
void BM_DumpPng(benchmark::State& state) {
  Screen s;
  fill_screen(s.pc, Pixel);
  const auto file = s.dir.path / "shot.png";
  for (auto _ : state) {
    std::string error;
    if (!host::write_png(file, s.pc.frame(), error)) state.SkipWithError(error.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 3);
}

// The floor: setting the same number of bytes.
void BM_MemsetSameBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes(static_cast<size_t>(kWidth) * kHeight * 3);
  uint8_t v = 0;
  for (auto _ : state) {
    std::memset(bytes.data(), ++v, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// The frame's other yardstick: copying its bytes from one buffer to another,
// as a conversion could at best.
void BM_MemcpySameBytes(benchmark::State& state) {
  const std::vector<uint8_t> from(static_cast<size_t>(kWidth) * kHeight * 3, 0x5A);
  std::vector<uint8_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(to.size()));
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode<calibration_like>)->Name("BM_Encode/calibration_like")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode<noise>)->Name("BM_Encode/noise")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpPng<calibration_like>)->Name("BM_DumpPng/calibration_like")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpPng<noise>)->Name("BM_DumpPng/noise")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
