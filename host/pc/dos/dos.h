// DOS at INT 21h: files on drive C: (one host folder), console output, exit.
// Handles 0-4 are the standard devices (output to 0, 1 and 2 is the console,
// input reads nothing); files get handles 5 to 19.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"

namespace host {

class Memory;
class ConsoleSink;

class Dos {
 public:
  // `tty` puts one character on the screen at the cursor, as the video BIOS
  // teletype does; console output goes there and to the sink.
  Dos(Memory& memory, std::filesystem::path drive_c, std::function<void(uint8_t)> tty);
  ~Dos();

  void int21(pc::Regs&);  // AH=4Ch throws ProgramExit
  void set_sink(ConsoleSink* sink);

  // A file the programs made on drive C: or gave its name by a rename (a
  // rewrite's new copy taking the old one's place), and that is still there.
  struct WrittenFile {
    std::string dos_name;             // "C:\QMPS2.INI"
    std::filesystem::path host_path;  // the file in the host folder
  };
  // In the order they were first written.
  std::vector<WrittenFile> files_written() const;

  // Test hook: the next write of data on a file handle (5 up) stores at most
  // `bytes` bytes and reports that short count with carry clear, as DOS
  // reports a full disk. Console writes and CX=0 writes leave it armed.
  void fail_next_write_after(uint32_t bytes);

  // Test hook: the next `times` opens (every one when `times` is negative)
  // of a file whose name, the last part of the path in any case, is `name`
  // fail with `error`. last_call_failed_for_tests() then tells that failure
  // from a real one until the next call.
  void fail_opens(std::string name, int times, uint16_t error);

  // `host_file` shown read-only in the root of drive C: as `dos_name` while
  // the folder has no file of that name (DosFiles::show_read_only).
  void show_read_only(std::string_view dos_name, std::filesystem::path host_file);
  bool last_call_failed_for_tests() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace host
