// What the graphics routines keep between calls, and the context they run in:
// the PC and that state. A program holds one State for its whole run; all of
// it starts at zero.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/video_state.h"
#include "pc/machine.h"

namespace graphics {

inline constexpr uint16_t kModeInfoBytes = 256;
// The private font buffer lives in the PC's resident block (Machine::
// resident), where the BIOS can go on reading it once it is installed.
inline constexpr uint16_t kFontBufferBytes = 4096;  // 256 glyphs of up to 16 rows
inline constexpr uint16_t kGlyphBytes = 144;        // one glyph of the largest file font
inline constexpr std::size_t kHeldRegisters = 5;

// The font the BIOS reported when the private copy was taken.
struct FontDescriptor {
  pc::FarPtr previous{};  // font address before the copy
  uint16_t height = 0;     // bytes per glyph
  uint16_t copy_size = 0;  // bytes copied: height x 256 or height x 128
  uint8_t last_row = 0;    // screen rows - 1
};

struct State {
  VideoState video;
  // The VBE mode information block as the BIOS left it at the last request;
  // never cleared in between, so a failed request leaves the previous one.
  std::array<uint8_t, kModeInfoBytes> mode_info{};
  // Character generator registers as they were before TF_HOLD.
  std::array<uint8_t, kHeldRegisters> held{};
  // Of the private copy of a BIOS graphics font.
  FontDescriptor font;
  // One glyph read from a font file.
  std::array<uint8_t, kGlyphBytes> glyph{};
};

struct Context {
  pc::Machine& m;
  State& s;
};

}  // namespace graphics
