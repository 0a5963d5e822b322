#include "pc/dos_calls.h"
#include "pc/interrupts.h"

#include <algorithm>
#include <array>

namespace pc {

namespace {

constexpr uint16_t kPathSlot = kMaxDosPath + 1;

bool path_fits(std::string_view path) {
  return path.size() <= kMaxDosPath && path.find('\0') == std::string_view::npos;
}

// Copies `path` with its terminating 0 to `at` in PC memory.
void put_path(Machine& m, FarPtr at, std::string_view path) {
  std::array<uint8_t, kPathSlot> bytes{};
  std::copy(path.begin(), path.end(), bytes.begin());
  m.write(at, std::span<const uint8_t>(bytes.data(), path.size() + 1));
}

DosResult finish(const Regs& r, uint32_t value) {
  if (r.carry()) return DosResult{0, r.ax};
  return DosResult{value, 0};
}

// One call that takes an ASCIIZ path in DS:DX; it answers in AX, or in CX.
// A template, so that a program making no call that answers in CX carries
// none of that code.
template <bool kAnswerInCx = false>
DosResult path_call(Machine& m, uint16_t ax, uint16_t cx, std::string_view path) {
  if (!path_fits(path)) return DosResult{0, kDosBadPath};
  const FarPtr buffer = m.scratch(kPathSlot);
  put_path(m, buffer, path);
  Regs r;
  r.ax = ax;
  r.cx = cx;
  r.ds = buffer.seg;
  r.dx = buffer.off;
  m.intr(kDos, r);
  return finish(r, kAnswerInCx ? r.cx : r.ax);
}

uint16_t chunk_size(size_t remaining) {
  return static_cast<uint16_t>(std::min<size_t>(remaining, Machine::kScratchBytes));
}

// One read (3Fh) or write (40h) of `count` bytes through `buffer`.
Regs transfer(Machine& m, uint16_t ax, uint16_t handle, uint16_t count, FarPtr buffer) {
  Regs r;
  r.ax = ax;
  r.bx = handle;
  r.cx = count;
  r.ds = buffer.seg;
  r.dx = buffer.off;
  m.intr(kDos, r);
  return r;
}

}  // namespace

DosResult dos_open(Machine& m, std::string_view path, uint8_t mode) {
  return path_call(m, static_cast<uint16_t>(0x3D00 | mode), 0, path);
}

DosResult dos_create(Machine& m, std::string_view path, uint16_t attributes) {
  return path_call(m, 0x3C00, attributes, path);
}

DosResult dos_create_new(Machine& m, std::string_view path) { return path_call(m, 0x5B00, 0, path); }

DosResult dos_delete(Machine& m, std::string_view path) { return path_call(m, 0x4100, 0, path); }

DosResult dos_rename(Machine& m, std::string_view from, std::string_view to) {
  if (!path_fits(from) || !path_fits(to)) return DosResult{0, kDosBadPath};
  // Both names share the one scratch buffer: old name at DS:DX, new at ES:DI.
  const FarPtr buffer = m.scratch(2 * kPathSlot);
  put_path(m, buffer, from);
  put_path(m, buffer + kPathSlot, to);
  Regs r;
  r.ax = 0x5600;
  r.ds = buffer.seg;
  r.dx = buffer.off;
  r.es = buffer.seg;
  r.di = static_cast<uint16_t>(buffer.off + kPathSlot);
  m.intr(kDos, r);
  return finish(r, 0);
}

DosResult dos_true_name(Machine& m, std::string_view path, std::span<char> out) {
  if (!path_fits(path) || out.size() < kPathSlot) return DosResult{0, kDosBadPath};
  // The name at DS:SI, the answer at ES:DI in the same scratch buffer.
  const FarPtr buffer = m.scratch(2 * kPathSlot);
  put_path(m, buffer, path);
  Regs r;
  r.ax = 0x6000;
  r.ds = buffer.seg;
  r.si = buffer.off;
  r.es = buffer.seg;
  r.di = static_cast<uint16_t>(buffer.off + kPathSlot);
  m.intr(kDos, r);
  if (r.carry()) return DosResult{0, r.ax};
  std::array<uint8_t, kPathSlot> bytes{};
  m.read(buffer + kPathSlot, bytes);
  uint32_t size = 0;
  while (size < kMaxDosPath && bytes[size] != 0) {
    out[size] = static_cast<char>(bytes[size]);
    ++size;
  }
  return DosResult{size, 0};
}

DosResult dos_read(Machine& m, uint16_t handle, std::span<uint8_t> to) {
  uint32_t done = 0;
  while (done < to.size()) {
    const uint16_t want = chunk_size(to.size() - done);
    const FarPtr buffer = m.scratch(want);
    const Regs r = transfer(m, 0x3F00, handle, want, buffer);
    if (r.carry()) return DosResult{done, r.ax};
    const uint16_t got = std::min(r.ax, want);
    m.read(buffer, to.subspan(done, got));
    done += got;
    if (got < want) break;  // end of file
  }
  return DosResult{done, 0};
}

DosResult dos_write(Machine& m, uint16_t handle, std::span<const uint8_t> from) {
  uint32_t done = 0;
  while (done < from.size()) {
    const uint16_t want = chunk_size(from.size() - done);
    const FarPtr buffer = m.scratch(want);
    m.write(buffer, from.subspan(done, want));
    const Regs r = transfer(m, 0x4000, handle, want, buffer);
    if (r.carry()) return DosResult{done, r.ax};
    const uint16_t put = std::min(r.ax, want);
    done += put;
    if (put < want) break;  // disk full: DOS reports it as a short count
  }
  return DosResult{done, 0};
}

DosResult dos_seek(Machine& m, uint16_t handle, int32_t offset, uint8_t origin) {
  const auto raw = static_cast<uint32_t>(offset);
  Regs r;
  r.ax = static_cast<uint16_t>(0x4200 | origin);
  r.bx = handle;
  r.cx = static_cast<uint16_t>(raw >> 16);
  r.dx = static_cast<uint16_t>(raw);
  m.intr(kDos, r);
  return finish(r, (static_cast<uint32_t>(r.dx) << 16) | r.ax);
}

DosResult dos_close(Machine& m, uint16_t handle) {
  Regs r;
  r.ax = 0x3E00;
  r.bx = handle;
  m.intr(kDos, r);
  return finish(r, 0);
}

DosResult dos_attributes(Machine& m, std::string_view path) { return path_call<true>(m, 0x4300, 0, path); }

DosResult dos_commit(Machine& m, uint16_t handle) {
  Regs r;
  r.ax = 0x6800;
  r.bx = handle;
  m.intr(kDos, r);
  return finish(r, 0);
}

void dos_exit(Machine& m, uint8_t status) {
  Regs r;
  for (;;) {
    // DOS never returns from this call; should anything hand control back,
    // asking again keeps the program from running on past its end.
    r.ax = static_cast<uint16_t>(0x4C00 | status);
    m.intr(kDos, r);
  }
}

}  // namespace pc
