// The chain of the program's routines that are running, innermost first, for
// the "Called from NAME [LINE]" lines of the error handler's fatal path.
//
// A routine that belongs on the chain takes `errors::Caller caller =
// errors::Caller::here()` as its last parameter, so each call records the
// line it was made from, and opens with `ACTIVE_ROUTINE("NAME", caller);`.
// The guard links a small frame into the chain and unlinks it on return: two
// stores each way, nothing measurable in a polling loop, and it builds the
// same for DOS. The line a routine is executing is the line its inner
// routine was called from; for the innermost one it is the line where the
// error was raised.
//
// The program's main routine opens the chain with `ACTIVE_PROGRAM("NAME");`
// instead: whatever an earlier run left on it is dropped (the host runs the
// program many times in one process), and the chain is empty again once the
// main routine returns. A program that ends through DOS never returns: on
// the host that end unwinds through code built without exceptions, where no
// guard's destructor runs, so the host's runner empties the chain when the
// run ends (host/app/program_run.h).
#pragma once

#include <cstdint>

namespace errors {

// The line a call was made from: `__builtin_LINE()` in a default argument is
// the line of the call, not of the declaration.
struct Caller {
  uint16_t line;
  static constexpr Caller here(uint16_t line = static_cast<uint16_t>(__builtin_LINE())) { return Caller{line}; }
};

struct RoutineFrame {
  const char* name;
  uint16_t called_at;  // line in the routine outside this one
  RoutineFrame* outer;
};

// Innermost running routine; null outside the program. Inline, so that a
// guard is a few moves with no call.
inline RoutineFrame*& innermost_routine() {
  static constinit RoutineFrame* innermost = nullptr;
  return innermost;
}

class ActiveRoutine {
 public:
  ActiveRoutine(const char* name, Caller caller) : frame_{name, caller.line, innermost_routine()} {
    innermost_routine() = &frame_;
  }
  ~ActiveRoutine() { innermost_routine() = frame_.outer; }
  ActiveRoutine(const ActiveRoutine&) = delete;
  ActiveRoutine& operator=(const ActiveRoutine&) = delete;

 private:
  RoutineFrame frame_;
};

class ActiveProgram {
 public:
  explicit ActiveProgram(const char* name) : frame_{name, 0, nullptr} { innermost_routine() = &frame_; }
  ~ActiveProgram() { innermost_routine() = nullptr; }
  ActiveProgram(const ActiveProgram&) = delete;
  ActiveProgram& operator=(const ActiveProgram&) = delete;

 private:
  RoutineFrame frame_;
};

}  // namespace errors

#define ACTIVE_PROGRAM(NAME) ::errors::ActiveProgram active_program_guard_{NAME}
#define ACTIVE_ROUTINE(NAME, CALLER) ::errors::ActiveRoutine active_routine_guard_{NAME, CALLER}
