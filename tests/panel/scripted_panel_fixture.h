// The control panel over a driver whose block and button state a test sets
// directly: any bytes in the block (also ones the simulated driver would
// refuse), any button bits (two at once), and every setting command kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/pc/machine/speaker.h"
#include "tests/device/emulated_pc_fixture.h"
#include "tests/panel/panel_fixture.h"
#include "tests/panel/panel_session.h"
#include "tests/support/default_settings.h"

namespace panel_test {

// The block a freshly installed driver hands over: its default settings and
// calibration records, and the settings file on drive C:.
inline std::vector<uint8_t> default_block() {
  std::vector<uint8_t> block = test_support::default_settings();
  block.resize(kBlockBytes, 0);
  const std::string path = "C:\\QMPS2.INI";
  std::copy(path.begin(), path.end(), block.begin() + 540);
  return block;
}

// Cells a test expects: the character (-1 for any) and the attribute.
struct Cell {
  const char* what;
  int row, column;
  int ch;
  uint8_t attr;
};

inline void expect_cells(const host::TextScreen& s, std::initializer_list<Cell> cells) {
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.row) + "," + std::to_string(c.column));
    if (c.ch >= 0) {
      EXPECT_EQ(s.at(c.row, c.column).ch, c.ch);
    }
    EXPECT_EQ(+s.at(c.row, c.column).attr, +c.attr);
  }
}

// Texts a test expects, each starting at its cell.
struct ShownText {
  int row, column;
  std::string_view text;
};

inline void expect_texts(const host::TextScreen& s, std::initializer_list<ShownText> texts) {
  for (const ShownText& t : texts)
    EXPECT_TRUE(shows_at(s, t.row, t.column, t.text))
        << "\"" << t.text << "\" at " << t.row << "," << t.column << " in: " << s.row_text(t.row);
}

// From the first screen into a page, each waiting for its input: the Virtual
// Button page with its first option focused, the Mouse Speed page with its
// switch focused.
inline Steps virtual_button_page() {
  return {main_menu(), key("Down"), menu_on(7, 10), key("Enter"), when_at(8, 31, " Stream mode ")};
}
inline Steps mouse_speed_page() {
  return {main_menu(), key("Up"), key("Up"), key("Up"), menu_on(13, 10), key("Enter"), when_at(8, 19, " Adjustment ")};
}

// Key beeps heard so far: the key beep's first tone (divisor 301) starts each.
inline int key_beeps(host::EmulatedPc& pc) {
  int n = 0;
  for (const host::ToneEvent& e : pc.speaker().events()) n += e.divisor == 301;
  return n;
}

struct SettingCommand {
  uint16_t code = 0, value1 = 0;
  friend bool operator==(const SettingCommand&, const SettingCommand&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const SettingCommand& c) {
  return os << "{code " << c.code << ", value1 " << c.value1 << "}";
}

class ScriptedPanelTest : public core_test::ScriptedDriverTest {
 protected:
  void start(const std::vector<uint8_t>& block) { poke_bytes(core_test::ScriptedDriver::kBlockAt, block); }

  int run(Steps steps) { return run_session(pc, std::move(steps)); }

  // The pointer at the middle of text cell (row, column) with these buttons down.
  SessionStep buttons(uint16_t bits, int row, int column) {
    return act("buttons " + std::to_string(bits) + " at " + std::to_string(row) + "," + std::to_string(column),
               [this, bits, row, column](host::EmulatedPc&) {
                 driver.buttons = bits;
                 driver.x = static_cast<uint16_t>(column * 8 + 4);
                 driver.y = static_cast<uint16_t>(row * 8 + 4);
               });
  }

  // Setting commands (function 8005h) in the order sent: BX the code, DX value 1.
  std::vector<SettingCommand> setting_commands() const {
    std::vector<SettingCommand> sent;
    for (const pc::Regs& r : driver.calls_of(0x8005)) sent.push_back({r.bx, r.dx});
    return sent;
  }

  std::vector<uint8_t> settings_file() const { return file_bytes(drive_c / "QMPS2.INI"); }
};

}  // namespace panel_test
