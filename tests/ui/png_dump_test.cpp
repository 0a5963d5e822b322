// dump-png in a session script: the emulated screen as the PNG file shows it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/ui/headless_runner.h"
#include "host/ui/script.h"
#include "tests/support/program_run.h"
#include "tests/ui/bios_calls.h"
#include "tests/ui/png_read_back.h"

namespace {

using host::HeadlessRunner;

using ui_test::set_mode;

// One DAC register through the BIOS (AX=1010h), 6-bit intensities.
void set_dac(host::EmulatedPc& pc, uint8_t reg, uint8_t red, uint8_t green, uint8_t blue) {
  pc::Regs r{};
  r.ax = 0x1010;
  r.bx = reg;
  r.dx = static_cast<uint16_t>(red << 8);
  r.cx = static_cast<uint16_t>((green << 8) | blue);
  pc.intr(0x10, r);
}

// Mode 13h with four DAC registers of intensities that every 6-to-8-bit
// widening maps alike (0, 21, 42, 63 -> 0, 85, 170, 255), each filling a
// quarter of the first rows.
void draw_mode13(host::EmulatedPc& pc) {
  set_mode(pc, 0x13);
  set_dac(pc, 1, 63, 0, 0);
  set_dac(pc, 2, 0, 42, 21);
  set_dac(pc, 3, 21, 21, 63);
  for (uint16_t y = 0; y < 10; ++y)
    for (uint16_t x = 0; x < 320; ++x) pc.poke8(pc::FarPtr{0xA000, static_cast<uint16_t>(y * 320 + x)}, static_cast<uint8_t>(x / 80));
}

host::Script script(const std::string& text) {
  std::string error;
  auto s = host::parse_script(text, error);
  EXPECT_TRUE(s) << error;
  return s ? *s : host::Script{};
}

struct Fixture {
  test_support::TempFolder dir;
  host::EmulatedPc pc{host::PcConfig{dir.path(), true, true}};
  std::ostringstream diagnostics;
  host::RunnerOptions options() {
    host::RunnerOptions o;
    o.drive_c = dir.path();
    o.diagnostics = &diagnostics;
    return o;
  }
};

// The same picture whether the program waits for input or has ended.
TEST(PngDump, WritesTheScreenWithTheDacColours) {
  for (const bool program_ended : {false, true}) {
    SCOPED_TRACE(program_ended ? "after the program ended" : "while the program waits");
    Fixture f;
    draw_mode13(f.pc);
    const auto file = f.dir / "shot.png";
    HeadlessRunner runner(script("dump-png " + file.string() + "\n"), f.options());
    if (program_ended) {
      EXPECT_EQ(runner.finish(f.pc, 0), 0) << f.diagnostics.str();
    } else {
      runner.on_idle(f.pc);
      EXPECT_TRUE(runner.finished()) << f.diagnostics.str();
    }
    std::string error;
    const auto back = test_png::read_png(file, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->frame.width, 320);
    ASSERT_EQ(back->frame.height, 200);
    const host::Rgb want[] = {{0, 0, 0}, {255, 0, 0}, {0, 170, 85}, {85, 85, 255}};
    for (int quarter = 0; quarter < 4; ++quarter) {
      SCOPED_TRACE("quarter " + std::to_string(quarter));
      EXPECT_EQ(back->frame.pixels[static_cast<size_t>(quarter * 80 + 40)], want[quarter]);
      EXPECT_EQ(back->frame.pixels[static_cast<size_t>(9 * 320 + quarter * 80 + 79)], want[quarter]);
    }
    EXPECT_TRUE(back->frame.pixels == f.pc.frame().pixels) << "the file is the screen, pixel for pixel";
  }
}

TEST(PngDump, AFileThatCannotBeWrittenStopsTheRun) {
  Fixture f;
  const auto file = f.dir / "missing-folder" / "shot.png";
  HeadlessRunner runner(script("dump-png " + file.string() + "\nkey Enter\n"), f.options());
  try {
    runner.on_idle(f.pc);
    ADD_FAILURE() << "the run went on";
  } catch (const host::ProgramStopped& stop) {
    EXPECT_EQ(stop.status, HeadlessRunner::kFailedStatus);
  }
  EXPECT_NE(f.diagnostics.str().find("script line 1"), std::string::npos) << f.diagnostics.str();
  EXPECT_NE(f.diagnostics.str().find("cannot write"), std::string::npos) << f.diagnostics.str();
}

// Pictures where a fault shows at a glance: a graphics mode with its own
// DAC colours, and a text mode with line characters (the ninth column of
// C0h-DFh repeats the eighth) and a blinking attribute drawn steady.
TEST(PngDump, ScreensMatchTheirGoldenImages) {
  {
    Fixture f;
    draw_mode13(f.pc);
    for (uint16_t i = 0; i < 100; ++i) {
      pc::Regs r{};
      r.ax = 0x0C00 | static_cast<uint16_t>(1 + i % 3);  // write pixel through the BIOS
      r.cx = static_cast<uint16_t>(60 + i * 2);
      r.dx = static_cast<uint16_t>(50 + i);
      f.pc.intr(0x10, r);
    }
    EXPECT_EQ(test_png::differs_from_golden(f.pc.frame(), "mode13_dac.png"), "");
  }
  {
    Fixture f;
    set_mode(f.pc, 0x03);
    const std::string line = "\xC9\xCD\xCD\xCD\xBB \xB0\xB1\xB2\xDB A text \x01";
    for (size_t i = 0; i < line.size(); ++i) {
      f.pc.poke8(pc::FarPtr{0xB800, static_cast<uint16_t>(2 * i)}, static_cast<uint8_t>(line[i]));
      f.pc.poke8(pc::FarPtr{0xB800, static_cast<uint16_t>(2 * i + 1)}, i < 6 ? 0x1E : 0x9F);  // blinking from column 6
    }
    const host::Frame frame = f.pc.frame();
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 400);
    // Only the top rows hold anything; keep the golden image small.
    host::Frame top;
    top.width = 9 * static_cast<int>(line.size());
    top.height = 32;
    for (int y = 0; y < top.height; ++y)
      for (int x = 0; x < top.width; ++x) top.pixels.push_back(frame.pixels[static_cast<size_t>(y * frame.width + x)]);
    EXPECT_EQ(test_png::differs_from_golden(top, "text_mode_lines.png"), "");
  }
}

}  // namespace
