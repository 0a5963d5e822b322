// How the video BIOS reaches the pixels of a graphics mode whose memory
// goes beyond the 64 KB at A0000h: it moves both windows to the bank it
// needs and puts them back afterwards, so that a program's own window
// positions survive a BIOS call.
#pragma once

#include <cstdint>

namespace host {

class Memory;
class Vga;
struct VideoMode;

class BiosWindow {
 public:
  BiosWindow(Memory& memory, Vga& vga, const VideoMode& mode);
  ~BiosWindow();
  BiosWindow(const BiosWindow&) = delete;
  BiosWindow& operator=(const BiosWindow&) = delete;

  // `address` counts in the mode's video memory: a byte of each plane in
  // the planar modes, the linear byte in the others.
  uint8_t read8(uint32_t address);
  void write8(uint32_t address, uint8_t value);

 private:
  uint32_t reach(uint32_t address);

  Memory& memory_;
  Vga& vga_;
  uint32_t start_;
  bool banked_;
  uint16_t saved_a_ = 0, saved_b_ = 0;
  uint32_t bank_ = 0xFFFFFFFF;
};

}  // namespace host
