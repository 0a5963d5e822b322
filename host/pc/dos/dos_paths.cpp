#include "host/pc/dos/dos_paths.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <vector>

namespace host {

namespace fs = std::filesystem;

namespace {

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string dos_upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = ascii_upper(c);
  return upper;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_upper(x) == ascii_upper(y); });
}

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Characters no DOS name may hold. Bytes from 80h up are code-page letters
// and stay allowed.
bool refused_in_name(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) return true;
  constexpr std::string_view kRefused = "\"*+,:;<=>?[]|";
  return kRefused.find(c) != std::string_view::npos;
}

// DOS opens these as character devices whatever the extension and in
// whatever folder; here they are refused so that no program reaches a host
// file of that name by accident and none expects a device behind it.
bool is_device_name(std::string_view component) {
  std::string_view base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  constexpr std::array<std::string_view, 5> kDevices = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  for (std::string_view device : kDevices) {
    if (same_ignoring_case(base, device)) return true;
  }
  if (base.size() == 4 && base[3] >= '1' && base[3] <= '9') {
    const std::string_view stem = base.substr(0, 3);
    if (same_ignoring_case(stem, "COM") || same_ignoring_case(stem, "LPT")) return true;
  }
  return false;
}

struct Components {
  DosError error = DosError::kNone;
  std::vector<std::string> names;  // after "." and ".." are applied
};

// The lexical half: drive prefix, separators, name rules, "." and "..".
Components split_dos_path(std::string_view path) {
  Components out;
  auto refuse = [&out](DosError e) {
    out.error = e;
    out.names.clear();
    return out;
  };

  if (path.size() >= 2 && path[1] == ':') {
    const char drive = ascii_upper(path[0]);
    if (drive == 'C') {
      path.remove_prefix(2);
    } else if (drive >= 'A' && drive <= 'Z') {
      return refuse(DosError::kInvalidDrive);
    } else {
      return refuse(DosError::kPathNotFound);
    }
  }
  // A leading separator names the root, which is the current directory too.
  if (!path.empty() && is_separator(path.front())) path.remove_prefix(1);
  if (path.empty()) return refuse(DosError::kPathNotFound);

  while (true) {
    const auto end = std::find_if(path.begin(), path.end(), is_separator);
    std::string_view name(path.data(), static_cast<size_t>(end - path.begin()));
    const bool last = end == path.end();

    if (name.empty()) return refuse(DosError::kPathNotFound);  // "A\\B", "A\"
    if (name == ".") {
      // nothing: this folder
    } else if (name == "..") {
      if (out.names.empty()) return refuse(DosError::kPathNotFound);
      out.names.pop_back();
    } else {
      // "...", or blanks only: no name at all to DOS.
      if (name.find_first_not_of(". ") == std::string_view::npos) return refuse(DosError::kPathNotFound);
      if (std::any_of(name.begin(), name.end(), refused_in_name)) return refuse(DosError::kPathNotFound);
      if (is_device_name(name)) return refuse(DosError::kAccessDenied);
      // DOS keeps no trailing dot: "FOO." is "FOO".
      while (name.back() == '.') name.remove_suffix(1);
      out.names.emplace_back(name);
    }
    if (last) break;
    path.remove_prefix(name.size() + 1);
  }
  // The path named a folder ("SUB\.." or "."), not an entry in one.
  if (out.names.empty()) return refuse(DosError::kPathNotFound);
  return out;
}

bool inside(const fs::path& root, const fs::path& path) {
  auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end();
}

// The host entry in `folder` that a DOS name denotes: the exact name if the
// host has it, else the first case-insensitive match in name order (so that
// the choice is the same every run).
std::optional<std::string> find_entry(const fs::path& folder, const std::string& name, DosError& error) {
  std::error_code ec;
  if (fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found && !ec) return name;
  std::optional<std::string> best;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    error = DosError::kAccessDenied;
    return std::nullopt;
  }
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    const std::string host_name = it->path().filename().string();
    if (same_ignoring_case(host_name, name) && (!best || host_name < *best)) best = host_name;
  }
  if (ec) error = DosError::kAccessDenied;
  return best;
}

// Follows a host link found in the folder. Links that lead out of it, or
// lead nowhere (a create through one would make a file wherever it points),
// are refused.
DosError follow_link(const fs::path& root, const fs::path& link, fs::path& target) {
  std::error_code ec;
  target = fs::canonical(link, ec);
  if (ec || !inside(root, target)) return DosError::kAccessDenied;
  return DosError::kNone;
}

}  // namespace

DosPath resolve_dos_path(const fs::path& drive_c, std::string_view dos_path) {
  DosPath out;
  const Components components = split_dos_path(dos_path);
  if (components.error != DosError::kNone) {
    out.error = components.error;
    return out;
  }

  std::error_code ec;
  const fs::path root = fs::canonical(drive_c, ec);
  if (ec) {
    out.error = DosError::kPathNotFound;
    return out;
  }

  fs::path folder = root;
  for (size_t i = 0; i < components.names.size(); ++i) {
    const std::string& name = components.names[i];
    const bool last = i + 1 == components.names.size();
    DosError error = DosError::kNone;
    const std::optional<std::string> found = find_entry(folder, name, error);
    if (error != DosError::kNone) {
      out.error = error;
      return out;
    }

    if (last) {
      out.spelled = name;
      if (!found) {
        out.entry = out.target = folder / name;
        return out;
      }
      out.entry = out.target = folder / *found;
      out.exists = true;
      if (fs::is_symlink(fs::symlink_status(out.entry, ec))) {
        out.error = follow_link(root, out.entry, out.target);
        if (out.error != DosError::kNone) {
          out.refused_link = out.entry;
          out.entry = out.target = fs::path();
          out.exists = false;
        }
      }
      return out;
    }

    if (!found) {
      out.error = DosError::kPathNotFound;
      return out;
    }
    fs::path next = folder / *found;
    if (fs::is_symlink(fs::symlink_status(next, ec))) {
      fs::path target;
      if (const DosError e = follow_link(root, next, target); e != DosError::kNone) {
        out.error = e;
        out.refused_link = next;
        return out;
      }
      next = target;
    }
    if (!fs::is_directory(fs::symlink_status(next, ec))) {
      out.error = DosError::kPathNotFound;
      return out;
    }
    folder = next;
  }
  return out;  // not reached: the loop returns at the last component
}

}  // namespace host
