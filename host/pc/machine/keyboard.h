// The keyboard: a host-side queue of keystrokes from frontends and scripts,
// fed into the BIOS type-ahead buffer in the BIOS data area (0040:001Eh, head
// and tail at 0040:001Ah/001Ch) as it has room, exactly where a DOS program
// expects it. INT 16h (keyboard_bios) serves from that buffer.
#pragma once

#include <cstdint>
#include <deque>

#include "host/pc/bios/bda.h"
#include "host/pc/bios/key_codes.h"
#include "host/pc/machine/memory.h"

namespace host {

class Keyboard {
 public:
  explicit Keyboard(Memory& memory);

  // A key for the program (a script's, a test's): waits in the host queue
  // while the BIOS buffer is full, so none is ever lost.
  void push(BiosKey key);
  // A key typed at the keyboard by a person: into the BIOS buffer when it
  // has room, else dropped (false), as a PC's keyboard BIOS drops a key its
  // full buffer cannot take. The buffer holds 15 keys, so a storm of keys
  // keeps the program busy with 15 at most and the next key is answered.
  bool type(BiosKey key);
  // Keys pressed and not yet taken by the program (host queue and BIOS buffer).
  bool pending() const;

  // For the keyboard BIOS.
  // Next key in the BIOS buffer, left there. Polled in every input loop:
  // the empty buffer is found out here, in the caller.
  bool peek(BiosKey& key) {
    if (empty()) return false;
    return peek_buffer(key);
  }
  // No key anywhere: peek would find none.
  bool empty() const { return queue_.empty() && buffer_empty(); }
  bool take(BiosKey& key);   // next key in the BIOS buffer, removed
  bool store(BiosKey key);   // INT 16h AH=05h: false when the buffer is full

 private:
  void refill();
  bool buffer_empty() const;
  bool peek_buffer(BiosKey& key);
  Memory& memory_;
  std::deque<BiosKey> queue_;
};

// The head and tail words side by side in the BIOS data area, plain RAM.
inline bool Keyboard::buffer_empty() const {
  const uint8_t* at = memory_.ram(bda::at(bda::kKeyHead));
  return at[0] == at[2] && at[1] == at[3];
}

}  // namespace host
