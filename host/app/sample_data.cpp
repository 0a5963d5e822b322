#include "host/app/sample_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "host/pc/dos/folder_dos.h"
#include "pc/dos_calls.h"
#include "pc/file_replace.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// Whether the first-run file still has to be made: it is missing, or the
// empty file an earlier first run left when it could not write it.
bool still_to_make(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode) && st.st_size == 0;
}

}  // namespace

void mark_first_run(const fs::path& folder) {
  // O_EXCL and no link followed: the mark is made in the folder itself or
  // not at all.
  const int fd = ::open((folder / kFirstRunMark).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

bool first_run_marked(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(folder / kFirstRunMark, ec));
}

std::vector<std::string> finish_first_run(const fs::path& folder) {
  std::error_code ec;
  const fs::path mark = folder / kFirstRunMark;
  if (!first_run_marked(folder)) return {};
  std::vector<std::string> failures;
  const fs::path file = folder / kSamplePortFileName;
  if (still_to_make(file)) {
    // The file is written as the programs write theirs, through the safe
    // rewrite: a full disk leaves no empty or partial file behind.
    FolderDos dos(folder);
    const std::string_view name = kSamplePortFileName;
    std::array<char, pc::kMaxDosPath + pc::kTemporaryPathExtra + 1> temporary_name{};
    ::unlink(file.c_str());  // the empty one an earlier try left, if any
    const pc::ReplaceOutcome outcome =
        pc::replace_file(dos, name, pc::temporary_path(name, temporary_name), kSamplePortFile);
    if (outcome != pc::ReplaceOutcome::kReplaced) {
      failures.push_back("cannot write the first-run file " + file.string() +
                         (outcome == pc::ReplaceOutcome::kDiskFull ? " (the disk is full)" : "") +
                         "; the next start tries again");
    }
  }
  if (failures.empty()) fs::remove(mark, ec);
  return failures;
}

}  // namespace host
