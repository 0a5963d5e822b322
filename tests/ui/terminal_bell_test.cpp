#include "host/ui/terminal_bell.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(TerminalBell, RingsAtMostOncePerInterval) {
  host::TerminalBell bell;
  const auto t0 = host::TerminalBell::Clock::time_point{} + 10s;
  EXPECT_TRUE(bell.tone(t0));
  EXPECT_FALSE(bell.tone(t0 + 150ms));
  // The interval counts from the last ring, not from the tone left silent.
  EXPECT_TRUE(bell.tone(t0 + 200ms));
  EXPECT_FALSE(bell.tone(t0 + 399ms));
  EXPECT_TRUE(bell.tone(t0 + 1s));
}

}  // namespace
