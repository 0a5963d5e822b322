/*
 * Walks the `event*` entries of a folder in number order and prints a line for each one that can
 * serve as a touch panel. An entry reaches its facts by one of two routes: a regular file is read
 * as an evemu description, anything else is opened as an input device. Both routes then meet at
 * the same `unusable_reason` test. Entries that cannot be opened are reported but not counted in
 * the result.
 */
#include "host/touch/panel_list.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "host/touch/evemu_file.h"
#include "host/touch/input_device.h"
#include "host/touch/input_libraries.h"

#include <unistd.h>

namespace host::touch {
namespace {

// event2 before event10.
bool by_number(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string sa = a.filename().string(), sb = b.filename().string();
  // Length decides first because the names share the prefix "event": event9 has 6 characters and
  // event10 has 7, while a plain text comparison would put event10 first.
  if (sa.size() != sb.size()) return sa.size() < sb.size();
  return sa < sb;
}

std::vector<std::filesystem::path> event_nodes(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> nodes;
  std::error_code ec;
  // The error code overloads keep a folder that fails to open or to advance from throwing; the
  // list then ends with what was gathered so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("event", 0) == 0) nodes.push_back(it->path());
  std::sort(nodes.begin(), nodes.end(), by_number);
  return nodes;
}

void print_device(std::ostream& out, const std::filesystem::path& path, const DeviceFacts& facts) {
  // `facts.axes` is dereferenced without a check, so the caller filters with `unusable_reason`
  // first.
  out << path.string() << "  \"" << facts.name << "\"  " << axes_text(*facts.axes) << "  readable\n";
}

}  // namespace

bool load_list_libraries(const std::filesystem::path& folder, std::string& why) {
  if (!evdev_library(why)) return false;
  for (const std::filesystem::path& path : event_nodes(folder)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return evemu_library(why) != nullptr;
  }
  return true;
}

int list_touch_devices(const std::filesystem::path& folder, std::ostream& out) {
  std::error_code folder_error;
  if (!std::filesystem::is_directory(folder, folder_error)) {
    out << "No touch device: there is no folder " << folder.string() << " of input devices here.\n";
    return 0;
  }
  int found = 0, unreadable = 0;
  for (const std::filesystem::path& path : event_nodes(folder)) {
    std::error_code ec;
    std::optional<DeviceFacts> facts;
    if (std::filesystem::is_regular_file(path, ec)) {
      // A stand-in of a test's folder.
      std::string error;
      if (const auto file = read_evemu_file(path, false, error)) facts = file->facts;
      else if (access(path.c_str(), R_OK) != 0) {
        out << path.string() << "  cannot be opened: " << error << "\n";
        ++unreadable;
        continue;
      }
    } else {
      OpenedDevice opened = open_input_device(path);
      if (!opened.device) {
        if (opened.error == ENOTTY || opened.error == EINVAL) continue;  // not an input device
        out << path.string() << "  cannot be opened: " << opened.why
            << (opened.error == EACCES || opened.error == EPERM ? " (readers: root and the group `input`)" : "")
            << "\n";
        ++unreadable;
        continue;
      }
      facts = opened.device->facts();
    }
    if (!facts || !unusable_reason(*facts).empty()) continue;  // a keyboard, a mouse...
    print_device(out, path, *facts);
    ++found;
  }
  if (found == 0)
    out << "No touch device (absolute X and Y axes and a touch key) found in " << folder.string()
        << (unreadable ? " among the devices that could be opened" : "") << ".\n";
  return found;
}

}  // namespace host::touch
