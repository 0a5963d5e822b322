// A storm of keys typed at the terminal, as a held key or a cat on the
// keyboard gives: the PC's type-ahead buffer holds what it holds and the
// rest is dropped, so a key typed after the storm is answered at once
// rather than after every key of it has had its beep.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "tests/support/program_run.h"
#include "tests/support/pty_program.h"

namespace {

using namespace std::chrono_literals;
using test_support::PtyProgram;
using test_support::TempFolder;

struct Storm {
  const char* name;
  std::string keys;  // as the terminal sends them; each one beeps on the main menu
};

void PrintTo(const Storm& storm, std::ostream* out) { *out << storm.name; }

std::string repeated(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key;
  return keys;
}

class KeyStorm : public ::testing::TestWithParam<Storm> {};

TEST_P(KeyStorm, AKeyTypedAfterItIsAnsweredAtOnce) {
  TempFolder dir;
  PtyProgram padconf(PADCONF_PROGRAM, {"--dir", dir.path().string()});
  ASSERT_TRUE(padconf.wait_for_output("Save & Exit", 20s)) << padconf.output();
  std::this_thread::sleep_for(300ms);  // the main screen takes keys once drawn
  const auto storm = std::chrono::steady_clock::now();
  padconf.type(GetParam().keys);
  // Esc, until the program takes one: the exit sequence's text appears.
  // Each of the 300 keys beeps for 92 ms, so a program that took them all
  // would answer after 27 s; the BIOS buffer's 15 take under 1.5 s.
  bool answered = false;
  while (!answered && std::chrono::steady_clock::now() - storm < 20s) {
    std::this_thread::sleep_for(200ms);
    padconf.type("\x1b");
    answered = padconf.wait_for_output("Save All Settings To", 0ms);
  }
  const auto took = std::chrono::steady_clock::now() - storm;
  ASSERT_TRUE(answered) << "no answer to Esc 20 s after the storm";
  EXPECT_LT(took, 4s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  padconf.type("\r");
  EXPECT_EQ(padconf.wait_for_exit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Storms, KeyStorm,
                         ::testing::Values(Storm{"letters", repeated("x", 300)},
                                           Storm{"function_keys", repeated("\x1bOP\x1bOQ\x1b[15~", 100)}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
