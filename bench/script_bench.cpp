// What a parsed session script holds in memory, and how long parsing takes:
// a script of 10,000 commands of every kind, in the mix a long recorded
// session has (keys, touches, waits, expectations, a few files and checks).
// The bytes are counted by this program's own operator new: what the parsed
// script still holds once the parser is done.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <new>
#include <string>

#include "host/ui/script.h"

namespace {

long long g_live_bytes = 0;

}  // namespace

void* operator new(std::size_t bytes) {
  void* p = std::malloc(bytes == 0 ? 1 : bytes);
  if (!p) throw std::bad_alloc();
  g_live_bytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  g_live_bytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int kCommands = 10000;

std::string long_script() {
  const char* const lines[] = {
      "key Enter",
      "touch 0.25 0.75",
      "lift",
      "wait 150",
      "key Down",
      "touch-cell 12 40",
      "lift",
      "expect \"Virtual Button\"",
      "type \"say \\\"hi\\\"\"",
      "expect-at 3 10 \"CalibrationMode #1\"",
      "buttons left,right",
      "wait 1000",
      "expect-pixel 320 240 FFFF00",
      "expect-file C:\\QMPS2.INI 01FE@0x0C",
      "dump-text screen.txt",
      "key Esc",
  };
  std::string text = "# a long recorded session\n";
  for (int i = 0; i < kCommands; ++i) {
    text += lines[static_cast<std::size_t>(i) % std::size(lines)];
    text += '\n';
  }
  return text;
}

void BM_ParseTenThousandCommands(benchmark::State& state) {
  const std::string text = long_script();
  long long held = 0;
  for (auto _ : state) {
    std::string error;
    const long long before = g_live_bytes;
    std::optional<host::Script> script = host::parse_script(text, error);
    held = g_live_bytes - before;
    if (!script || script->commands.size() != static_cast<std::size_t>(kCommands)) state.SkipWithError("did not parse");
    benchmark::DoNotOptimize(script);
  }
  state.counters["held_MB"] = static_cast<double>(held) / 1e6;
  state.counters["bytes/command"] = static_cast<double>(held) / kCommands;
  state.counters["sizeof_command"] = static_cast<double>(sizeof(host::ScriptCommand));
}
BENCHMARK(BM_ParseTenThousandCommands)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
