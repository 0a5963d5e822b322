// DOS console output: what a program writes to standard output or standard
// error goes to the screen through the BIOS teletype, one byte at a time
// (the teletype interprets CR, LF, BS and BEL), and is copied to the sink.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

namespace host {

class ConsoleSink;

class DosConsole {
 public:
  static constexpr int kStdout = 1;
  static constexpr int kStderr = 2;

  explicit DosConsole(std::function<void(uint8_t)> tty) : tty_(std::move(tty)) {}

  void set_sink(ConsoleSink* sink) { sink_ = sink; }
  // `handle` is kStdout or kStderr, as the sink sees it.
  void write(int handle, std::span<const uint8_t> bytes);

 private:
  std::function<void(uint8_t)> tty_;
  ConsoleSink* sink_ = nullptr;
};

}  // namespace host
