// A user at the keyboard of the emulated PC, for whole runs of a program in
// this process: keys typed one at a time as the program waits for them, and
// screens waited for (and checked) before the next key, as a person looks at
// the screen before pressing a key. Programs that throw the type-ahead away
// while they draw a screen get their keys only once that screen stands.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/host_hooks.h"
#include "host/pc/machine/keyboard.h"
#include "host/pc/text_screen.h"
#include "pc/key_names.h"

namespace core_test {

// One thing to do while the program runs.
struct Step {
  std::string key;                                     // a key to press, or
  std::function<bool(const host::TextScreen&)> until;  // a screen to wait for
  std::function<void(const host::TextScreen&)> then;   // what to check on it
  std::string what;
  std::function<void()> act = {};  // or something done to the PC, such as a touch
};

inline Step key(std::string name) { return Step{std::move(name), {}, {}, {}}; }
// Does `what` (a press or release on the pointer, say); the program runs on
// before the next step, as after a key.
inline Step act(std::string what, std::function<void()> action) {
  return Step{{}, {}, {}, std::move(what), std::move(action)};
}
inline std::vector<Step> keys(std::initializer_list<const char*> names) {
  std::vector<Step> steps;
  for (const char* n : names) steps.push_back(key(n));
  return steps;
}
// Waits until `text` stands on the screen at (row, column), then runs `then`.
inline Step when_at(int row, int column, std::string text, std::function<void(const host::TextScreen&)> then = {}) {
  return Step{{},
              [=](const host::TextScreen& s) {
                return s.row_text(row).compare(static_cast<size_t>(column), text.size(), text) == 0;
              },
              std::move(then), text};
}
// Waits until `text` stands anywhere on the screen.
inline Step when_shown(std::string text, std::function<void(const host::TextScreen&)> then = {}) {
  return Step{{}, [=](const host::TextScreen& s) { return s.text().find(text) != std::string::npos; },
              std::move(then), text};
}

inline std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Carries the steps out whenever the program sits polling with nothing new.
// Virtual time moves on while a screen is awaited; a program still waiting
// a good while after the last step is stopped with kStillRunning, one whose
// awaited screen does not come with kGaveUp (and a test failure).
class StepFeeder : public host::HostHooks {
 public:
  static constexpr int kStillRunning = -2;
  static constexpr int kGaveUp = -3;

  explicit StepFeeder(std::vector<Step> steps) : steps_(std::move(steps)) {}

  // Runs `program` on `pc` through the steps; its exit status or one of the
  // two above. A failure is added for steps left unused.
  template <typename Program>
  int run(host::EmulatedPc& pc, Program&& program) {
    pc.set_hooks(this);
    int status = kStillRunning;
    try {
      program();
      ADD_FAILURE() << "the program came back instead of ending through DOS";
    } catch (const host::ProgramExit& e) {
      status = e.status;
    } catch (const host::ProgramStopped& e) {
      status = e.status;
    }
    pc.set_hooks(nullptr);
    if (next_ < steps_.size())
      ADD_FAILURE() << "steps left from step " << next_ << " (" << steps_[next_].key << steps_[next_].what << ")";
    return status;
  }

  void on_idle(host::EmulatedPc& p) override {
    while (next_ < steps_.size()) {
      Step& step = steps_[next_];
      if (step.act) {
        step.act();
        ++next_;
        p.activity();
        return;
      }
      if (!step.key.empty()) {
        const auto k = pc::key_from_name(step.key);
        if (!k) {
          ADD_FAILURE() << "no key " << step.key;
          throw host::ProgramStopped{kGaveUp};
        }
        p.keyboard().push(*k);
        ++next_;
        return;
      }
      const host::TextScreen screen = p.text_screen();
      if (!step.until(screen)) {
        // Let virtual time pass, as a user would wait for the screen.
        if (++waited_ticks_ > kTicksToWait) {
          ADD_FAILURE() << "the screen never showed \"" << step.what << "\"\n" << screen.text();
          throw host::ProgramStopped{kGaveUp};
        }
        p.charge(p.clock().next_tick_ns() - p.clock().now_ns() + 1);
        return;
      }
      waited_ticks_ = 0;
      if (step.then) step.then(screen);
      ++next_;
    }
    // Nothing left to do: a program that still waits after a good while
    // waits for a key that will not come (tones and pauses end sooner).
    if (++waited_ticks_ > kTicksToWait) throw host::ProgramStopped{kStillRunning};
    p.charge(p.clock().next_tick_ns() - p.clock().now_ns() + 1);
  }
  void on_tick(host::EmulatedPc&) override {}

 private:
  static constexpr int kTicksToWait = 200;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int waited_ticks_ = 0;
};

}  // namespace core_test
