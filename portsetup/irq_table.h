// The interrupt-controller values of each IRQ line, as a record of the data
// file holds them after the IRQ byte: the standard PC/AT master controller
// for IRQ 0-7 and slave controller for IRQ 8-15. Built from the texts the
// program always built them from, with its own converters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "portsetup/converters.h"

namespace portsetup {

// Record bytes 3 to 7 for one IRQ: the IRQ, the mask byte (all bits set but
// the line's), the interrupt vector, the low bytes of the controller's mask
// register port and command port.
using IrqRow = std::array<uint8_t, 5>;
inline constexpr std::size_t kIrqLines = 16;
using IrqTable = std::array<IrqRow, kIrqLines>;

// Row n + 1 of A_INFO is IRQ n; here, index n.
constexpr IrqTable build_irq_table() {
  constexpr std::array<std::string_view, 8> kMaskPatterns{"11111110", "11111101", "11111011", "11110111",
                                                          "11101111", "11011111", "10111111", "01111111"};
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  IrqTable table{};
  for (std::size_t n = 0; n < kIrqLines; ++n) {
    const bool master = n < 8;
    const char irq[] = {kDigits[n]};
    const char vector[] = {master ? '0' : '7', kDigits[master ? 8 + n : n - 8]};
    table[n] = IrqRow{HEX2CHR(std::string_view(irq, 1)), BIN2CHR(kMaskPatterns[n % 8]),
                      HEX2CHR(std::string_view(vector, 2)), HEX2CHR(master ? "21" : "A1"),
                      HEX2CHR(master ? "20" : "A0")};
  }
  return table;
}

inline constexpr IrqTable kIrqTable = build_irq_table();

static_assert(kIrqTable[4] == IrqRow{0x04, 0xEF, 0x0C, 0x21, 0x20});
static_assert(kIrqTable[10] == IrqRow{0x0A, 0xFB, 0x72, 0xA1, 0xA0});

}  // namespace portsetup
