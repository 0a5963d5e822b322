// padconf --panel list: the touch devices of the PC, one line each with the
// path, the name, the axis ranges and whether this user can read it. Only
// devices with absolute axes and a touch key are touch devices; one that
// cannot be opened gets a line saying why, since it may be the touch screen.
// The folder is /dev/input; tests give one of their own in which regular
// files holding evemu descriptions stand for the devices.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace host::touch {

inline constexpr const char* kInputFolder = "/dev/input";
// The folder the list looks in instead of /dev/input, for tests.
inline constexpr const char* kInputFolderVariable = "PADCONF_INPUT_DIR";

// The libraries the list of `folder` needs, loaded: libevdev for the
// devices, libevemu too when the folder holds stand-ins. False, with `why`
// naming the library and its package, when one cannot be loaded.
bool load_list_libraries(const std::filesystem::path& folder, std::string& why);

// Prints the list; returns how many touch devices it found.
int list_touch_devices(const std::filesystem::path& folder, std::ostream& out);

}  // namespace host::touch
