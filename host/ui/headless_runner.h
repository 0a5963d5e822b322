// Runs a session script against the emulated PC with no display: each
// command is carried out when the program waits for input, and virtual time
// is moved on while it waits, so runs are fast and repeat exactly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "host/pc/frame.h"
#include "host/pc/machine/host_hooks.h"
#include "host/pc/machine/run_clock.h"
#include "host/ui/script.h"

namespace host {

class FrontendView;
class InputSink;

struct RunnerOptions {
  uint64_t timeout_ms = 10000;       // after the last command; also how long an expect waits
  std::filesystem::path drive_c;     // where expect-file looks
  std::ostream* diagnostics = nullptr;  // failed expects and script errors
};

class HeadlessRunner final : public HostHooks {
 public:
  // Exit status of a run stopped because a command failed (an expect that
  // did not come true, a file that could not be written).
  static constexpr int kFailedStatus = 1;
  static constexpr int kTimeLimitStatus = 124;
  static constexpr int kCommandsLeftStatus = 125;

  HeadlessRunner(Script script, RunnerOptions options);

  void on_idle(EmulatedPc& pc) override;
  void on_tick(EmulatedPc& pc) override;

  bool finished() const { return next_ >= script_.commands.size(); }
  // The program has ended with `status`: the checks left (expect, expect-at,
  // expect-file, expect-pixel, expect-png, dump-text, dump-png) are made on what it left behind.
  // Returns the run's status: the program's, kFailedStatus for a check that
  // fails, or kCommandsLeftStatus when input or waits were still to come.
  int finish(EmulatedPc& pc, int status);
  // The commands not carried out, for the message when the program ends early.
  std::span<const ScriptCommand> remaining() const;

 private:
  enum class Step { Next, Yield };
  // The script reaches the PC as a frontend does (the view and the input)
  // and through its virtual time, which it moves on while the program waits.
  void idle(RunClock& time, const FrontendView& view, InputSink& input);
  void tick(RunClock& time, const FrontendView& view);
  Step step(RunClock& time, const FrontendView& view, InputSink& input, const ScriptCommand& cmd);
  // Checks read the screen through the frontend contract, as a frontend would.
  bool expectation_met(const FrontendView& view, const ScriptCommand& cmd);
  const Frame& reference(const FrontendView& view, const ScriptCommand& cmd);  // expect-png's picture
  [[noreturn]] void fail(const FrontendView& view, const ScriptCommand& cmd, const std::string& why);
  void skip_time(RunClock& time, uint64_t until_ns);
  uint64_t timeout_ns() const { return options_.timeout_ms * 1000000ull; }

  Script script_;
  RunnerOptions options_;
  size_t next_ = 0;
  std::optional<uint64_t> wait_until_;
  std::optional<uint64_t> deadline_;
  std::optional<uint64_t> finished_at_;
  uint64_t last_step_ns_ = 0;
  bool in_idle_ = false;
  std::optional<std::pair<std::string, Frame>> reference_;  // the file expect-png read last
};

}  // namespace host
