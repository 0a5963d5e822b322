// REWRITE.EXE: the safe rewrite and its recovery under a real DOS, for tests
// that stop the rewrite at each of its steps:
//   REWRITE W N NAME SIZE BYTE  puts SIZE bytes of value BYTE in place of
//                               NAME, the program ending dead (status 9,
//                               nothing more done) at its Nth DOS file
//                               call; N 0 lets it run to its end:
//                               "replace OUTCOME CALLS"
//   REWRITE R NAME SIZE         what a start does with a missing NAME:
//                               "recover OUTCOME"
// Numbers are decimal; outcomes are the routines' enumerators in order.
#include <array>
#include <optional>
#include <string_view>

#include "console/fixed_text.h"
#include "dos/command_words.h"
#include "dos/dos_machine.h"
#include "dos/real_mode_calls.h"
#include "pc/dos_calls.h"
#include "pc/file_replace.h"
#include "pc/forwarding_machine.h"
#include "pc/interrupts.h"

namespace {

using console::FixedText;
using Line = FixedText<80>;

using pc::kDos;
constexpr uint8_t kStoppedStatus = 9;

void say(pc::Machine& m, Line line) {
  line.append("\r\n");
  pc::dos_write(m, pc::kStdOut, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

using Words = dos::CommandWords;

// The DOS machine, ending the program at its Nth file call instead of
// making it: create, open, close, read, write, delete, seek, attributes,
// rename, commit, create-new, true name.
class StoppingMachine final : public pc::ForwardingMachine {
 public:
  StoppingMachine(pc::Machine& dos, uint16_t stop_at) : ForwardingMachine(dos), stop_at_(stop_at) {}
  void intr(uint8_t vector, pc::Regs& r) override {
    const uint8_t ah = r.ah();
    const bool file_call = (ah >= 0x3C && ah <= 0x43) || ah == 0x56 || ah == 0x5B || ah == 0x60 || ah == 0x68;
    if (vector == kDos && file_call && ++calls_ == stop_at_)
      pc::dos_exit(target(), kStoppedStatus);
    target().intr(vector, r);
  }
  uint16_t calls() const { return calls_; }

 private:
  uint16_t stop_at_;
  uint16_t calls_ = 0;
};

// Room for the larger of the two files.
std::array<uint8_t, 528> g_bytes;

int replace(pc::Machine& m, Words& words) {
  const std::optional<uint16_t> stop_at = words.number();
  const std::string_view name = words.next();
  const std::optional<uint16_t> size = words.number();
  const std::optional<uint16_t> value = words.number();
  if (!stop_at || name.empty() || !size || *size > g_bytes.size() || !value) return 2;
  g_bytes.fill(static_cast<uint8_t>(*value));
  std::array<char, pc::kMaxDosPath + pc::kTemporaryPathExtra + 1> temporary_name{};
  StoppingMachine stopping(m, *stop_at);
  const pc::ReplaceOutcome outcome = pc::replace_file(stopping, name, pc::temporary_path(name, temporary_name),
                                                      std::span<const uint8_t>(g_bytes.data(), *size));
  say(m, Line("replace ").append_number(static_cast<int32_t>(outcome)).append(' ').append_number(stopping.calls()));
  return 0;
}

int recover(pc::Machine& m, Words& words) {
  const std::string_view name = words.next();
  const std::optional<uint16_t> size = words.number();
  if (name.empty() || !size) return 2;
  const pc::RecoverOutcome outcome = pc::recover_replaced_file(m, name, *size);
  say(m, Line("recover ").append_number(static_cast<int32_t>(outcome)));
  return 0;
}

}  // namespace

extern "C" int dos_main() {
  dos::DosMachine m;
  Words words(m);
  const std::string_view step = words.next();
  if (step == "W" || step == "w") return replace(m, words);
  if (step == "R" || step == "r") return recover(m, words);
  say(m, Line("usage: REWRITE W N NAME SIZE BYTE | REWRITE R NAME SIZE"));
  return 2;
}
