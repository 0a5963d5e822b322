// Shared fixture of the DOS tests: a scratch folder whose drive_c/ is drive
// C:, a Dos over a bare Memory (no emulated PC), and one-line helpers that put
// names and data into PC memory and call INT 21h.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/pc/dos/dos.h"
#include "host/pc/machine/memory.h"
#include "pc/machine.h"

namespace dos_test {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed afterwards
// (write permission given back first, so read-only parts go too).
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "dos_test_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The DOS error of a call: 0 when carry is clear, else AX.
inline uint16_t error_of(const pc::Regs& r) { return r.carry() ? r.ax : 0; }

class DosTest : public ::testing::Test {
 protected:
  static constexpr uint16_t kNameSeg = 0x2000;    // DS:DX names
  static constexpr uint16_t kNewNameSeg = 0x2100; // ES:DI names (rename)
  static constexpr uint16_t kBufferSeg = 0x3000;  // read and write buffers

  static fs::path make_folder(const fs::path& path) {
    fs::create_directory(path);
    return path;
  }

  TempFolder temp;
  fs::path drive_c = make_folder(temp.path() / "drive_c");
  host::Memory memory;
  std::string screen;  // what reached the teletype
  host::Dos dos{memory, drive_c, [this](uint8_t c) { screen.push_back(static_cast<char>(c)); }};

  pc::Regs int21(pc::Regs r) {
    dos.int21(r);
    return r;
  }

  void put_bytes(uint16_t seg, std::string_view bytes) {
    memory.write(pc::FarPtr{seg, 0}.linear(),
                 std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
  void put_name(uint16_t seg, std::string_view name) {
    put_bytes(seg, name);
    memory.write8(pc::FarPtr{seg, 0}.linear() + static_cast<uint32_t>(name.size()), 0);
  }
  std::string get_bytes(uint16_t seg, size_t count) {
    std::string out(count, '\0');
    memory.read(pc::FarPtr{seg, 0}.linear(), std::span(reinterpret_cast<uint8_t*>(out.data()), count));
    return out;
  }

  // A call that takes a name at DS:DX.
  pc::Regs with_name(uint16_t ax, std::string_view name, uint16_t cx = 0) {
    put_name(kNameSeg, name);
    pc::Regs r;
    r.ax = ax;
    r.cx = cx;
    r.ds = kNameSeg;
    r.dx = 0;
    return int21(r);
  }

  pc::Regs create(std::string_view name, uint16_t attributes = 0) { return with_name(0x3C00, name, attributes); }
  pc::Regs open(std::string_view name, uint8_t mode) { return with_name(static_cast<uint16_t>(0x3D00 | mode), name); }
  pc::Regs remove(std::string_view name) { return with_name(0x4100, name); }
  pc::Regs get_attributes(std::string_view name) { return with_name(0x4300, name); }
  pc::Regs set_attributes(std::string_view name, uint16_t attributes) { return with_name(0x4301, name, attributes); }

  pc::Regs rename(std::string_view from, std::string_view to) {
    put_name(kNameSeg, from);
    put_name(kNewNameSeg, to);
    pc::Regs r;
    r.ax = 0x5600;
    r.ds = kNameSeg;
    r.es = kNewNameSeg;
    return int21(r);
  }

  pc::Regs close(uint16_t handle) {
    pc::Regs r;
    r.ax = 0x3E00;
    r.bx = handle;
    return int21(r);
  }

  pc::Regs write(uint16_t handle, std::string_view bytes) {
    put_bytes(kBufferSeg, bytes);
    pc::Regs r;
    r.ax = 0x4000;
    r.bx = handle;
    r.cx = static_cast<uint16_t>(bytes.size());
    r.ds = kBufferSeg;
    return int21(r);
  }

  // Reads into the buffer segment; `got` receives the bytes read.
  pc::Regs read(uint16_t handle, uint16_t count, std::string* got = nullptr) {
    pc::Regs r;
    r.ax = 0x3F00;
    r.bx = handle;
    r.cx = count;
    r.ds = kBufferSeg;
    r = int21(r);
    if (got) *got = r.carry() ? std::string() : get_bytes(kBufferSeg, r.ax);
    return r;
  }

  pc::Regs seek(uint16_t handle, uint8_t origin, int64_t offset) {
    const auto bits = static_cast<uint32_t>(offset);
    pc::Regs r;
    r.ax = static_cast<uint16_t>(0x4200 | origin);
    r.bx = handle;
    r.cx = static_cast<uint16_t>(bits >> 16);
    r.dx = static_cast<uint16_t>(bits);
    return int21(r);
  }

  // The handle of a file made with the given contents; fails the test if
  // the create does.
  uint16_t create_with(std::string_view name, std::string_view bytes) {
    const pc::Regs c = create(name);
    EXPECT_EQ(error_of(c), 0) << name;
    const pc::Regs w = write(c.ax, bytes);
    EXPECT_EQ(error_of(w), 0) << name;
    return c.ax;
  }
};

}  // namespace dos_test
