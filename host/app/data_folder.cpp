#include "host/app/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "host/app/sample_data.h"

namespace host {

std::optional<std::filesystem::path> default_data_folder(std::string& error) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "padconf";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "padconf";
  error = "no data folder: neither XDG_DATA_HOME nor HOME is set; name one with --dir";
  return std::nullopt;
}

bool make_data_folder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      error = "cannot create the data folder " + folder.string() + ": " + ec.message();
      return false;
    }
    mark_first_run(folder);
  }
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "the data folder " + folder.string() + " is not a folder";
    return false;
  }
  return true;
}

bool prepare_data_folder(const std::filesystem::path& folder, bool must_be_writable, std::string& error,
                         std::vector<std::string>* warnings) {
  std::error_code ec;
  if (warnings) *warnings = finish_first_run(folder);
  if (!must_be_writable) return true;
  // A folder marked read-only stays so even for a user the system would let
  // write anyway (root): the mark is what its owner meant.
  const auto perms = std::filesystem::status(folder, ec).permissions();
  if (!ec && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
    error = "cannot write to the data folder " + folder.string() + ": it is read-only";
    return false;
  }
  // Try what the programs will do: create a file and remove it again. The
  // name is made new by mkstemp, so no file of the user's is ever touched.
  std::string probe = (folder / ".padconf-write-test-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    error = "cannot write to the data folder " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace host
