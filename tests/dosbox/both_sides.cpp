/*
 * Runs one session under DOSBox and on the host and compares what each leaves behind. The
 * session's programs and start files are put on the DOS drive first, then the commands are built
 * as a list and run in one go, and the host program runs afterwards with the same keys. Exit
 * status, console output and the names and bytes of the remaining files must then agree. A missing
 * program or a file that cannot be protected skips the test, while a failed step in the run itself
 * fails it.
 */
#include "tests/dosbox/both_sides.h"

#include <map>
#include <optional>

namespace dosbox_test {

namespace {

// The paths are fixed at build time by macros. PORTCONF's may be undefined, and then, as for an
// unknown name, the empty result makes the caller skip the session.
std::optional<std::filesystem::path> host_program(const std::string& program) {
  if (program == "PADCONF") return std::filesystem::path(PADCONF_PROGRAM);
#ifdef PORTCONF_PROGRAM
  if (program == "PORTCONF") return std::filesystem::path(PORTCONF_PROGRAM);
#endif
  return std::nullopt;
}

// The first difference of two files, for a message that says where.
std::string difference(const Bytes& host, const Bytes& dos) {
  // Sizes are compared first, so the loop below can index both files with one counter. An empty
  // string means that the files are equal.
  if (host.size() != dos.size())
    return "host " + std::to_string(host.size()) + " bytes, DOS " + std::to_string(dos.size()) + " bytes";
  for (size_t i = 0; i < host.size(); ++i)
    if (host[i] != dos[i])
      return "byte " + std::to_string(i) + ": host " + std::to_string(host[i]) + ", DOS " + std::to_string(dos[i]);
  return "";
}

std::vector<std::string> names(const std::map<std::string, Bytes>& files) {
  std::vector<std::string> n;
  for (const auto& [name, bytes] : files) n.push_back(name);
  return n;
}

}  // namespace

void BothSidesTest::expect_same_outcome(const Session& s) {
  const std::optional<std::filesystem::path> host = host_program(s.program);
  const std::string exe = std::string(s.program) + ".EXE";
  // The skip and assert macros return from this function, so nothing after them runs, but the test
  // that called it goes on.
  if (!host) GTEST_SKIP() << "the host build has no " << s.program;
  if (!put_program(exe)) GTEST_SKIP() << exe << " is not built";
  ASSERT_TRUE(put_program("TOUCHDRV.EXE"));
  ASSERT_TRUE(put_program("KEYFEED.EXE"));
  if (std::string(s.program) == "PADCONF" && !s.without_calibration_program) {
    ASSERT_TRUE(put_program("PADCALIB.EXE"));
  }
  for (const StartFile& f : s.files) {
    // The file has to be written before it is made read-only; the other way round the write itself
    // would be refused.
    put_file(f.name, f.bytes);
    if (f.read_only && !make_read_only(f.name))
      GTEST_SKIP() << "cannot make " << f.name << " read-only for DOSBox here (chattr +i needs root on ext4)";
  }
  // Protecting the whole drive comes after every program and start file is in place, since nothing
  // more can be put on it. The key file and the redirected outputs go to drive D: instead.
  if (s.read_only_disk && !make_disk_read_only())
    GTEST_SKIP() << "cannot write-protect drive C: for DOSBox here (chattr +i needs root on ext4)";

  std::vector<std::string> commands;
  if (s.touch_driver) commands.push_back("D:\\TOUCHDRV > D:\\DRIVER.TXT");
  if (!s.keys.empty()) {
    test_support::write_text(drive_d() / "KEYS.TXT", s.keys);
    // The feeder is started ahead of the program, so that the keys are ready when the program
    // begins to ask for them.
    commands.push_back("D:\\KEYFEED D:\\KEYS.TXT > D:\\KEYFEED.TXT");
  }
  commands.push_back("D:\\" + exe + " > D:\\OUT.TXT");
  // The status lines follow the program directly, because another program run in between would
  // replace its exit status.
  for (const std::string& line : status_lines("D:\\STATUS.TXT")) commands.push_back(line);

  const DosboxRun dos = run(commands);
  note_time(s.name, dos);
  ASSERT_TRUE(dos.finished) << "DOSBox did not finish the session\n" << dos.log;
  // The host's plain mouse driver stands for DOSBox's own.
  const test_support::RunResult h = run_host(*host, s.touch_driver ? "touch" : "mouse", s.keys, s.host_flags);
  SCOPED_TRACE("test driver: " + read_d("DRIVER.TXT") + "key feeder: " + read_d("KEYFEED.TXT") + "host stderr: " + h.err);

  // The DOS side writes its status as a line of text, so the host's number gets the same ending: 0
  // becomes "0\r\n".
  EXPECT_EQ(read_d("STATUS.TXT"), std::to_string(h.status) + "\r\n");
  EXPECT_EQ(read_d("OUT.TXT"), h.out);
  const auto host_files = folder_files(host_folder());
  const auto dos_files = folder_files(drive_c());
  // This must stop the function when the names differ, because the loop below looks each host file
  // up with at(), which throws for a name the DOS side lacks.
  ASSERT_EQ(names(dos_files), names(host_files));
  for (const auto& [name, bytes] : host_files) EXPECT_EQ(difference(bytes, dos_files.at(name)), "") << name;
  if (!s.changed.empty()) {
    ASSERT_TRUE(host_files.count("QMPS2.INI"));
    const Bytes& saved = host_files.at("QMPS2.INI");
    for (const auto& [offset, value] : s.changed) {
      // The offset is checked before it is used, since a short settings file would otherwise be
      // read past its end.
      ASSERT_LT(offset, saved.size());
      EXPECT_EQ(saved[offset], value) << "settings byte " << offset;
    }
  }
}

}  // namespace dosbox_test
