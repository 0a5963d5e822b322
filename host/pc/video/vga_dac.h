// The VGA colour DAC: 256 registers of 6-bit red, green, blue, reached
// through ports 3C7h (read index), 3C8h (write index), 3C9h (data, three
// bytes a register, the index moving on after each third) and 3C6h (mask).
#pragma once

#include <array>
#include <cstdint>

namespace host {

class VgaDac {
 public:
  struct Colour {
    uint8_t r = 0, g = 0, b = 0;  // 0..63
  };

  void out_read_index(uint8_t index);   // 3C7h
  void out_write_index(uint8_t index);  // 3C8h
  void out_data(uint8_t value);         // 3C9h
  uint8_t in_data();                    // 3C9h
  uint8_t in_state() const;             // 3C7h: 0 after a write index, 3 after a read index
  uint8_t in_write_index() const { return write_index_; }  // 3C8h
  void out_mask(uint8_t mask) { mask_ = mask; }            // 3C6h
  uint8_t mask() const { return mask_; }

  const Colour& colour(uint8_t index) const { return colours_[index]; }

 private:
  std::array<Colour, 256> colours_{};
  uint8_t write_index_ = 0, read_index_ = 0;
  uint8_t write_part_ = 0, read_part_ = 0;  // which of r, g, b comes next
  Colour pending_{};
  bool reading_ = false;
  uint8_t mask_ = 0xFF;
};

}  // namespace host
