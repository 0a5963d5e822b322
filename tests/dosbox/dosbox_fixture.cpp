/*
 * Prepares a DOSBox session and a host run that start from the same files, so that a test can
 * compare what both leave behind. SetUp makes the folders for C:, D: and the host; put_file and
 * the read-only calls then act on C: and the host folder alike. padconf_with_keys writes the key
 * file and returns batch lines, which run hands to DOSBox, while run_host starts the host program
 * on its own folder. Programs have to be on D: before run, since the batch lines start them from
 * there.
 */
#include "tests/dosbox/dosbox_fixture.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <iterator>

namespace dosbox_test {

namespace fs = std::filesystem;

// The map is sorted by name, so two folders compare equal whatever order the directory iterator
// gives.
std::map<std::string, Bytes> folder_files(const fs::path& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = test_support::read_file(entry.path());
  return files;
}

ImmutableFiles::~ImmutableFiles() {
  for (const fs::path& file : files_) test_support::run_program(find_on_path("chattr"), {"-i", file.string()});
}

bool ImmutableFiles::add(const fs::path& entry) {
  const fs::path chattr = find_on_path("chattr");
  if (chattr.empty()) return false;
  // The mode changes first, because an immutable file refuses chmod.
  if (fs::is_regular_file(entry)) ::chmod(entry.c_str(), 0444);
  if (test_support::run_program(chattr, {"+i", entry.string()}).status != 0) return false;
  files_.push_back(entry);
  return true;
}

void DosboxTest::SetUp() {
  dosbox_ = find_on_path("dosbox");
  if (dosbox_.empty()) GTEST_SKIP() << "dosbox is not installed (scripts/install-deps installs it)";
  if (!fs::exists(fs::path(PADCONF_DOS_DIR) / "PADCONF.EXE"))
    GTEST_SKIP() << "the DOS programs are not built in " << PADCONF_DOS_DIR
                 << " (the dos.build test builds them; it needs g++-multilib)";
  fs::create_directories(drive_c());
  fs::create_directories(drive_d());
  fs::create_directories(host_folder());
}

bool DosboxTest::put_program(const std::string& exe) {
  const fs::path built = fs::path(PADCONF_DOS_DIR) / exe;
  if (!fs::exists(built)) return false;
  fs::copy_file(built, drive_d() / exe, fs::copy_options::overwrite_existing);
  return true;
}

void DosboxTest::put_file(const std::string& name, const Bytes& bytes) {
  test_support::write_file(drive_c() / name, bytes);
  test_support::write_file(host_folder() / name, bytes);
}

bool DosboxTest::make_read_only(const std::string& name) {
  // If the second call fails, the C: file stays immutable until the fixture is destroyed.
  return immutable_.add(drive_c() / name) && immutable_.add(host_folder() / name);
}

// Call this after put_file: an immutable folder takes no new entries.
bool DosboxTest::make_disk_read_only() { return immutable_.add(drive_c()) && immutable_.add(host_folder()); }

std::string DosboxTest::read_d(const std::string& name) const {
  // The bytes are kept as they are, so expected text has to include DOS's CR LF.
  const Bytes bytes = test_support::read_file(drive_d() / name);
  return std::string(bytes.begin(), bytes.end());
}

DosboxRun DosboxTest::run(const std::vector<std::string>& commands) {
  return run_dosbox(dosbox_, work() / "dosbox", drive_c(), drive_d(), commands);
}

std::vector<std::string> DosboxTest::padconf_with_keys(const std::string& keys) {
  test_support::write_text(drive_d() / "KEYS.TXT", keys);
  std::vector<std::string> commands{"D:\\TOUCHDRV > NUL", "D:\\KEYFEED D:\\KEYS.TXT > D:\\KEYFEED.TXT",
                                    "D:\\PADCONF.EXE > D:\\OUT.TXT"};
  // These lines come straight after PADCONF.EXE, because another program in between would replace
  // its ERRORLEVEL.
  for (const std::string& line : status_lines("D:\\STATUS.TXT")) commands.push_back(line);
  return commands;
}

test_support::RunResult DosboxTest::run_host(const fs::path& program, const std::string& driver,
                                             const std::string& script, const std::vector<std::string>& flags) {
  std::vector<std::string> args{"--dir", host_folder().string(), "--display", "none", "--driver", driver};
  if (!script.empty()) {
    const fs::path file = work() / "host.script";
    test_support::write_text(file, script);
    args.insert(args.end(), {"--script", file.string()});
  }
  args.insert(args.end(), flags.begin(), flags.end());
  return test_support::run_program(program, args);
}

void note_time(const std::string& session, const DosboxRun& run) {
  std::cout << "[ DOSBox   ] " << session << ": " << run.seconds << " s\n";
  ::testing::Test::RecordProperty("dosbox_seconds", std::to_string(run.seconds));
}

}  // namespace dosbox_test
