// KEYFEED.EXE: types the keys of a script file (key_feed_script.h) into
// the BIOS type-ahead, so that a program started after it finds them there,
// as if a user typed them:
//   KEYFEED file
// The keys before the first wait or expect go in at once. When the script
// has more, KEYFEED stays resident on the timer tick (INT 1Ch) and puts in
// one key whenever the type-ahead is empty, the wait before it has run out
// and the text or pixel awaited before it stands on the screen; after the last step
// it takes itself off the timer. Its memory is not given back
// (a few KB, until DOS restarts).
#include <array>
#include <string_view>

#include "console/fixed_text.h"
#include "dos/command_tail.h"
#include "dos/dos_machine.h"
#include "dos/key_feed_resident.h"
#include "dos/key_feed_script.h"
#include "dos/scripted_touch.h"
#include "dos/stay_resident.h"
#include "pc/dos_calls.h"
#include "pc/interrupts.h"

namespace {

using console::FixedText;
using namespace dos::key_feed;

using pc::kDos;
constexpr int kFailed = 1;

void say(pc::Machine& m, std::string_view text) {
  FixedText<260> line("KEYFEED: ");
  line.append(text).append("\r\n");
  pc::dos_write(m, pc::kStdOut, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

// Reads the script in pieces (the scratch buffer is small) and compiles it.
// Returns false, having said why, when it cannot be used.
bool compile_file(pc::Machine& m, std::string_view path) {
  const pc::DosResult opened = pc::dos_open(m, path, pc::kOpenRead);
  if (!opened.ok()) {
    say(m, FixedText<200>("cannot open ").append(path));
    return false;
  }
  const auto handle = static_cast<uint16_t>(opened.value);
  ScriptCompiler compiler(step_storage());
  std::array<char, kLongestLine + 1> line{};
  size_t length = 0;
  bool good = true;
  for (;;) {
    std::array<uint8_t, 512> piece{};
    const pc::DosResult got = pc::dos_read(m, handle, piece);
    if (!got.ok()) {
      say(m, FixedText<200>("cannot read ").append(path));
      good = false;
      break;
    }
    for (size_t i = 0; good && i < got.value; ++i) {
      const char c = static_cast<char>(piece[i]);
      if (c == '\n') {
        good = compiler.line(std::string_view(line.data(), length));
        length = 0;
      } else if (length < line.size()) {
        line[length++] = c;  // one more than a line may hold shows it too long
      }
    }
    if (!good || got.value < piece.size()) break;
  }
  pc::dos_close(m, handle);
  if (good && length > 0) good = compiler.line(std::string_view(line.data(), length));
  const ParseResult result = compiler.result();
  if (result.error_line != 0) {
    say(m, FixedText<260>(path).append(" line ").append_number(result.error_line).append(": ").append(result.error));
    return false;
  }
  if (!good) return false;
  set_step_count(result.words);
  if (result.touches) {
    pc::Regs r;
    r.ax = dos::kScriptedTouchFunction;
    m.intr(pc::kMouse, r);
    if (r.ax != 0) {
      say(m, FixedText<260>(path).append(" touches the screen, but TOUCHDRV is not loaded"));
      return false;
    }
    set_touch_target(pc::FarPtr{r.es, r.bx});
  }
  return true;
}

// Hooks INT 1Ch and stays resident with everything up to the stack's top.
void stay_on_timer(pc::Machine& m) {
  pc::Regs r;
  r.ax = 0x351C;
  m.intr(kDos, r);
  const uint16_t cs = dos::code_segment(), ds = dos::data_segment();
  m.write(pc::FarPtr{cs, dos::code_offset(key_feed_previous)},
          std::array<uint8_t, 4>{static_cast<uint8_t>(r.bx), static_cast<uint8_t>(r.bx >> 8),
                                 static_cast<uint8_t>(r.es), static_cast<uint8_t>(r.es >> 8)});
  m.write(pc::FarPtr{cs, dos::code_offset(key_feed_ds)},
          std::array<uint8_t, 2>{static_cast<uint8_t>(ds), static_cast<uint8_t>(ds >> 8)});

  say(m, FixedText<80>("the rest follows on the timer; ").append_number(static_cast<int32_t>(dos::resident_bytes())).append(" bytes resident"));
  r = pc::Regs{};
  r.ax = 0x251C;
  r.ds = cs;
  r.dx = dos::code_offset(reinterpret_cast<const void*>(&key_feed_int1c));
  m.intr(kDos, r);
  dos::stay_resident(m);
}

}  // namespace

extern "C" int dos_main() {
  dos::DosMachine m;
  std::array<char, 128> text{};
  const std::string_view path = dos::command_tail(m, text);
  if (path.empty()) {
    say(m, "usage: KEYFEED file  (lines: key NAME, type \"TEXT\", wait MS, expect \"TEXT\", expect-pixel X Y RRGGBB, touch FX FY, touch-cell ROW COL, lift)");
    return kFailed;
  }
  if (!compile_file(m, path)) return kFailed;
  if (feed_leading_keys()) stay_on_timer(m);
  return 0;
}
