// Console text on the host terminal: line ends pass, every other control
// and every byte from 80h up shows as the PC's character for it.
#include "host/ui/console_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleText, ControlsShowAsTheirCharactersAndLineEndsPass) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"ACME\r\n", "ACME\r\n"},
      {"\x1b]2;T\x07", "\xE2\x86\x90]2;T\xE2\x80\xA2"},  // ESC as a left arrow, BEL as a bullet
      {"\x1b[41m", "\xE2\x86\x90[41m"},
      {std::string("\x9b?5h"), "\xC2\xA2?5h"},  // 8-bit CSI is the cent sign in code page 437
      {"a\tb\bc", "a\xE2\x97\x8B" "b\xE2\x97\x98" "c"},
      {std::string("\x7f\xdb", 2), "\xE2\x8C\x82\xE2\x96\x88"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::console_text_for_terminal(c.bytes), c.shown) << c.bytes;
}

}  // namespace
