// Files a data folder starts with when the launcher makes it: a serial-port
// data file with the standard COM1-COM4 settings, so that the serial-port
// setup program has something to edit on its first run.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// A folder just made is marked (this file in it) until its first-run files
// are written; a start that finds the mark makes what is still missing.
inline constexpr const char* kFirstRunMark = ".padconf-first-run";

void mark_first_run(const std::filesystem::path& folder);
bool first_run_marked(const std::filesystem::path& folder);

// In a folder marked by mark_first_run: writes the first-run files that are
// missing, or empty as a first run that could not write them left them, and
// takes the mark away once all are there. A file of the user's in a folder
// without the mark is never touched. Returns a message for each file that
// could not be written (nothing is left in its place).
std::vector<std::string> finish_first_run(const std::filesystem::path& folder);

}  // namespace host
