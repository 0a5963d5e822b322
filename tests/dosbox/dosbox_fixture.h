// What the DOSBox tests share: DOSBox and the DOS programs found (the test
// is skipped, saying why, when either is missing), a drive C: for DOSBox
// and a data folder for the host run that start with the same files, and a
// drive D: with the DOS programs and the session's outputs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/dosbox/dosbox_run.h"
#include "tests/support/program_run.h"

namespace dosbox_test {

using Bytes = std::vector<unsigned char>;

// Files of a folder by name.
std::map<std::string, Bytes> folder_files(const std::filesystem::path& folder);

// Files and folders made immutable (chattr +i), so that even root cannot
// change or delete them, as DOS cannot a read-only file or anything on a
// write-protected disk; made normal again at the end.
class ImmutableFiles {
 public:
  ImmutableFiles() = default;
  ImmutableFiles(const ImmutableFiles&) = delete;
  ImmutableFiles& operator=(const ImmutableFiles&) = delete;
  ~ImmutableFiles();
  // False when this file system or user cannot do it. A file loses its
  // write permission bits as well.
  bool add(const std::filesystem::path& entry);

 private:
  std::vector<std::filesystem::path> files_;
};

class DosboxTest : public ::testing::Test {
 protected:
  void SetUp() override;

  std::filesystem::path drive_c() const { return work_.path() / "c"; }
  std::filesystem::path drive_d() const { return work_.path() / "d"; }
  std::filesystem::path host_folder() const { return work_.path() / "host"; }
  std::filesystem::path work() const { return work_.path(); }

  // A built DOS program (PADCONF.EXE...) copied to D:; false when it was not built.
  bool put_program(const std::string& exe);
  // The same file in DOSBox's C: and in the host run's folder.
  void put_file(const std::string& name, const Bytes& bytes);
  // Read-only in both; false (and the test is to be skipped) when it cannot be done.
  bool make_read_only(const std::string& name);
  // DOSBox's C: and the host folder as a write-protected disk.
  bool make_disk_read_only();
  std::string read_d(const std::string& name) const;

  DosboxRun run(const std::vector<std::string>& commands);
  // The batch lines of a PADCONF session: the test driver loaded, `keys`
  // fed from D:\KEYS.TXT (written here; KEYFEED's report in KEYFEED.TXT),
  // PADCONF.EXE from D: with its output in OUT.TXT and its exit status in
  // STATUS.TXT.
  std::vector<std::string> padconf_with_keys(const std::string& keys);
  // The host launcher on the host folder, headless; `script` (session
  // script lines) when not empty, and `flags` after the others.
  test_support::RunResult run_host(const std::filesystem::path& program, const std::string& driver,
                                   const std::string& script = "", const std::vector<std::string>& flags = {});

  std::filesystem::path dosbox_;

 private:
  test_support::TempFolder work_;
  ImmutableFiles immutable_;  // after work_: made changeable before the folder goes
};

// The wall time of a DOSBox run, for the test log.
void note_time(const std::string& session, const DosboxRun& run);

}  // namespace dosbox_test
