#include "host/pc/dos/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace host {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting program looks again.
constexpr std::chrono::milliseconds kPollInterval{20};

bool name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

// "NAME PID\n" as take() writes it; anything else names nobody.
std::string holder_in(int fd) {
  char buffer[128];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  const std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  const size_t blank = text.find(' ');
  const size_t end = text.find('\n');
  if (blank == std::string::npos || end == std::string::npos || blank == 0 || end <= blank + 1)
    return "another program";
  const std::string name = text.substr(0, blank), pid = text.substr(blank + 1, end - blank - 1);
  if (!std::all_of(name.begin(), name.end(), name_char) || pid.size() > 10 ||
      !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return "another program";
  return name + " (process " + pid + ")";
}

// A folder its owner marked read-only stays unwritten, also for root; and
// in one this user cannot write nothing can change.
bool writable(const fs::path& folder) {
  std::error_code ec;
  const auto perms = fs::status(folder, ec).permissions();
  if (ec || (perms & fs::perms::owner_write) == fs::perms::none) return false;
  return ::access(folder.c_str(), W_OK) == 0;
}

std::string duration_text(std::chrono::milliseconds t) {
  return t.count() % 1000 == 0 ? std::to_string(t.count() / 1000) + " s" : std::to_string(t.count()) + " ms";
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

FolderLockResult FolderLock::take(const fs::path& folder, std::string_view program, std::chrono::milliseconds wait,
                                  const std::function<void(const std::string&)>& on_wait) {
  const fs::path file = folder / std::string(kFolderLockName);
  FolderLockResult result;
  if (!writable(folder)) {
    result.lock.emplace(FolderLock(file, -1, false));
    return result;
  }
  const auto refuse = [&result](std::string message) {
    result.message = std::move(message);
    return std::move(result);
  };
  const auto deadline = Clock::now() + wait;
  bool waited = false;
  for (;;) {
    // Never through a link, and never blocking on whatever stands there.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
      return refuse(errno == ELOOP ? file.string() + " is a link, not the folder's lock file; remove it"
                                   : "cannot make the lock file " + file.string() + ": " + std::strerror(errno));
    }
    struct stat opened {};
    const bool stated = ::fstat(fd, &opened) == 0;
    if (stated && S_ISREG(opened.st_mode) && opened.st_nlink == 0) {
      ::close(fd);  // removed by its holder just now: try the name again
      continue;
    }
    // A second name of the file (a hard link) could be outside the folder:
    // the holder's name is written into no file but one of its own.
    if (!stated || !S_ISREG(opened.st_mode) || opened.st_nlink != 1) {
      ::close(fd);
      return refuse(file.string() + " is not the folder's lock file (a special file, or a file with other names); remove it");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int e = errno;
      const std::string holder = holder_in(fd);
      ::close(fd);
      if (e != EWOULDBLOCK && e != EINTR) return refuse("cannot lock " + file.string() + ": " + std::strerror(e));
      const auto now = Clock::now();
      if (now >= deadline) {
        result.in_use = true;
        return refuse("the data folder " + folder.string() + (waited ? " is still in use by " : " is in use by ") +
                      holder + (waited ? " after " + duration_text(wait) : ""));
      }
      if (!waited && on_wait) on_wait(holder);
      waited = true;
      std::this_thread::sleep_for(std::min<Clock::duration>(kPollInterval, deadline - now));
      continue;
    }
    // The holder before removes the file as it lets go: a lock on a file no
    // longer at the name locks nothing, and the name is tried again.
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0 || !same_file(named, opened)) {
      ::close(fd);
      continue;
    }
    // Should the name not be written, the lock holds all the same and a
    // second program says "another program".
    const std::string holder = std::string(program) + " " + std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written = ::pwrite(fd, holder.data(), holder.size(), 0);
    }
    result.lock.emplace(FolderLock(file, fd, waited));
    return result;
  }
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : file_(std::move(other.file_)), fd_(other.fd_), waited_(other.waited_) {
  other.fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ < 0) return;
  // Removed while still held, and only if the name is still this file, so
  // that a program waiting on it sees it go and takes a new one.
  struct stat held {}, named {};
  if (::fstat(fd_, &held) == 0 && ::lstat(file_.c_str(), &named) == 0 && same_file(held, named))
    ::unlink(file_.c_str());
  ::close(fd_);
}

}  // namespace host
