// The names the touch driver and its programs share: the letters the driver
// answers with (and that begin its files' names), the OEM name file, the
// name shown until that file gives another, and the version every program
// shows.
#pragma once

#include <cstddef>
#include <string_view>

namespace driver {

inline constexpr std::string_view kIdLetters = "QM";
inline constexpr std::string_view kOemNameFile = "QMDOSINF.OEM";
inline constexpr std::string_view kDefaultOemName = "TouchScreen";
inline constexpr std::string_view kVersion = "Version 7.2.PS2";
// The OEM name file gives at most this many bytes of its first line.
inline constexpr std::size_t kOemNameBytes = 30;

static_assert(kOemNameFile.substr(0, kIdLetters.size()) == kIdLetters);

}  // namespace driver
