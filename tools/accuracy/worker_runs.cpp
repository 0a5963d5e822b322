/*
 * Forks worker processes, each with a pipe of its own back to the parent, and merges their results
 * into run order. A worker writes one record per run; the parent polls the pipes, cuts the bytes
 * into whole records and holds early ones back until their turn. The first error ends the loop,
 * after which the workers are stopped and reaped and the error is thrown.
 */
#include "tools/accuracy/worker_runs.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <stdexcept>
#include <vector>

#include "host/base/write_all.h"

namespace accuracy {
namespace {

// What a worker sends: 'R', the run's index, 0 or 1, the line's length and
// bytes; or 'E', a message's length and bytes, and nothing after it.
void put_word(std::string& out, uint32_t v) {
  // Low byte first, as word_at reads it back: 0x0102 is sent as 02 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

[[noreturn]] void work(int fd, int first, int step, int count, const std::function<RunOutcome(int)>& run) {
  int status = 0;
  try {
    for (int i = first; i < count; i += step) {
      const RunOutcome outcome = run(i);
      std::string record = "R";
      put_word(record, static_cast<uint32_t>(i));
      record.push_back(outcome.passed ? 1 : 0);
      put_word(record, static_cast<uint32_t>(outcome.printed.size()));
      record += outcome.printed;
      // A failed write may leave half a record in the pipe, so nothing more can follow it.
      if (!host::write_all(fd, record.data(), record.size())) break;
    }
  } catch (const std::exception& e) {
    std::string record = "E";
    const std::string message = e.what();
    put_word(record, static_cast<uint32_t>(message.size()));
    record += message;
    host::write_all(fd, record.data(), record.size());
    status = 1;
  }
  ::close(fd);
  // Not exit(): this process's copies of the parent's buffers and files are
  // not the worker's to flush or close.
  ::_exit(status);
}

// One worker's pipe and what came through it so far.
struct Worker {
  // A pid and fd of -1 mark a worker that was not started; polling and cleanup pass over it.
  pid_t pid = -1;
  int fd = -1;
  std::string pending;
  // Set at end of file or on a read error; the descriptor stays open until the cleanup.
  bool ended = false;
};

// The caller makes sure that four bytes are there. The unsigned char step keeps a byte of 0x80 or
// more from spreading its sign over the higher bytes.
uint32_t word_at(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + static_cast<size_t>(i)])) << (8 * i);
  return v;
}

// Takes the whole records out of `w.pending`; an error record's message
// goes to `error`.
void take_records(Worker& w, std::map<int, RunOutcome>& arrived, std::string& error) {
  for (;;) {
    const std::string& p = w.pending;
    if (p.empty()) return;
    if (p[0] == 'E') {
      if (p.size() < 5 || p.size() < 5 + word_at(p, 1)) return;
      error = p.substr(5, word_at(p, 1));
      w.pending.clear();
      return;
    }
    // The fixed part takes 10 bytes: the letter, index at 1, result at 5, length at 6. With 70
    // bytes of text the record waits until 80 are pending.
    if (p.size() < 10 || p.size() < 10 + word_at(p, 6)) return;
    const auto index = static_cast<int>(word_at(p, 1));
    // p refers to w.pending itself, so the length and text must be taken out before the erase.
    const size_t length = word_at(p, 6);
    arrived[index] = RunOutcome{p.substr(10, length), p[5] != 0};
    w.pending.erase(0, 10 + length);
  }
}

}  // namespace

int processors_to_use(int most) {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int available = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
  // A limit of 0 or less counts as 1, which keeps the clamp's bounds in order: 8 processors with a
  // limit of 4 give 4, with a limit of 0 give 1.
  return std::clamp(available, 1, std::max(1, most));
}

void run_in_workers(int count, int workers, const std::function<RunOutcome(int)>& run,
                    const std::function<void(int, const RunOutcome&)>& each) {
  workers = std::min(workers, count);
  if (workers <= 1) {
    for (int i = 0; i < count; ++i) each(i, run(i));
    return;
  }
  // What this process printed so far is out before the workers copy it.
  std::cout.flush();
  std::fflush(nullptr);
  std::vector<Worker> pool(static_cast<size_t>(workers));
  std::string error;
  for (int w = 0; w < workers; ++w) {
    // The parent keeps the read end and the worker the write end. The parent must close its write
    // end before the next fork, or end of file would not arrive when this worker ends.
    int ends[2];
    if (::pipe(ends) != 0) {
      error = std::string("cannot start a worker process: ") + std::strerror(errno);
      break;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ends[0]);
      // The fork also copied the read ends of earlier pipes. Left open here, they would keep those
      // workers' writes from failing once the parent has closed its own.
      for (int before = 0; before < w; ++before) ::close(pool[static_cast<size_t>(before)].fd);
      work(ends[1], w, workers, count, run);
    }
    ::close(ends[1]);
    if (pid < 0) {
      ::close(ends[0]);
      error = std::string("cannot start a worker process: ") + std::strerror(errno);
      break;
    }
    pool[static_cast<size_t>(w)].pid = pid;
    pool[static_cast<size_t>(w)].fd = ends[0];
  }

  std::map<int, RunOutcome> arrived;
  int next = 0;
  while (error.empty() && next < count) {
    std::vector<pollfd> watched;
    std::vector<Worker*> of;
    for (Worker& w : pool) {
      if (w.fd < 0 || w.ended) continue;
      watched.push_back(pollfd{w.fd, POLLIN, 0});
      of.push_back(&w);
    }
    if (watched.empty()) {
      error = "a worker process ended before its runs were done";
      break;
    }
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot wait for the worker processes: ") + std::strerror(errno);
      break;
    }
    for (size_t i = 0; i < watched.size(); ++i) {
      // A hang-up is read as well, since data may still wait in the pipe; only a read of 0 bytes
      // shows its end.
      if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = ::read(watched[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        of[i]->ended = true;
        continue;
      }
      of[i]->pending.append(buffer, static_cast<size_t>(n));
      take_records(*of[i], arrived, error);
    }
    // If run 2 arrives before run 1 it stays in the map; once run 1 is there, both are handed on
    // in this loop.
    for (auto found = arrived.find(next); error.empty() && found != arrived.end(); found = arrived.find(next)) {
      each(next, found->second);
      arrived.erase(found);
      ++next;
    }
  }

  for (Worker& w : pool) {
    if (w.pid > 0 && !error.empty()) ::kill(w.pid, SIGTERM);
    // Closing comes before waiting, so that a worker blocked on a full pipe cannot hold up
    // waitpid.
    if (w.fd >= 0) ::close(w.fd);
    if (w.pid > 0) {
      int status = 0;
      while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  // Thrown only now, when every started worker has been reaped.
  if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace accuracy
