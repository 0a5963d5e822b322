// The tool run as a user runs it, on entries a careless user or someone who
// can write into the folder might leave: nothing blocks, nothing outside the
// folder is written, and what is refused is named.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/settings_tool/tool_fixture.h"

namespace settings_tool {
namespace {

namespace fs = std::filesystem;

const std::string kSecret = "SECRET-OUTSIDE-THE-FOLDER";

// A run killed because it blocked ends with this status.
constexpr int kBlocked = 128 + 9;

test_support::RunResult run_real_tool(const std::vector<std::string>& args) {
  return test_support::run_program(SETTINGS_PROGRAM, args, 10);
}

// A folder of settings files and a folder beside it that must stay as it is.
class HostileFileTest : public ::testing::Test {
 protected:
  HostileFileTest() {
    fs::create_directories(data_);
    fs::create_directories(outside_);
    test_support::write_text(outside_ / "victim", kSecret);
  }
  std::string victim() const {
    const auto bytes = test_support::read_file(outside_ / "victim");
    return std::string(bytes.begin(), bytes.end());
  }

  test_support::TempFolder root_;
  fs::path data_ = root_ / "data";
  fs::path outside_ = root_ / "outside";
};

enum class Special { Fifo, Device, Socket };

const char* special_name(Special kind) {
  switch (kind) {
    case Special::Fifo: return "a FIFO";
    case Special::Device: return "a device";
    case Special::Socket: return "a socket";
  }
  return "?";
}

// Makes `kind` at `at`; false where this system does not let the test make
// it (a device node needs privileges).
bool make_special(Special kind, const fs::path& at) {
  switch (kind) {
    case Special::Fifo: return ::mkfifo(at.c_str(), 0644) == 0;
    case Special::Device: return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // like /dev/null
    case Special::Socket: {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (fd < 0 || at.string().size() >= sizeof address.sun_path) return false;
      std::copy_n(at.c_str(), at.string().size(), address.sun_path);
      const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      ::close(fd);  // the entry stays
      return bound;
    }
  }
  return false;
}

// Every command that reads a file, on each kind of entry that is no regular
// file: the run ends at once, says what the entry is, and leaves it alone.
TEST_F(HostileFileTest, CommandsOnAnEntryThatIsNoRegularFileNeitherBlockNorWrite) {
  const fs::path good = data_ / "GOOD.INI";
  test_support::write_file(good, default_settings_file());
  for (Special kind : {Special::Fifo, Special::Device, Special::Socket}) {
    const fs::path entry = data_ / "ODD.INI";
    fs::remove(entry);
    if (!make_special(kind, entry)) continue;
    const std::vector<std::vector<std::string>> commands = {
        {"show", entry.string()},
        {"show", "--json", entry.string()},
        {"set", entry.string(), "feedback=1"},
        {"diff", entry.string(), good.string()},
        {"diff", good.string(), entry.string()},
        {"new", "--force", entry.string()},
        {"new", entry.string()},
    };
    for (const auto& command : commands) {
      SCOPED_TRACE(command[0] + " " + command[1] + " on " + special_name(kind));
      const auto run = run_real_tool(command);
      EXPECT_NE(run.status, kBlocked) << "the run blocked";
      EXPECT_EQ(run.status, 3) << run.err;
      EXPECT_NE(run.err.find(entry.string() + ": " + special_name(kind) + ", not a regular file"), std::string::npos)
          << run.err;
      std::vector<std::string> left;
      for (const auto& e : fs::directory_iterator(data_)) left.push_back(e.path().filename().string());
      std::sort(left.begin(), left.end());
      EXPECT_EQ(left, (std::vector<std::string>{"GOOD.INI", "ODD.INI"})) << "something was made beside it";
      struct stat st {};
      ASSERT_EQ(::lstat(entry.c_str(), &st), 0);
      EXPECT_FALSE(S_ISREG(st.st_mode)) << "the entry was replaced";
    }
  }
}

TEST_F(HostileFileTest, AHardLinkAtTheTemporaryNameIsNotWrittenThrough) {
  const fs::path file = data_ / "QMPS2.INI";
  test_support::write_file(file, default_settings_file());
  fs::create_hard_link(outside_ / "victim", data_ / "QMPS2.$$$");
  const auto run = run_real_tool({"set", file.string(), "feedback=1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(victim(), kSecret);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 1u) << "the settings file shares its bytes with the file outside";
  EXPECT_EQ(test_support::read_file(file), with_byte(default_settings_file(), 3, 1));
}

TEST_F(HostileFileTest, SetOnALinkWritesThroughItToAFileInTheFolder) {
  const fs::path target = data_ / "real.ini";
  test_support::write_file(target, default_settings_file());
  fs::create_symlink("real.ini", data_ / "QMPS2.INI");
  const auto run = run_real_tool({"set", (data_ / "QMPS2.INI").string(), "feedback=1"});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::is_symlink(fs::symlink_status(data_ / "QMPS2.INI"))) << "the link was replaced by a file";
  EXPECT_EQ(test_support::read_file(target), with_byte(default_settings_file(), 3, 1));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(data_)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"QMPS2.INI", "real.ini"}));
}

TEST_F(HostileFileTest, SetOnALinkOutOfItsFolderWritesNothing) {
  test_support::write_file(outside_ / "settings.ini", default_settings_file());
  fs::create_symlink(outside_ / "settings.ini", data_ / "QMPS2.INI");
  const auto run = run_real_tool({"set", (data_ / "QMPS2.INI").string(), "feedback=1"});
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_NE(run.err.find((data_ / "QMPS2.INI").string() + ": is a link that leads out of its folder"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(data_ / "QMPS2.INI")));
  EXPECT_EQ(test_support::read_file(outside_ / "settings.ini"), default_settings_file());
  EXPECT_EQ(std::distance(fs::directory_iterator(data_), fs::directory_iterator{}), 1) << "nothing made beside it";
}

}  // namespace
}  // namespace settings_tool
