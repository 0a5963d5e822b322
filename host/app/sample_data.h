// Files a data folder starts with when the launcher makes it: a serial-port
// data file with the standard COM1-COM4 settings, so that the serial-port
// setup program has something to edit on its first run.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace host {

// QMCOMSET.INI: COM1 3F8h IRQ 4, COM2 2F8h IRQ 3, COM3 3E8h IRQ 4, COM4
// 2E8h IRQ 3, each with the interrupt-controller values of its IRQ.
inline constexpr const char* kSamplePortFileName = "QMCOMSET.INI";
inline constexpr std::array<uint8_t, 32> kSamplePortFile{
    0xF8, 0x03, '1', 0x04, 0xEF, 0x0C, 0x21, 0x20,  //
    0xF8, 0x02, '2', 0x03, 0xF7, 0x0B, 0x21, 0x20,  //
    0xE8, 0x03, '3', 0x04, 0xEF, 0x0C, 0x21, 0x20,  //
    0xE8, 0x02, '4', 0x03, 0xF7, 0x0B, 0x21, 0x20,
};

// Writes the first-run files into a folder just made; a file already there
// is left alone. Failures are not fatal: the programs report a missing file
// in their own way.
void write_first_run_files(const std::filesystem::path& folder);

}  // namespace host
