// libevdev (live input devices) and libevemu (evemu recordings), opened with
// dlopen on the first use of a real panel: the programs' other runs -- the
// simulated panel, --version, the window -- load neither, and start without
// them installed. The libraries' own headers give the functions' types;
// nothing links the libraries.
//
// The test-only variable PADCONF_TEST_MISSING_LIBRARY, set to one or both of
// the names below (comma-separated), makes the loader ask for a file no
// system has in their place, so that a run meets them as not installed.
#pragma once

#include <evemu.h>
#include <libevdev/libevdev.h>

#include <string>

namespace host::touch {

inline constexpr char kEvdevLibraryFile[] = "libevdev.so.2";
inline constexpr char kEvemuLibraryFile[] = "libevemu.so.3";
inline constexpr char kMissingLibraryVariable[] = "PADCONF_TEST_MISSING_LIBRARY";

struct EvdevLibrary {
  decltype(&::libevdev_new_from_fd) new_from_fd;
  decltype(&::libevdev_free) free;
  decltype(&::libevdev_get_name) get_name;
  decltype(&::libevdev_has_event_code) has_event_code;
  decltype(&::libevdev_get_abs_info) get_abs_info;
  decltype(&::libevdev_grab) grab;
  decltype(&::libevdev_next_event) next_event;
};

// evemu_new and evemu_delete as create and destroy (new and delete are C++'s).
struct EvemuLibrary {
  decltype(&::evemu_new) create;
  decltype(&::evemu_delete) destroy;
  decltype(&::evemu_read) read;
  decltype(&::evemu_read_event) read_event;
  decltype(&::evemu_get_name) get_name;
  decltype(&::evemu_has_event) has_event;
  decltype(&::evemu_get_abs_minimum) get_abs_minimum;
  decltype(&::evemu_get_abs_maximum) get_abs_maximum;
};

// The library's functions, loaded on the first call and kept to the end of
// the process. Nothing when it cannot be loaded (not installed, or without
// one of the functions), with `why` naming the library, what the loader said
// and the Debian package that installs it.
const EvdevLibrary* evdev_library(std::string& why);
const EvemuLibrary* evemu_library(std::string& why);

}  // namespace host::touch
