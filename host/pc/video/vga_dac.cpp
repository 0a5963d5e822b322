/*
 * Passes colours through the data port one component at a time, with separate indices and part
 * counters for reading and writing.
 */
#include "host/pc/video/vga_dac.h"

namespace host {

void VgaDac::out_read_index(uint8_t index) {
  read_index_ = index;
  read_part_ = 0;
  reading_ = true;
}

void VgaDac::out_write_index(uint8_t index) {
  write_index_ = index;
  // An unfinished triple is dropped: the next data byte is red again.
  write_part_ = 0;
  reading_ = false;
}

// A register changes only once all three values have arrived, as on the
// real DAC.
void VgaDac::out_data(uint8_t value) {
  value &= 0x3F;
  switch (write_part_) {
    case 0: pending_.r = value; break;
    case 1: pending_.g = value; break;
    default: pending_.b = value; break;
  }
  if (++write_part_ < 3) return;
  colours_[write_index_] = pending_;
  write_part_ = 0;
  // Eight bits wrap from 255 to 0, so the index stays within the table.
  ++write_index_;
}

uint8_t VgaDac::in_data() {
  const Colour& c = colours_[read_index_];
  const uint8_t value = read_part_ == 0 ? c.r : read_part_ == 1 ? c.g : c.b;
  if (++read_part_ == 3) {
    read_part_ = 0;
    ++read_index_;
  }
  return value;
}

uint8_t VgaDac::in_state() const { return reading_ ? 0x03 : 0x00; }

}  // namespace host
