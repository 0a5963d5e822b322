/*
 * Checks the PNG writer by round trip and by its failures. Generated frames are written to a
 * temporary folder and decoded again with libpng, so the writer is judged by an independent
 * reader. The failure cases look at the returned flag, the error text and what is left on disk.
 */
#include "host/base/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"
#include "tests/ui/png_read_back.h"

namespace {

using host::Frame;
using host::Rgb;

// Every pixel a different colour, so a swapped channel, a shifted row or a
// wrong stride shows.
Frame pattern(int width, int height) {
  Frame f;
  f.width = width;
  f.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      f.pixels.push_back(Rgb{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 13 + 1), static_cast<uint8_t>(x ^ (y * 3))});
  return f;
}

TEST(PngWriter, WhatIsReadBackIsWhatWasWritten) {
  // The small odd widths give rows that are no multiple of four bytes (17 pixels are 51), where
  // row padding would show.
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {3, 2}, {17, 5}, {640, 480}, {1280, 1024}};
  test_support::TempFolder dir;
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    const Frame frame = pattern(s.width, s.height);
    const auto file = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(host::write_png(file, frame, error)) << error;
    const auto back = test_png::read_png(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->stored_rgb8) << "8-bit RGB, no palette, no alpha";
    EXPECT_EQ(back->frame.width, s.width);
    EXPECT_EQ(back->frame.height, s.height);
    EXPECT_TRUE(back->frame.pixels == frame.pixels);
  }
}

TEST(PngWriter, FramesWithoutAPictureAreRefused) {
  Frame short_pixels = pattern(4, 4);
  // One short of the 16 pixels that 4 x 4 needs.
  short_pixels.pixels.resize(15);
  const struct {
    const char* what;
    Frame frame;
  } cases[] = {{"no width", Frame{0, 4, {}}}, {"no height", Frame{4, 0, {}}}, {"fewer pixels than its size", short_pixels}};
  test_support::TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(host::write_png(dir / "shot.png", c.frame, error));
    EXPECT_FALSE(error.empty());
    // The cases share one file name, so a file left by any of them fails here.
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
  }
}

// A failed write says so and leaves nothing behind; a good one replaces
// the file that was there.
TEST(PngWriter, WritesWholeFilesOrNone) {
  test_support::TempFolder dir;
  std::string error;
  EXPECT_FALSE(host::write_png(dir / "no-such-folder" / "shot.png", pattern(2, 2), error));
  EXPECT_NE(error.find("shot.png"), std::string::npos) << error;

  std::filesystem::create_directory(dir / "taken.png");  // a folder where the file should go
  EXPECT_FALSE(host::write_png(dir / "taken.png", pattern(2, 2), error));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.png"));
  // The folder has to survive the failed write, and no partial file may stay beside it.
  EXPECT_FALSE(std::filesystem::exists(dir / "taken.png.partial"));

  test_support::write_text(dir / "old.png", "not a picture");
  ASSERT_TRUE(host::write_png(dir / "old.png", pattern(2, 3), error)) << error;
  const auto back = test_png::read_png(dir / "old.png", error);
  ASSERT_TRUE(back) << error;
  // The old text could not be decoded at all, so reading three rows proves the content was
  // replaced.
  EXPECT_EQ(back->frame.height, 3);
  EXPECT_FALSE(std::filesystem::exists(dir / "old.png.partial"));
}

}  // namespace
