// A session script run with a display: the script runner drives the program
// as in a headless run (virtual time, the same commands and checks), and the
// frontend shows each screen as it goes and delivers its input as well.
#pragma once

#include <chrono>

#include "host/pc/machine/host_hooks.h"

namespace host {

class Frontend;
class FrontendView;
class HeadlessRunner;
class InputSink;

class ShownScript final : public HostHooks {
 public:
  ShownScript(HeadlessRunner& runner, Frontend& frontend) : runner_(runner), frontend_(frontend) {}

  void on_idle(EmulatedPc& pc) override;
  void on_tick(EmulatedPc& pc) override;

 private:
  void show(FrontendView& view, InputSink& input);

  HeadlessRunner& runner_;
  Frontend& frontend_;
  std::chrono::steady_clock::time_point last_present_{};
};

}  // namespace host
