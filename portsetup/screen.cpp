/*
 * Paints the setup screen and redraws its parts as the menu and the form need them. MAIN_SCREE
 * lays out the whole picture once, so the title and the port records must be ready before it runs.
 * After that SAY_MENU and SAY_DATA repaint the two bars of one entry, lit or unlit, taking the
 * port values afresh from A_DATA through port_text. SAY_HELP and SAY_ERROR share one line, and
 * each overwrites what the other left there.
 */
#include "portsetup/screen.h"

#include "console/key_input.h"
#include "console/screen_cells.h"
#include "console/text_output.h"
#include "device/bios_video.h"
#include "portsetup/screen_colours.h"

namespace portsetup {

namespace {

constexpr char kUpperHalf = '\xDF';  // 223
constexpr char kLowerHalf = '\xDC';  // 220
constexpr char kFullBlock = '\xDB';  // 219
constexpr char kDoubleLine = '\xCD'; // 205

// Columns 13 to 66, which leaves 13 free on either side of an 80-column row.
constexpr int kWarningColumn = 13, kWarningWidth = 54;
constexpr int kWarningTitleRow = 5;
constexpr std::string_view kWarningTitle = "W A R N I N G !";
constexpr std::string_view kWarningLine1 = " Incorrect changes to below setting could prevent the";
constexpr std::string_view kWarningLine2 = " Serial Mouse from operating or operating correctly!";

constexpr int kTextMode = 3;

void say_warning_title(pc::Machine& m, uint8_t colour) {
  console::put_text(m, kWarningTitleRow, kWarningColumn, console::centred(kWarningTitle, kWarningWidth), colour);
}

}  // namespace

// The IRQ takes two characters whether it has one digit or two: 4 becomes "4 ", while 10 becomes
// "10 " and is cut to "10". The text thus keeps its length and does not shift in its centred bar
// when the IRQ changes. The exit entry has no port and gets an empty text.
console::ScreenLine port_text(const State& s, int k) {
  console::ScreenLine text;
  if (k < 1 || k > static_cast<int>(kPorts)) return text;
  const PortEntry& e = s.A_DATA[static_cast<std::size_t>(k - 1)];
  console::FixedText<8> irq;
  irq.append_number(e.irq).append(' ');
  irq.truncate(2);
  text.append("COM").append(e.label).append(" PORT=").append(e.address).append("h IRQ=").append(irq);
  return text;
}

void MAIN_SCREE(Context& c) {
  pc::Machine& m = c.m;
  device::SET_VMODE(m, kTextMode);
  console::clear_screen(m);
  console::show_text_cursor(m, false);

  console::put_repeated(m, 0, 0, kUpperHalf, 80, kBandColour);
  console::put_text(m, 1, 0, console::centred(c.s.P_SYSTEM, 80), kTitleColour);
  console::put_repeated(m, 2, 0, kLowerHalf, 80, kBandColour);
  // The block fills rows 3 to 24 and the blank area then covers rows 4 to 23, columns 2 to 77, so
  // what remains is a frame one row high and two columns wide.
  console::fill_cells(m, console::CellRect{3, 0, 24, 79}, kFullBlock, kFrameColour);
  console::fill_cells(m, console::CellRect{4, 2, 23, 77}, ' ', kAreaColour);

  say_warning_title(m, kWarningFirstColour);
  console::put_repeated(m, 6, kWarningColumn, kDoubleLine, kWarningWidth, kWarningRuleColour);
  console::put_text(m, 7, kWarningColumn, console::padded(kWarningLine1, kWarningWidth), kWarningTextColour);
  console::put_text(m, 8, kWarningColumn, console::padded(kWarningLine2, kWarningWidth), kWarningTextColour);
  console::put_repeated(m, 9, kWarningColumn, kDoubleLine, kWarningWidth, kWarningRuleColour);

  for (int k = 1; k <= static_cast<int>(kMenuEntries); ++k) {
    SAY_MENU(c, k, false);
    SAY_DATA(c, k, false);
  }

  // The blinking title stays a second, or until a key is pressed; keys typed
  // before the screen stood do not cut it short.
  console::discard_keys(m);
  console::key_within(m, console::kTicksPerSecond);
  say_warning_title(m, kWarningColour);

  SAY_HELP(c);
  // Keys typed during the wait are dropped here, so they do not act on the menu.
  console::discard_keys(m);
}

void SAY_MENU(Context& c, int k, bool on) {
  if (k < 1 || k > static_cast<int>(kMenuEntries)) return;
  const auto i = static_cast<std::size_t>(k - 1);
  console::put_text(c.m, A_MENU_R1[i], P_MENU_C1, console::centred(A_FUNC[i], P_MENU_WW), on ? kLitColour : kUnlitColour);
  console::put_repeated(c.m, A_MENU_R1[i], P_MENU_C2, kLowerHalf, 1, kShadowColour);
  console::put_repeated(c.m, A_MENU_R2[i], P_MENU_C3, kUpperHalf, P_MENU_WW, kShadowColour);
}

// An entry without a port still gets its bar, only with no text in it.
void SAY_DATA(Context& c, int k, bool on) {
  if (k < 1 || k > static_cast<int>(kMenuEntries)) return;
  const auto i = static_cast<std::size_t>(k - 1);
  console::put_text(c.m, A_MENU_R1[i], P_DATA_C1, console::centred(port_text(c.s, k), P_DATA_WW),
                    on ? kLitColour : kUnlitColour);
  console::put_repeated(c.m, A_MENU_R1[i], P_DATA_C2, kLowerHalf, 1, kShadowColour);
  console::put_repeated(c.m, A_MENU_R2[i], P_DATA_C3, kUpperHalf, P_DATA_WW, kShadowColour);
}

void SAY_HELP(Context& c) {
  // The full width is blanked first because the two help texts are placed separately and would
  // leave parts of an earlier message standing.
  console::put_repeated(c.m, P_HELP_R0, P_HELP_C0, ' ', kHelpWidth, kHelpColour);
  console::put_text(c.m, P_HELP_R0, P_HELP_C1, P_HELP_T1, kHelpTextColour);
  // The choice follows P_NOW_JOB, so the caller must move it before calling.
  const bool on_exit = c.s.P_NOW_JOB == static_cast<int16_t>(kMenuEntries);
  console::put_text(c.m, P_HELP_R0, P_HELP_C2, on_exit ? P_HELP_T2 : P_HELP_T3, kHelpTextColour);
}

void SAY_ERROR(Context& c, std::string_view message) {
  console::put_text(c.m, P_HELP_R0, P_HELP_C0, console::centred(message, kHelpWidth), kMessageColour);
}

}  // namespace portsetup
