#include "tools/settings/tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "driver/block_layout.h"
#include "portsetup/identity.h"

namespace settings_tool {

namespace {

constexpr std::uintmax_t kSettingsBytes = driver::kSettingsFileBytes;
constexpr std::uintmax_t kPortBytes = portsetup::P_COMX_LEN;

// A name ending in "COMSET.INI" (any case), as the serial-port file's does.
bool named_as_port_file(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  constexpr std::string_view kEnding = "COMSET.INI";
  // The length test must come first: for a 5-character name, 5 - 10 wraps to a huge position and
  // compare would throw.
  return name.size() >= kEnding.size() && name.compare(name.size() - kEnding.size(), kEnding.size(), kEnding) == 0;
}

std::string size_problem(std::uintmax_t size) {
  const std::string bytes = std::to_string(size) + (size == 1 ? " byte" : " bytes");
  if (size < kPortBytes)
    return bytes + ", too short for a driver settings file (528 bytes) or a serial-port file (32 bytes)";
  if (size > kLongestFile)
    return bytes + ", more than any driver settings file or serial-port file holds (the tool reads up to " +
           std::to_string(kLongestFile) + " bytes)";
  return bytes + ", too short for a driver settings file (528 bytes)";
}

// The kind by size, as before files longer than the layouts were read; then
// a longer file by its name: PORTCONF opens its file by a name ending in
// COMSET.INI, the driver any name it is given.
std::optional<FileKind> kind_of(std::uintmax_t size, const std::filesystem::path& path) {
  if (size == kSettingsBytes) return FileKind::kSettings;
  if (size == kPortBytes) return FileKind::kPorts;
  if (size > kLongestFile) return std::nullopt;
  if (size > kPortBytes && named_as_port_file(path)) return FileKind::kPorts;
  if (size > kSettingsBytes) return FileKind::kSettings;
  return std::nullopt;
}

}  // namespace

std::string not_a_file(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

std::size_t ToolFile::layout_size() const { return kind == FileKind::kSettings ? kSettingsBytes : kPortBytes; }

std::string kind_name(FileKind kind) {
  return kind == FileKind::kSettings ? "driver settings file" : "serial-port file";
}

std::optional<ToolFile> read_tool_file(const std::filesystem::path& path, std::string& error) {
  const std::string name = path.string();
  // Looked at before it is opened, so that what is no regular file is named
  // for what it is; opened without blocking (a FIFO would wait for a
  // writer) and looked at again, as the entry may have changed meanwhile.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = name + (errno == ENOENT ? std::string(": no such file")
                                    : ": cannot be read: " + std::string(std::strerror(errno)));
    return std::nullopt;
  }
  if (const std::string kind = not_a_file(st.st_mode); !kind.empty()) {
    error = name + ": " + kind;
    return std::nullopt;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = name + ": cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  if (::fstat(fd, &st) != 0 || !not_a_file(st.st_mode).empty()) {
    error = name + ": " + (not_a_file(st.st_mode).empty() ? std::string("cannot be read") : not_a_file(st.st_mode));
    ::close(fd);
    return std::nullopt;
  }
  // One byte more than the longest file read, to tell a file too long
  // without reading all of it.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(kLongestFile) + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = name + ": cannot be read: " + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  bytes.shrink_to_fit();
  std::uintmax_t size = bytes.size();
  if (size > kLongestFile) size = std::max<std::uintmax_t>(size, static_cast<std::uintmax_t>(st.st_size));
  const std::optional<FileKind> kind = kind_of(size, path);
  if (!kind) {
    error = name + ": " + size_problem(size);
    return std::nullopt;
  }
  return ToolFile{path, *kind, std::move(bytes)};
}

}  // namespace settings_tool
