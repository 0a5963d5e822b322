// The program's screen: the title band, the warning box, the menu buttons
// with their value bars, and the help line where messages show too.
#pragma once

#include <string_view>

#include "console/text_layout.h"
#include "portsetup/context.h"

namespace portsetup {

// Sets video mode 3 and draws the whole screen; the warning title blinks for
// up to a second (a key ends it sooner), then stays steady. Type-ahead from
// before the screen stood is dropped.
void MAIN_SCREE(portsetup::Context& c);
// Menu button k (from 1) with its drop shadow, lit or not.
void SAY_MENU(portsetup::Context& c, int k, bool on);
// Value bar of entry k with its drop shadow, lit or not.
void SAY_DATA(portsetup::Context& c, int k, bool on);
// The help line for the current entry P_NOW_JOB.
void SAY_HELP(portsetup::Context& c);
// `message` over the help line.
void SAY_ERROR(portsetup::Context& c, std::string_view message);

// What the value bar of entry k says: "COM1 PORT=03F8h IRQ=4 " for a port,
// nothing for "EXIT SETUP". A port's text is always 22 characters.
console::ScreenLine port_text(const State& s, int k);

// Where the value text of a port stands, so that the form sits over it.
inline constexpr int kAddressColumn = 49;
inline constexpr int kIrqColumn = 59;

}  // namespace portsetup
