// One data folder, one program at a time. Each program that runs on the
// folder (padconf, portconf, and padconf-settings while it writes) holds an
// advisory lock (flock) on a lock file in it for as long as it runs; the
// kernel lets go of the lock when the process ends, however it ends, so a
// crash never leaves the folder locked. The file names its holder (program
// and process id) for the message a second program gives, and is removed
// when the holder lets go.
//
// The file's name holds '+', which no DOS name may, so no program on drive
// C: can open, replace or delete it, and the emulated DOS never lists it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::string_view kFolderLockName = ".padconf+lock";

struct FolderLockResult;

class FolderLock {
 public:
  // Takes the lock of `folder` for `program`, waiting up to `wait` while
  // another program holds it (`on_wait` is told who that is, once, as the
  // wait begins). A folder marked read-only, or one this user cannot write,
  // gets a lock that holds nothing: no program can change anything in it.
  static FolderLockResult take(const std::filesystem::path& folder, std::string_view program,
                               std::chrono::milliseconds wait,
                               const std::function<void(const std::string& holder)>& on_wait = {});

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

  bool waited() const { return waited_; }

 private:
  FolderLock(std::filesystem::path file, int fd, bool waited) : file_(std::move(file)), fd_(fd), waited_(waited) {}
  std::filesystem::path file_;
  int fd_ = -1;
  bool waited_ = false;
};

struct FolderLockResult {
  std::optional<FolderLock> lock;
  // Without the lock: whether another program holds it, and a message
  // naming the folder and that program ("the data folder DIR is in use by
  // portconf (process 1234)"), or what is wrong with the lock file.
  bool in_use = false;
  std::string message;
};

}  // namespace host
