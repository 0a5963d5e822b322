// The glyph files as the 256-colour screens read them, glyph by glyph through
// DOS: whatever the file's content and length (a short or empty file, codes
// below the file's first one), each read asks for one glyph at most. Input: the font (byte 0), the gap (byte 1), the write
// operation (byte 2), eight characters of text, then the file.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/one_file_machine.h"
#include "graphics/context.h"
#include "graphics/font_files.h"
#include "graphics/graphics_text.h"
#include "pc/dos_calls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 3, kText = 8;
  if (size < kHeader + kText) return 0;
  static auto machine = std::make_unique<fuzz::OneFileMachine>();
  machine->set_file(std::span<const uint8_t>(data + kHeader + kText, size - kHeader - kText));

  auto state = std::make_unique<graphics::State>();
  graphics::VideoState& v = state->video;
  v.mode = 0x101;
  v.width = 640;
  v.height = 480;
  v.segment = 0xA000;
  v.last_x = 639;
  v.last_y = 479;
  const graphics::Context c{*machine, *state};

  const pc::DosResult opened = pc::dos_open(*machine, graphics::kFont15.file, pc::kOpenRead);
  if (!opened.ok()) __builtin_trap();
  const int handle = static_cast<int>(opened.value);
  const int gap = data[1] & 3;
  const int operation = data[2] & 7;
  const std::string_view text(reinterpret_cast<const char*>(data + kHeader), kText);
  using Draw = void (*)(const graphics::Context&, int, bool, int, int, int, int, int, int, std::string_view);
  constexpr std::array<Draw, 3> kDraw{&graphics::ASC15, &graphics::ASC24, &graphics::ASC48};
  const size_t font = data[0] % 3;
  kDraw[font](c, handle, true, 0, 0, gap, 15, 1, operation, text);
  constexpr std::array<const graphics::FileFont*, 3> kFonts{&graphics::kFont15, &graphics::kFont24, &graphics::kFont48};
  if (machine->largest_read() > kFonts[font]->bytes_per_glyph) __builtin_trap();
  return 0;
}
