// Editing a port as a user does it: the form over the value bar, the checks
// of the address and the IRQ, Esc, and what reaches the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/portconf_run.h"

namespace {

using namespace portconf_scenario;

const std::string kBadAddress = "expect-at 22 19 \"Invalid Base Address! ( Range: 0000-FFFF )\"\n";
const std::string kBadIrq = "expect-at 22 21 \"Invalid IRQ! ( Range: 3,4,5,7,10,11 )\"\n";
const std::string kHelpBack = "expect-at 22 43 \"MODIFY SETTING:[enter]\"\n";

// The standard file with the first port's address and IRQ changed.
Bytes with_first_port(uint8_t low, uint8_t high, uint8_t irq) {
  Bytes b = standard_file();
  const uint8_t masks[16] = {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F, 0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};
  b[0] = low;
  b[1] = high;
  b[3] = irq;
  b[4] = masks[irq];
  b[5] = static_cast<uint8_t>(irq < 8 ? 0x08 + irq : 0x70 + irq - 8);
  b[6] = irq < 8 ? 0x21 : 0xA1;
  b[7] = irq < 8 ? 0x20 : 0xA0;
  return b;
}

class PortconfEdit : public ::testing::Test {
 protected:
  PortconfEdit() { s.put_data_file(standard_file()); }
  // Runs the script and expects a clean end.
  void run(const std::string& script) {
    const auto r = s.run(script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
  }
  Scenario s;
};

TEST_F(PortconfEdit, ANewAddressAndIrqAreShownAndWritten) {
  run(kEditFirstPort +
      "type \"2e80\"\n"  // the first key clears the field; letters turn upper case
      "expect-at 11 49 \"2E80\"\n"
      "key Enter\n"
      "type \"5\"\n"
      "key Enter\n" + kHelpBack +
      "expect-at 11 39 \"COM1 PORT=2E80h IRQ=5 \"\n" + kExitFromFirstPort);
  EXPECT_EQ(s.data_file(), with_first_port(0x80, 0x2E, 5));
}

TEST_F(PortconfEdit, EnterOnUnchangedFieldsKeepsThePort) {
  run(kEditFirstPort + "key Enter\nkey Enter\n" + kHelpBack + kExitFromFirstPort);
  EXPECT_EQ(s.data_file(), standard_file());
}

TEST_F(PortconfEdit, AShortAddressIsRetypedInFullAndNeedsASecondEnter) {
  struct Case {
    const char* typed;
    const char* retyped;
    Bytes file;
  };
  const Case cases[] = {
      {"3F8", "03F8", with_first_port(0xF8, 0x03, 5)},
      {"2", "0002", with_first_port(0x02, 0x00, 5)},
      {" ", "0000", with_first_port(0x00, 0x00, 5)},  // a blank field counts as four zeros
      {" 2E8", "02E8", with_first_port(0xE8, 0x02, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    s.put_data_file(standard_file());
    // Were the second Enter not needed, it would end the form with IRQ 4 and
    // "5" would go to the menu: the file tells.
    run(kEditFirstPort + "type \"" + c.typed + "\"\nkey Enter\n" + "expect-at 11 49 \"" + c.retyped +
        "\"\nkey Enter\ntype \"5\"\nkey Enter\n" + kHelpBack + kExitFromFirstPort);
    EXPECT_EQ(s.data_file(), c.file);
  }
}

TEST_F(PortconfEdit, AddressesTheCheckTakesOrRefuses) {
  struct Case {
    const char* typed;
    bool taken;
    uint8_t low, high;
  };
  const Case cases[] = {
      {"FFFF", true, 0xFF, 0xFF}, {"8000", true, 0x00, 0x80}, {"03F8", true, 0xF8, 0x03},
      {"03G8", false, 0, 0},      {"03 8", false, 0, 0},      {"3-F8", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    s.put_data_file(standard_file());
    std::string script = kEditFirstPort + "type \"" + c.typed + "\"\nkey Enter\n";
    if (c.taken) {
      script += "key Enter\n" + kHelpBack + "expect-at 11 49 \"" + c.typed + "\"\n" + kExitFromFirstPort;
      run(script);
      EXPECT_EQ(s.data_file(), with_first_port(c.low, c.high, 4));
    } else {
      // The message stays until a key; the field keeps the text as typed.
      script += kBadAddress + "expect-at 11 49 \"" + c.typed + "\"\nkey x\n" + kHelpBack + "key Esc\n" + kHelpBack +
                kExitFromFirstPort;
      run(script);
      EXPECT_EQ(s.data_file(), standard_file());
    }
  }
}

TEST_F(PortconfEdit, IrqsTheCheckTakesOrRefuses) {
  struct Case {
    const char* typed;
    int irq;  // -1: refused
  };
  const Case cases[] = {{"3", 3}, {"4", 4}, {"5", 5}, {"7", 7}, {"10", 10}, {"11", 11},
                        {"2", -1}, {"9", -1}, {"15", -1}, {"0", -1}, {"6", -1}, {"12", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    s.put_data_file(standard_file());
    std::string script = kEditFirstPort + "key Enter\ntype \"" + c.typed + "\"\nkey Enter\n";
    if (c.irq >= 0) {
      script += kHelpBack + kExitFromFirstPort;
      run(script);
      EXPECT_EQ(s.data_file(), with_first_port(0xF8, 0x03, static_cast<uint8_t>(c.irq)));
    } else {
      script += kBadIrq + "key x\n" + kHelpBack + "key Esc\n" + kExitFromFirstPort;
      run(script);
      EXPECT_EQ(s.data_file(), standard_file());
    }
  }
}

TEST_F(PortconfEdit, TheKeyThatClearsAMessageDoesNotReachTheField) {
  // Had "7" reached the field, it would hold "7   " and the next Enter would
  // retype it as 0007; the field still holds 03G8 and is refused again.
  run(kEditFirstPort + "type \"03G8\"\nkey Enter\n" + kBadAddress + "key 7\n" + kHelpBack +
      "expect-at 11 49 \"03G8\"\nkey Enter\n" + kBadAddress + "key Esc\n" + kHelpBack + "key Esc\n" +
      kExitFromFirstPort);
  EXPECT_EQ(s.data_file(), standard_file());
}

TEST_F(PortconfEdit, EscAfterAChangeLeavesBothValues) {
  run(kEditFirstPort + "type \"2E80\"\nkey Enter\ntype \"5\"\nkey Esc\n" + kHelpBack +
      "expect-at 11 39 \"COM1 PORT=03F8h IRQ=4 \"\n" + kExitFromFirstPort);
  EXPECT_EQ(s.data_file(), standard_file());
}

TEST_F(PortconfEdit, UpAndDownMoveBetweenTheFields) {
  // Back from the IRQ field to the address, changed there, then down again.
  run(kEditFirstPort + "key Down\ntype \"7\"\nkey Up\ntype \"2F8\"\nkey Down\n" + "expect-at 11 49 \"02F8\"\n" +
      "key Down\nkey Enter\n" + kHelpBack + kExitFromFirstPort);
  EXPECT_EQ(s.data_file(), with_first_port(0xF8, 0x02, 7));
}

TEST_F(PortconfEdit, TheMenuWrapsAtBothEnds) {
  // Down on "EXIT SETUP" is the first port (edited here); Up on it is
  // "EXIT SETUP" again, which ends the run.
  run(kMainScreen + "key Down\nkey Enter\ntype \"1234\"\nkey Enter\nkey Enter\n" + kHelpBack +
      "expect-at 11 39 \"COM1 PORT=1234h IRQ=4 \"\nkey Up\n" +
      "expect-at 22 43 \"EXECUTE FUNCTION:[enter]\"\nkey Enter\n");
  EXPECT_EQ(s.data_file(), with_first_port(0x34, 0x12, 4));
}

TEST_F(PortconfEdit, AnIrqAboveFifteenStaysAsReadUntilTheFormSetsAGoodOne) {
  Bytes file = standard_file();
  file[3 + 8] = 0xC8;  // the second port, IRQ 200, with bytes of its own
  file[4 + 8] = 0x01;
  file[7 + 8] = 0x02;
  s.put_data_file(file);
  // Esc leaves it; then the form refuses it until a good IRQ is typed.
  run(kMainScreen + "key Down\nkey Down\nkey Enter\nkey Esc\n" + kHelpBack + "key Enter\nkey Enter\nkey Enter\n" +
      kBadIrq + "key x\nkey Esc\nkey Up\nkey Up\nkey Enter\n");
  EXPECT_EQ(s.data_file(), file);

  run(kMainScreen + "key Down\nkey Down\nkey Enter\nkey Enter\ntype \"11\"\nkey Enter\n" + kHelpBack +
      "expect-at 13 39 \"COM2 PORT=02F8h IRQ=11\"\nkey Up\nkey Up\nkey Enter\n");
  Bytes fixed = standard_file();
  const Bytes irq11{0x0B, 0xF7, 0x73, 0xA1, 0xA0};
  std::copy(irq11.begin(), irq11.end(), fixed.begin() + 8 + 3);
  EXPECT_EQ(s.data_file(), fixed);
}

}  // namespace
