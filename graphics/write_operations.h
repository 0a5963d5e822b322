// How a colour combines with the pixel already in video memory. Lines and
// boxes have one set of operation codes, graphics text another; only their
// first four codes agree.
#pragma once

#include <cstdint>

namespace graphics {

// Line and box operations: 0 XOR, 1 OR, 2 AND, 3 colour, 9 NOT old (the
// colour is ignored); any other code stores the colour.
constexpr bool line_reads_old(uint8_t operation) { return operation <= 2 || operation == 9; }

constexpr uint8_t line_pixel(uint8_t operation, uint8_t old, uint8_t colour) {
  switch (operation) {
    case 0: return static_cast<uint8_t>(old ^ colour);
    case 1: return static_cast<uint8_t>(old | colour);
    case 2: return static_cast<uint8_t>(old & colour);
    case 9: return static_cast<uint8_t>(~old);
    default: return colour;
  }
}

// Text operations: 0 XOR, 1 OR, 2 AND, 3 colour, 4 NOT colour, 5 colour
// with 0 transparent, 6 colour only over a pixel that is 0; any other code
// stores the colour.
constexpr bool text_reads_old(uint8_t operation) { return operation <= 2 || operation == 6; }

// What a text pixel becomes; false when the operation leaves it alone.
constexpr bool text_pixel(uint8_t operation, uint8_t old, uint8_t colour, uint8_t& out) {
  switch (operation) {
    case 0: out = static_cast<uint8_t>(old ^ colour); return true;
    case 1: out = static_cast<uint8_t>(old | colour); return true;
    case 2: out = static_cast<uint8_t>(old & colour); return true;
    case 4: out = static_cast<uint8_t>(~colour); return true;
    case 5: out = colour; return colour != 0;
    case 6: out = colour; return old == 0;
    default: out = colour; return true;
  }
}

}  // namespace graphics
