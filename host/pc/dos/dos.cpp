// INT 21h dispatch: reads the registers and the names and buffers in PC
// memory, hands the work to the console, the handle table or the entry
// calls, and answers as DOS does (carry set and AX = error code on failure).
#include "host/pc/dos/dos.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/pc/dos/dos_console.h"
#include "host/pc/dos/dos_entries.h"
#include "host/pc/dos/dos_errors.h"
#include "host/pc/dos/dos_files.h"
#include "host/pc/dos/dos_paths.h"
#include "host/pc/dos/kept_old_name.h"
#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/memory.h"

namespace host {

namespace {

// A DOS path buffer holds 128 bytes, the NUL included.
constexpr uint32_t kMaxNameBytes = 128;
// A '$'-terminated string is looked for within one segment.
constexpr uint32_t kMaxDollarString = 0x10000;

constexpr uint16_t kStdin = 0;
constexpr uint16_t kStdout = 1;
constexpr uint16_t kStderr = 2;
constexpr uint8_t kDriveC = 2;  // AL of AH=19h: 0 is A:

uint32_t linear(uint16_t seg, uint16_t off) { return pc::FarPtr{seg, off}.linear(); }

void answer(pc::Regs& r, DosError error) {
  r.set_carry(error != DosError::kNone);
  if (error != DosError::kNone) r.ax = static_cast<uint16_t>(error);
}

void answer(pc::Regs& r, DosResult result) {
  r.set_carry(!result.is_ok());
  r.ax = result.is_ok() ? static_cast<uint16_t>(result.value) : static_cast<uint16_t>(result.error);
}

}  // namespace

struct Dos::State {
  State(Memory& m, std::filesystem::path root, std::function<void(uint8_t)> tty)
      : memory(m), drive_c(std::move(root)), console(std::move(tty)), files(drive_c) {}

  Memory& memory;
  std::filesystem::path drive_c;
  DosConsole console;
  DosFiles files;
  // A file's old name after a rename, until the next call (kept_old_name.h).
  KeptOldName kept;
  bool exited = false;  // through AH=4Ch, not stopped from outside
  // The entries of files_written(), host folder entries.
  std::vector<std::filesystem::path> written;
  std::optional<uint32_t> write_limit;  // fail_next_write_after
  // fail_opens
  std::string failing_name;
  int failing_opens = 0;
  uint16_t failing_error = 0;
  bool failed_for_tests = false;

  // Whether this open is one fail_opens makes fail; counts it.
  bool fails_for_tests(const std::string& path) {
    if (failing_opens == 0) return false;
    if (!same_ignoring_case(path.substr(path.find_last_of("\\/:") + 1), failing_name)) return false;
    if (failing_opens > 0) --failing_opens;
    return true;
  }

  // The ASCIIZ name at seg:off, or nothing when it has no NUL in time.
  std::optional<std::string> name_at(uint16_t seg, uint16_t off) {
    std::string name;
    for (uint32_t i = 0; i < kMaxNameBytes; ++i) {
      const uint8_t c = memory.read8(linear(seg, off) + i);
      if (c == 0) return name;
      name.push_back(static_cast<char>(c));
    }
    return std::nullopt;
  }

  // Runs `call` on the name at seg:off; a name too long is no path at all.
  template <typename Call>
  void with_name(pc::Regs& r, uint16_t seg, uint16_t off, Call call) {
    const std::optional<std::string> name = name_at(seg, off);
    if (!name) {
      answer(r, DosError::kPathNotFound);
      return;
    }
    call(*name);
  }

  void output_char(pc::Regs& r) {
    const uint8_t c = r.dl();
    console.write(kStdout, std::span<const uint8_t>(&c, 1));
    r.set_al(c);
  }

  void output_string(pc::Regs& r) {
    std::vector<uint8_t> text;
    for (uint32_t i = 0; i < kMaxDollarString; ++i) {
      const uint8_t c = memory.read8(linear(r.ds, r.dx) + i);
      if (c == '$') break;
      text.push_back(c);
    }
    console.write(kStdout, text);
    r.set_al('$');
  }

  void close(pc::Regs& r) {
    // The standard devices stay with the console; closing one is harmless.
    if (r.bx < DosFiles::kFirstFileHandle) return answer(r, DosError::kNone);
    answer(r, files.close(r.bx));
  }

  void read(pc::Regs& r) {
    // No console input goes through DOS: the standard devices read nothing.
    if (r.bx < DosFiles::kFirstFileHandle) return answer(r, DosResult::ok(0));
    std::vector<uint8_t> buffer(r.cx);
    const DosResult result = files.read(r.bx, buffer);
    if (result.is_ok()) memory.write(linear(r.ds, r.dx), std::span(buffer).first(result.value));
    answer(r, result);
  }

  void write(pc::Regs& r) {
    std::vector<uint8_t> data(r.cx);
    memory.read(linear(r.ds, r.dx), data);
    switch (r.bx) {
      case kStdin:  // the console device, as stdout
      case kStdout:
        console.write(DosConsole::kStdout, data);
        return answer(r, DosResult::ok(r.cx));
      case kStderr:
        console.write(DosConsole::kStderr, data);
        return answer(r, DosResult::ok(r.cx));
      case 3:  // AUX and PRN: nothing is attached, all is taken
      case 4:
        return answer(r, DosResult::ok(r.cx));
      default:
        break;
    }
    std::span<const uint8_t> stored(data);
    if (write_limit && files.is_open_file(r.bx) && !data.empty()) {
      if (*write_limit < stored.size()) stored = stored.first(*write_limit);
      write_limit.reset();
    }
    answer(r, files.write(r.bx, stored));
  }

  void seek(pc::Regs& r) {
    if (r.bx < DosFiles::kFirstFileHandle) {
      r.dx = 0;
      return answer(r, DosResult::ok(0));
    }
    const uint32_t offset = (static_cast<uint32_t>(r.cx) << 16) | r.dx;
    const DosResult result = files.seek(r.bx, r.al(), offset);
    if (result.is_ok()) r.dx = static_cast<uint16_t>(result.value >> 16);
    answer(r, result);
  }

  void attributes(pc::Regs& r) {
    const uint8_t sub = r.al();
    if (sub > 1) return answer(r, DosError::kInvalidFunction);
    with_name(r, r.ds, r.dx, [&](const std::string& name) {
      if (sub == 1) return answer(r, dos_set_attributes(drive_c, name, r.cx));
      const DosResult result = dos_get_attributes(drive_c, name);
      if (result.is_ok()) r.cx = static_cast<uint16_t>(result.value);
      answer(r, result);
    });
  }

  // AH=60h: DS:SI the name, ES:DI a 128-byte buffer for its full name.
  void true_name(pc::Regs& r) {
    with_name(r, r.ds, r.si, [&](const std::string& name) {
      std::string full;
      if (const DosError e = dos_true_name(drive_c, name, full); e != DosError::kNone) return answer(r, e);
      std::vector<uint8_t> bytes(full.begin(), full.end());
      bytes.push_back(0);
      memory.write(linear(r.es, r.di), bytes);
      answer(r, DosError::kNone);
    });
  }

  void current_directory(pc::Regs& r) {
    // DL: 0 the current drive, 3 C:. The current directory is the root,
    // which DOS writes as an empty string.
    if (r.dl() != 0 && r.dl() != kDriveC + 1) return answer(r, DosError::kInvalidDrive);
    memory.write8(linear(r.ds, r.si), 0);
    r.ax = 0x0100;
    answer(r, DosError::kNone);
  }

  void note_written(const std::filesystem::path& entry) {
    if (std::find(written.begin(), written.end(), entry) == written.end()) written.push_back(entry);
  }
  void forget_written(const std::filesystem::path& entry) { std::erase(written, entry); }
  // The entry `name` denotes now, when it is there.
  std::optional<std::filesystem::path> entry_of(const std::string& name) {
    const DosPath path = resolve_dos_path(drive_c, name);
    if (!path.is_ok() || !path.exists) return std::nullopt;
    return path.entry;
  }

  void remove(pc::Regs& r, const std::string& name) {
    const std::optional<std::filesystem::path> entry = entry_of(name);
    const DosError e = dos_delete(drive_c, name);
    if (e == DosError::kNone && entry) forget_written(*entry);
    answer(r, e);
  }

  // AH=3Ch, and AH=5Bh when `only_new`: CX the attributes.
  void create(pc::Regs& r, const std::string& name, bool only_new) {
    const DosPath before = resolve_dos_path(drive_c, name);
    const DosResult made = only_new ? files.create_new(name, r.cx) : files.create(name, r.cx);
    if (made.is_ok() && before.is_ok() && !before.exists) kept.made(before.entry);
    if (made.is_ok())
      if (const auto entry = entry_of(name)) note_written(*entry);
    answer(r, made);
  }

  // AH=56h: DS:DX the old name, ES:DI the new one.
  void rename(pc::Regs& r) {
    const std::optional<std::string> from = name_at(r.ds, r.dx), to = name_at(r.es, r.di);
    if (!from || !to) {
      kept.drop();
      return answer(r, DosError::kPathNotFound);
    }
    const std::optional<std::filesystem::path> old_entry = entry_of(*from);
    const DosError e = dos_rename(drive_c, *from, *to, kept);
    // A file written here keeps counting under its new name.
    if (e == DosError::kNone && old_entry &&
        std::find(written.begin(), written.end(), *old_entry) != written.end()) {
      forget_written(*old_entry);
      if (const auto entry = entry_of(*to)) note_written(*entry);
    }
    answer(r, e);
  }

  [[noreturn]] void exit(const pc::Regs& r) {
    files.close_all();
    kept.drop();
    exited = true;
    throw ProgramExit{r.al()};
  }
};

Dos::Dos(Memory& memory, std::filesystem::path drive_c, std::function<void(uint8_t)> tty)
    : state_(std::make_unique<State>(memory, std::move(drive_c), std::move(tty))) {}

Dos::~Dos() {
  // Stopped from outside between a rewrite's two renames, the old file keeps
  // its name rather than the folder being left with neither.
  if (!state_->exited) state_->kept.let_stay();
}

void Dos::set_sink(ConsoleSink* sink) { state_->console.set_sink(sink); }

void Dos::fail_next_write_after(uint32_t bytes) { state_->write_limit = bytes; }

void Dos::fail_opens(std::string name, int times, uint16_t error) {
  state_->failing_name = std::move(name);
  state_->failing_opens = times;
  state_->failing_error = error;
}

std::vector<Dos::WrittenFile> Dos::files_written() const {
  std::vector<WrittenFile> files;
  for (const std::filesystem::path& entry : state_->written) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(entry, error)) continue;
    std::string name = "C:";
    for (const std::filesystem::path& part : entry.lexically_relative(state_->drive_c)) {
      name += '\\' + dos_upper(part.string());
    }
    files.push_back(WrittenFile{std::move(name), entry});
  }
  return files;
}

void Dos::show_read_only(std::string_view dos_name, std::filesystem::path host_file) {
  state_->files.show_read_only(dos_name, std::move(host_file));
}

bool Dos::last_call_failed_for_tests() const { return state_->failed_for_tests; }

void Dos::int21(pc::Regs& r) {
  State& s = *state_;
  s.failed_for_tests = false;
  // Only a rename onto it finds a kept old name still there.
  if (r.ah() != 0x56) s.kept.drop();
  switch (r.ah()) {
    case 0x02:
      return s.output_char(r);
    case 0x09:
      return s.output_string(r);
    case 0x19:
      return r.set_al(kDriveC);
    case 0x30:  // version 5.0
      r.ax = 0x0005;
      r.bx = 0;
      r.cx = 0;
      return;
    case 0x3C:
      return s.with_name(r, r.ds, r.dx, [&](const std::string& name) { s.create(r, name, false); });
    case 0x3D:
      return s.with_name(r, r.ds, r.dx, [&](const std::string& name) {
        if (s.fails_for_tests(name)) {
          s.failed_for_tests = true;
          r.ax = s.failing_error;
          r.set_carry(true);
          return;
        }
        answer(r, s.files.open(name, r.al()));
      });
    case 0x3E:
      return s.close(r);
    case 0x3F:
      return s.read(r);
    case 0x40:
      return s.write(r);
    case 0x41:
      return s.with_name(r, r.ds, r.dx, [&](const std::string& name) { s.remove(r, name); });
    case 0x42:
      return s.seek(r);
    case 0x43:
      return s.attributes(r);
    case 0x47:
      return s.current_directory(r);
    case 0x4C:
      s.exit(r);
    case 0x68:
      // The standard devices have nothing to write out.
      if (r.bx < DosFiles::kFirstFileHandle) return answer(r, DosError::kNone);
      return answer(r, s.files.commit(r.bx));
    case 0x56:
      return s.rename(r);
    case 0x60:
      return s.true_name(r);
    case 0x5B:
      return s.with_name(r, r.ds, r.dx, [&](const std::string& name) { s.create(r, name, true); });
    default:
      return answer(r, DosError::kInvalidFunction);
  }
}

}  // namespace host
