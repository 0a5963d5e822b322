/*
 * Starts a child program with its stdout and stderr tied to two pipes, drains both in one poll
 * loop until each reaches end of file, and only then reaps the child and reduces its wait status
 * to one number. Reading both pipes together matters: a child blocked on a full pipe would never
 * finish if the other were read first. Scripted sessions only build an argument list on top of
 * this. The scratch folder and the file helpers supply the data such runs work on.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace test_support {

RunResult run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                      int kill_after_seconds) {
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Stdin reads as end of file at once, so a child can't wait on the test's own terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);

  // Pointers are taken only once this vector is complete, since growing it could move the strings;
  // posix_spawn wants writable char* and a null pointer at the end.
  std::vector<std::string> argv_text{program.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write ends, or the reads below would never see end of file and the
  // loop would not finish.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (rc != 0) throw std::runtime_error("cannot start " + program.string());

  RunResult result;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_fds = 2;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kill_after_seconds);
  bool killed = false;
  while (open_fds > 0) {
    // -1 lets poll wait without limit. With a limit of 2 s and 500 ms gone, the wait is 1500 ms;
    // past the deadline it is held at 0, because a negative value would mean no limit again.
    int wait_ms = -1;
    if (kill_after_seconds > 0 && !killed) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      wait_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    const int ready = poll(fds, 2, wait_ms);
    if (ready < 0) break;
    if (ready == 0) {
      // The time is up: the program blocked or hangs.
      kill(pid, SIGKILL);
      killed = true;
      // The loop goes on after the kill to collect what is still in the pipes.
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      // A closed pipe has fd -1, which poll ignores. POLLHUP counts too, as a hang-up may come
      // without data; read then returns 0 and the pipe is retired.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      } else {
        sinks[i]->append(buf, static_cast<size_t>(n));
      }
    }
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  // Death by SIGKILL, signal 9, gives 137.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return result;
}

// `extra` comes last on the command line, and the run has no time limit.
RunResult run_session(const std::filesystem::path& program, const std::filesystem::path& folder,
                      const std::string& script, const std::filesystem::path& script_file,
                      const std::vector<std::string>& extra) {
  std::vector<std::string> args{"--dir", folder.string()};
  if (!script.empty()) {
    write_text(script_file, script);
    args.insert(args.end(), {"--script", script_file.string()});
  } else {
    args.insert(args.end(), {"--display", "none"});
  }
  args.insert(args.end(), extra.begin(), extra.end());
  return run_program(program, args);
}

TempFolder::TempFolder() {
  // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real folder name.
  std::string pattern = (std::filesystem::temp_directory_path() / "padconf-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Folders a test made read-only must be writable again to be removed.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  // The iterator above yields only what is inside the folder, so the folder itself needs its own
  // call.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::vector<unsigned char> read_file(const std::filesystem::path& file) {
  // A file that can't be opened gives an empty vector, the same as an empty file.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> folder_listing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // directory_iterator promises no order; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace test_support
