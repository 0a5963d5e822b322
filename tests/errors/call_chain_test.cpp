// The chain of running routines behind the "Called from" lines: real
// routines with the lines they were executing, dropped when they end, and
// started afresh by each run of the program.
#include "errors/call_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Link {
  std::string name;
  int line;
  bool operator==(const Link&) const = default;
};

std::vector<Link> chain(errors::Caller raised_at) {
  std::vector<Link> links;
  errors::for_each_active_routine(raised_at, [&](std::string_view name, uint16_t line) {
    links.push_back(Link{std::string(name), line});
  });
  return links;
}

// Three routines as the program writes them; the innermost raises "an
// error" on the line it records.
int g_raised_line = 0;
int g_inner_call_line = 0;
std::vector<Link> g_seen;

void INNER(errors::Caller caller = errors::Caller::here()) {
  ACTIVE_ROUTINE("INNER", caller);
  g_raised_line = __LINE__; g_seen = chain(errors::Caller::here());
}

void MIDDLE(errors::Caller caller = errors::Caller::here()) {
  ACTIVE_ROUTINE("MIDDLE    ", caller);  // names may come padded
  g_inner_call_line = __LINE__; INNER();
}

TEST(CallChain, NamesEachRunningRoutineWithTheLineItIsExecuting) {
  int middle_call_line;
  {
    ACTIVE_PROGRAM("PADCONF");
    middle_call_line = __LINE__; MIDDLE();
  }
  EXPECT_EQ(g_seen, (std::vector<Link>{{"INNER", g_raised_line},
                                       {"MIDDLE    ", g_inner_call_line},
                                       {"PADCONF", middle_call_line}}));
  EXPECT_EQ(chain(errors::Caller{1}), std::vector<Link>{}) << "nothing left once the program is left";
}

TEST(CallChain, ARoutineLeftByAnExceptionLeavesTheChain) {
  // On the host the program's end unwinds through its routines.
  ACTIVE_PROGRAM("PADCONF");
  try {
    ACTIVE_ROUTINE("THROWS", errors::Caller::here());
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(chain(errors::Caller{9}), (std::vector<Link>{{"PADCONF", 9}}));
}

TEST(CallChain, EachRunOfTheProgramStartsWithNothingButItself) {
  // A frame an earlier run left behind (one ended without unwinding).
  errors::RoutineFrame stale{"STALE", 3, nullptr};
  errors::innermost_routine() = &stale;
  {
    ACTIVE_PROGRAM("PADCONF");
    EXPECT_EQ(chain(errors::Caller{5}), (std::vector<Link>{{"PADCONF", 5}}));
  }
  EXPECT_EQ(errors::innermost_routine(), nullptr);
}

TEST(CallChain, TheLinesNameTheRoutineWithoutItsTrailingBlanks) {
  EXPECT_EQ(std::string(errors::called_from("MIDDLE    ", 27).view()), "Called from MIDDLE [27]");
  EXPECT_EQ(std::string(errors::called_from("LOAD_LOGO", 65535).view()), "Called from LOAD_LOGO [65535]");
  EXPECT_EQ(std::string(errors::called_from(" A B ", 0).view()), "Called from  A B [0]");
}

}  // namespace
