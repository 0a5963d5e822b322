#include "host/pc/machine/keyboard.h"

#include "host/pc/bios/bda.h"
#include "host/pc/machine/memory.h"

namespace host {

namespace {

// The buffer bounds a program may have moved (0040:0080h/0082h); a real
// BIOS honours them, and falls back to the standard buffer when they make
// no sense.
struct Bounds {
  uint16_t start, limit;
};

Bounds buffer_bounds(Memory& memory) {
  const uint16_t start = memory.read16(bda::at(bda::kKeyBufferStart));
  const uint16_t limit = memory.read16(bda::at(bda::kKeyBufferLimit));
  if (start < limit && limit - start >= 4 && limit <= 0x100 && (start & 1) == 0 && (limit & 1) == 0) return {start, limit};
  return {bda::kKeyBuffer, bda::kKeyBufferEnd};
}

// The buffer's head and tail words, polled at every key check: the BIOS data
// area is plain RAM, read without the video window's test.
uint16_t bda_word(Memory& memory, uint16_t offset) {
  const uint8_t* at = memory.ram(bda::at(offset));
  return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint16_t next_slot(uint16_t at, Bounds b) {
  at = static_cast<uint16_t>(at + 2);
  return at >= b.limit ? b.start : at;
}

}  // namespace

Keyboard::Keyboard(Memory& memory) : memory_(memory) {}

void Keyboard::push(BiosKey key) {
  queue_.push_back(key);
  refill();
}

bool Keyboard::type(BiosKey key) {
  refill();
  // Keys still queued for the buffer come first.
  return queue_.empty() && store(key);
}

bool Keyboard::pending() const {
  return !queue_.empty() || memory_.read16(bda::at(bda::kKeyHead)) != memory_.read16(bda::at(bda::kKeyTail));
}

bool Keyboard::peek_buffer(BiosKey& key) {
  if (!queue_.empty()) refill();
  const uint16_t head = bda_word(memory_, bda::kKeyHead);
  if (head == bda_word(memory_, bda::kKeyTail)) return false;
  key = memory_.read16(bda::kBase + head);
  return true;
}

bool Keyboard::take(BiosKey& key) {
  if (!peek(key)) return false;
  const uint16_t head = memory_.read16(bda::at(bda::kKeyHead));
  memory_.write16(bda::at(bda::kKeyHead), next_slot(head, buffer_bounds(memory_)));
  refill();
  return true;
}

bool Keyboard::store(BiosKey key) {
  const Bounds b = buffer_bounds(memory_);
  const uint16_t tail = memory_.read16(bda::at(bda::kKeyTail));
  const uint16_t next = next_slot(tail, b);
  // One slot always stays free: head == tail means empty.
  if (next == memory_.read16(bda::at(bda::kKeyHead))) return false;
  memory_.write16(bda::kBase + tail, key);
  memory_.write16(bda::at(bda::kKeyTail), next);
  return true;
}

// Keys typed while the BIOS buffer is full wait here, as if the user typed
// them a little later; they move in as the program takes keys.
void Keyboard::refill() {
  while (!queue_.empty() && store(queue_.front())) queue_.pop_front();
}

}  // namespace host
