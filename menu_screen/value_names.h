// Names of the values of the driver's settings, as the menu and the pages
// show them: the value is the 1-based position in its list.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace panel {

inline constexpr std::array<std::string_view, 1> A_SERIALPO{"Auto Detected"};
inline constexpr std::array<std::string_view, 4> A_VIRTUALB{"Stream mode", "Lift off mode", "Touch down mode",
                                                            "Drag drop mode"};
inline constexpr std::array<std::string_view, 4> A_FEEDBACK{"Silence", "Touch on only", "Lift off only",
                                                            "Both touch on & lift off"};
inline constexpr std::array<std::string_view, 3> A_CURSORSU{"Enhance mode", "Standard mode", "Undisplay mode"};
inline constexpr std::array<std::string_view, 4> A_ACCELERA{"Profile #1 ( Slow )", "Profile #2 ( Medium )",
                                                            "Profile #3 ( Fast )", "Profile #4 ( Disable )"};

// The name of `value` in `names`; empty for a value outside the list, which
// a driver should never report.
constexpr std::string_view value_name(std::span<const std::string_view> names, int value) {
  if (value < 1 || static_cast<std::size_t>(value) > names.size()) return {};
  return names[static_cast<std::size_t>(value - 1)];
}

}  // namespace panel
