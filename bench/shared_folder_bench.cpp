// Many headless padconf sessions on one data folder at once, each changing
// both pointer speeds on the Mouse Speed page and saving them, in parallel
// streams, with two readers watching QMPS2.INI the whole time: one that
// takes the folder's lock between sessions (as every program does) and one
// that just reads. Prints how many sessions ran, waited for the folder,
// stopped with the message naming the program that had it, or failed, and
// what the readers found.
//
//   shared_folder_bench [SESSIONS [STREAMS]]     (default 2000 sessions, 6 streams)
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/pc/dos/folder_lock.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A status of -1 stays in place when the program could not be started at all, so main() counts
// such a session as failed.
struct Run {
  int status = -1;
  std::string out, err;
};

// Runs args[0] by its path, with no search of PATH, and collects both output streams until the
// child closes them. Each call keeps its pipes and buffers to itself, so the worker threads can
// call it at the same time.
Run run(const std::vector<std::string>& args) {
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  std::vector<std::string> text = args;
  // The pointers lead into the strings of `text`, which must stay unchanged until the spawn has
  // been made.
  std::vector<char*> argv;
  for (auto& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up its own write ends. While it held them, read() could never report the end
  // of the output and the loop below would not finish.
  close(out_pipe[1]);
  close(err_pipe[1]);
  Run result;
  if (rc != 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    return result;
  }
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  // Both pipes are drained together: a child that filled one while the parent waited on the other
  // would block for good. A finished pipe gets descriptor -1, which poll() passes over.
  for (int open_fds = 2; open_fds > 0;) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      } else {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      }
    }
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  // A death by signal is told as a shell does: signal 9 gives 137.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return result;
}

// A file that cannot be opened gives an empty result, the same as an empty file, which is why
// judge() is told separately whether the file was there.
Bytes read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string keys(const std::string& key, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += "key " + key + "\n";
  return lines;
}

// Both speeds set on the Mouse Speed page (1-20, 5 % a step), then saved.
std::string speed_session(int horizontal, int vertical) {
  // The pair as the file holds it, in hex: speeds 5 and 7 give "0507", looked for at offset 7. In
  // the keys, 20 times Left reaches the lowest step from wherever the slider stands, then 4 and 6
  // times Right lead to 5 and 7, shown as 25% and 35%.
  char bytes[8];
  std::snprintf(bytes, sizeof bytes, "%02X%02X", horizontal, vertical);
  return "expect \"Save & Exit\"\n" + keys("Up", 3) + "key Enter\nexpect-at 8 19 \" Adjustment \"\n" +
         "key Space\nexpect-at 6 20 \"[ ]\"\nkey Tab\n" + keys("Left", 20) + keys("Right", horizontal - 1) +
         "key Down\n" + keys("Left", 20) + keys("Right", vertical - 1) + "key Tab\nkey Right\nkey Enter\n" +
         "expect \"Horizontal " + std::to_string(horizontal * 5) + "%, Vertical " + std::to_string(vertical * 5) +
         "%\"\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\nexpect-file QMPS2.INI " + bytes + "@7\n";
}

// A look adds one to `reads` and at most one to the other counts, so the sound looks are `reads`
// less the rest. Each Look has a single thread writing to it, and main() prints it after that
// thread has been joined.
struct Look {
  long reads = 0, missing = 0, empty = 0, short_or_long = 0, reverted = 0;
};

// What a look at the file found, against the settings no session changes
// and the two speed pairs the sessions set.
void judge(const Bytes& now, bool there, const Bytes& start, Look& look) {
  ++look.reads;
  if (!there) {
    ++look.missing;
    return;
  }
  if (now.empty()) {
    ++look.empty;
    return;
  }
  // This comes before the bytes are indexed: main() has made sure that `start` has 528 bytes, so
  // an equal size means offsets 7 and 8 exist.
  if (now.size() != start.size()) {
    ++look.short_or_long;
    return;
  }
  // The speeds found are copied into the expected bytes, so the comparison covers everything else.
  // A mixed pair such as 5 and 5, or byte 3 no longer being 3, counts as set back.
  Bytes want = start;
  const bool pair = (now[7] == 5 && now[8] == 7) || (now[7] == 7 && now[8] == 5);
  want[7] = now[7];
  want[8] = now[8];
  if (!pair || now != want) ++look.reverted;
}

}  // namespace

int main(int argc, char** argv) {
  const int sessions = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int streams = argc > 2 ? std::atoi(argv[2]) : 6;
  // atoi() gives 0 for text that is no number, so such an argument ends here as well.
  if (sessions < 1 || streams < 1) {
    std::fprintf(stderr, "usage: shared_folder_bench [SESSIONS [STREAMS]]\n");
    return 2;
  }
  std::string root_name = (fs::temp_directory_path() / "padconf-shared-XXXXXX").string();
  if (!mkdtemp(root_name.data())) return 1;
  const fs::path root = root_name, folder = root / "data", settings = folder / "QMPS2.INI";
  write_file(root / "leave.script", "key Esc\nexpect \"Save All Settings To\"\nkey Enter\n");
  if (run({PADCONF_PROGRAM, "--dir", folder.string(), "--script", (root / "leave.script").string()}).status != 0) {
    std::fprintf(stderr, "the first run on %s failed\n", folder.c_str());
    return 1;
  }
  write_file(root / "a.script", speed_session(5, 7));
  write_file(root / "b.script", speed_session(7, 5));
  // Puts the pair 5 and 7 into the file before any reader starts, since judge() accepts no speeds
  // but those of the two scripts.
  run({PADCONF_PROGRAM, "--dir", folder.string(), "--script", (root / "a.script").string()});
  // Settings no session touches, away from their defaults: feedback,
  // acceleration, a calibration record.
  Bytes start = read_file(settings);
  if (start.size() != 528) return 1;
  start[3] = 3;
  start[6] = 2;
  start[12 + 4 * 12] = 77;
  {
    // Written before any thread exists, so no lock is needed. From here on `start` does not
    // change, and both readers compare against it without a mutex.
    std::ofstream out(settings, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(start.data()), static_cast<std::streamsize>(start.size()));
  }

  std::atomic<bool> done{false};
  std::atomic<int> next{0};
  Look locked_look, plain_look;
  long lock_failures = 0;
  std::thread locked_reader([&] {
    while (!done) {
      host::FolderLockResult locked = host::FolderLock::take(folder, "reader", std::chrono::seconds(60));
      // Without the lock the file is not looked at. The failure only adds a note to the printed
      // line and leaves the exit status alone.
      if (!locked.lock) {
        ++lock_failures;
        continue;
      }
      std::error_code ec;
      const bool there = fs::exists(settings, ec);
      judge(read_file(settings), there, start, locked_look);
      // Let go before the sleep, so that sessions can have the folder in the pause.
      locked.lock.reset();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::thread plain_reader([&] {
    while (!done) {
      const int fd = ::open(settings.c_str(), O_RDONLY);
      if (fd < 0) {
        judge({}, false, start, plain_look);
        continue;
      }
      // Larger than the 528 bytes expected, so a file that has grown shows up as a wrong size
      // instead of being cut to fit. A failed read is counted as empty.
      Bytes now(1024);
      const ssize_t n = ::read(fd, now.data(), now.size());
      ::close(fd);
      now.resize(n > 0 ? static_cast<size_t>(n) : 0);
      judge(now, true, start, plain_look);
    }
  });

  std::mutex mutex;
  long ok = 0, waited = 0, stopped = 0, failed = 0;
  std::string first_stop, first_failure;
  const auto began = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  // Even streams set 5 and 7, odd ones 7 and 5, so with two or more streams the speeds keep
  // changing. `s` is captured by value because the loop moves on while the thread runs.
  for (int s = 0; s < streams; ++s)
    workers.emplace_back([&, s] {
      const std::string script = (root / (s % 2 ? "b.script" : "a.script")).string();
      // The streams share one counter: each number below `sessions` is handed out once, and a
      // faster stream simply takes more of them.
      while (next++ < sessions) {
        const Run r = run({PADCONF_PROGRAM, "--dir", folder.string(), "--script", script});
        // Taken after the session has ended, so the sessions overlap and only the tallying is done
        // one at a time.
        const std::lock_guard lock(mutex);
        // Counted beside the outcome, not as one: a session that waited also adds to saved,
        // stopped or failed, and those three sum to `sessions`.
        if (r.err.find("; waiting up to") != std::string::npos) ++waited;
        if (r.status == 2 && r.err.find("; end that program first") != std::string::npos) {
          if (first_stop.empty()) first_stop = r.err;
          ++stopped;
        } else if (r.status != 0 || r.out.find("FAILED") != std::string::npos) {
          if (first_failure.empty()) first_failure = r.err + r.out;
          ++failed;
        } else {
          ++ok;
        }
      }
    });
  for (std::thread& w : workers) w.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Set once the workers are joined, so the readers watch through the last session. The time was
  // taken before this, so the readers' ending is not part of it.
  done = true;
  locked_reader.join();
  plain_reader.join();
  Look last;
  judge(read_file(settings), fs::exists(settings), start, last);

  std::printf("%d sessions in %d parallel streams on one folder, %.1f s (%.1f sessions/s)\n", sessions, streams,
              seconds, sessions / seconds);
  std::printf("  saved OK: %ld, waited for the folder: %ld, stopped with the message: %ld, failed: %ld\n", ok, waited,
              stopped, failed);
  std::printf("  reader taking the lock: %ld reads, missing %ld, empty %ld, wrong size %ld, set back %ld%s\n",
              locked_look.reads, locked_look.missing, locked_look.empty, locked_look.short_or_long,
              locked_look.reverted, lock_failures ? " (lock not had at times)" : "");
  std::printf("  reader without the lock: %ld reads, missing %ld, empty %ld, wrong size %ld, set back %ld\n",
              plain_look.reads, plain_look.missing, plain_look.empty, plain_look.short_or_long, plain_look.reverted);
  std::printf("  the file at the end: %s\n",
              last.missing || last.empty || last.short_or_long || last.reverted ? "NOT as set" : "as set");
  if (!first_stop.empty()) std::printf("  first stop: %s", first_stop.c_str());
  if (!first_failure.empty()) std::printf("  first failure: %s\n", first_failure.c_str());
  std::error_code ec;
  fs::remove_all(root, ec);
  // Sessions stopped with the message, the findings of the reader without the lock and the last
  // look are printed but do not affect the status.
  return failed == 0 && locked_look.missing + locked_look.empty + locked_look.short_or_long + locked_look.reverted == 0
             ? 0
             : 1;
}
