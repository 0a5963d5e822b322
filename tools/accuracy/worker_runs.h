// The report's runs shared out among worker processes: every run is an
// emulated PC and a program of its own, so they run side by side on the
// machine's processors. Worker w of n takes runs w, w + n, w + 2n ... and
// sends back each run's printed line and whether it met the goal; this
// process hands them on in the report's order as they come in.
#pragma once

#include <functional>
#include <string>

namespace accuracy {

struct RunOutcome {
  std::string printed;  // the run's line of the table
  bool passed = false;
};

// Processors this process may run on, at most `most`.
int processors_to_use(int most);

// `run(i)` for i in 0..count-1 in `workers` worker processes (one: here,
// one after another); `each(i, outcome)` here, for i in order. A run that
// throws std::runtime_error ends the report: its message is thrown again
// here, as is a worker that could not be started or ended early.
void run_in_workers(int count, int workers, const std::function<RunOutcome(int)>& run,
                    const std::function<void(int, const RunOutcome&)>& each);

}  // namespace accuracy
