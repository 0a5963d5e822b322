#include "device/touch_driver.h"
#include "pc/interrupts.h"

#include <array>

namespace {

using pc::kMouse;

// Stores register words, little-endian, into as much of `buffer` as it
// holds: a short buffer gets the words that fit and nothing beyond its end.
void store_words(std::span<uint8_t> buffer, std::span<const uint16_t> words) {
  for (std::size_t i = 0; i < buffer.size() && i < 2 * words.size(); ++i)
    buffer[i] = static_cast<uint8_t>(words[i / 2] >> (i % 2 == 0 ? 0 : 8));
}

}  // namespace

namespace device {

void QM4471_INF(pc::Machine& m, std::span<uint8_t> buffer) {
  pc::Regs r;
  r.ax = 0x8000;
  m.intr(kMouse, r);
  const std::array<uint16_t, 4> words{r.ax, r.bx, r.cx, r.dx};
  store_words(buffer, words);
}

int16_t QM4471_INI(pc::Machine& m, std::span<uint8_t> buffer) {
  pc::Regs r;
  r.ax = 0x8006;
  m.intr(kMouse, r);
  if (r.ax != 0) return static_cast<int16_t>(r.ax);
  // The driver's memory is only read; the copy is always the buffer's length.
  m.read(pc::FarPtr{r.es, r.bx}, buffer);
  return 0;
}

int16_t QM4471_SET(pc::Machine& m, int code, int value1, int value2, int value3, int value4) {
  pc::Regs r;
  r.ax = 0x8005;
  r.bx = static_cast<uint16_t>(code);
  r.dx = static_cast<uint16_t>(value1);
  r.cx = static_cast<uint16_t>(value2);
  r.si = static_cast<uint16_t>(value3);
  r.di = static_cast<uint16_t>(value4);
  m.intr(kMouse, r);
  return static_cast<int16_t>(r.ax);
}

void QM4471_RAW(pc::Machine& m, std::span<uint8_t> buffer) {
  pc::Regs r;
  r.ax = 0x8003;
  m.intr(kMouse, r);
  const std::array<uint16_t, 3> words{r.dx, r.cx, r.bx};
  store_words(buffer, words);
}

}  // namespace device
