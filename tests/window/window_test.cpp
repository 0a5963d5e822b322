// The window frontend on a real X server (Xvfb, started by window_test.sh):
// what the window shows read back and laid against dump-png of the same
// moment, a mouse click through the X test extension reaching the driver as
// a touch, the speaker's samples through SDL's disk audio driver, and what
// closing the window does to each program.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

#include "device/tones.h"
#include "errors/alarm.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/speaker.h"
#include "host/ui/png_reader.h"
#include "host/ui/window_frontend.h"
#include "host/ui/window_picture.h"
#include "tests/support/program_run.h"
#include "tests/ui/plane2_loader.h"

namespace {

using test_support::TempFolder;

bool have_display() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

std::string shell_quoted(const std::string& s) { return "'" + s + "'"; }
std::string shell_quoted(const std::filesystem::path& p) { return shell_quoted(p.string()); }

host::Frame load(const std::filesystem::path& file) {
  std::string error;
  // A window's picture is the screen scaled up, larger than any screen.
  std::optional<host::Frame> frame = host::read_png(file, error, host::PictureLimit{8192, 8192});
  EXPECT_TRUE(frame) << error;
  return frame.value_or(host::Frame{});
}

// The window's picture taken back to the frame's own pixels: the centre of
// each frame pixel's place in the window. Pixels that differ from the
// reference are counted; the pointer's cell is all the window may add.
struct Difference {
  long pixels = 0;
  int min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1;
};
Difference compare(const host::Frame& window, const host::Frame& reference) {
  const host::WindowScale s = host::scale_into(reference.width, reference.height, window.width, window.height);
  Difference d;
  for (int y = 0; y < reference.height; ++y)
    for (int x = 0; x < reference.width; ++x) {
      const int wx = s.x + static_cast<int>((x + 0.5) * s.width / reference.width);
      const int wy = s.y + static_cast<int>((y + 0.5) * s.height / reference.height);
      const host::Rgb a = window.pixels[static_cast<size_t>(wy * window.width + wx)];
      const host::Rgb b = reference.pixels[static_cast<size_t>(y * reference.width + x)];
      if (a == b) continue;
      ++d.pixels;
      d.min_x = std::min(d.min_x, x), d.max_x = std::max(d.max_x, x);
      d.min_y = std::min(d.min_y, y), d.max_y = std::max(d.max_y, y);
    }
  return d;
}

test_support::RunResult run_window(const std::filesystem::path& program, const TempFolder& dir,
                                   const std::string& script, const std::vector<std::string>& more = {}) {
  test_support::write_text(dir / "session.txt", script);
  // A drive folder the launcher makes, with the first-run files in it.
  std::vector<std::string> args{"--dir", (dir / "drive").string(), "--display", "window", "--script",
                                (dir / "session.txt").string(), "--timeout", "300"};
  args.insert(args.end(), more.begin(), more.end());
  return test_support::run_program(program, args, 60);
}

struct Moment {
  const char* name;
  const char* program;
  const char* steps;  // script lines before the picture is taken
};

// Text modes, a VGA graphics mode and the programs' own screens.
const Moment kMoments[] = {
    {"padconf main menu", PADCONF_PROGRAM, "wait 1000\n"},
    {"padconf calibration page", PADCONF_PROGRAM, "wait 1000\ntouch 0.23 0.78\nwait 100\nlift\nwait 1500\n"},
    {"padconf calibration in mode 12h", PADCONF_PROGRAM,
     "wait 1000\ntouch 0.23 0.78\nwait 100\nlift\nwait 1500\ntouch 0.36 0.295\nwait 100\nlift\nwait 500\n"
     "touch 0.21 0.78\nwait 100\nlift\nwait 1500\n"},
#ifdef PORTCONF_PROGRAM
    {"portconf main menu", PORTCONF_PROGRAM, "wait 1000\n"},
#endif
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_display()) GTEST_SKIP() << "no X display (run through window_test.sh)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

TEST_F(WindowTest, ShowsWhatDumpPngWrites) {
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.name);
    TempFolder dir;
    setenv("PADCONF_WINDOW_CAPTURE", (dir / "window.png").c_str(), 1);
    const auto run = run_window(m.program, dir,
                                std::string(m.steps) + "dump-png " + (dir / "reference.png").string() + "\nwait 500\n");
    unsetenv("PADCONF_WINDOW_CAPTURE");
    ASSERT_EQ(run.status, 124) << run.err;  // the time limit after the script: it was still running
    const host::Frame window = load(dir / "window.png"), reference = load(dir / "reference.png");
    ASSERT_GT(reference.width, 0);
    ASSERT_GE(window.width, reference.width);
    ASSERT_GE(window.height, reference.height);
    const Difference d = compare(window, reference);
    // The driver's pointer is the only thing drawn over the frame: one text
    // cell, or an arrow of 10x16 pixels.
    if (d.pixels > 0) {
      EXPECT_LE(d.max_x - d.min_x + 1, 10) << d.pixels << " pixels differ from x " << d.min_x;
      EXPECT_LE(d.max_y - d.min_y + 1, 16) << d.pixels << " pixels differ from y " << d.min_y;
    }
  }
}

// Scripts and this window agree on the key names; here a click of the X
// server's pointer (xdotool, through the X test extension) is the finger.
TEST_F(WindowTest, MouseClickOpensAPageThatSurvivesResizeAndFullScreen) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  TempFolder dir;
  // What the page looks like, from a headless run touched at the same place.
  test_support::write_text(dir / "reference.txt", "wait 1000\ntouch 0.23 0.78\nwait 100\nlift\nwait 1500\ndump-png " +
                                                      (dir / "page.png").string() + "\n");
  test_support::run_program(PADCONF_PROGRAM, {"--dir", dir.path().string(), "--script",
                                              (dir / "reference.txt").string(), "--timeout", "100"});
  setenv("PADCONF_WINDOW_CAPTURE", (dir / "window.png").c_str(), 1);
  const std::string command = std::string(PADCONF_PROGRAM) + " --dir " + shell_quoted(dir.path()) +
                              " --display window >" + shell_quoted(dir / "out.txt") + " 2>&1; echo $? >" +
                              shell_quoted(dir / "status");
  std::thread program([&] { [[maybe_unused]] int r = std::system(command.c_str()); });
  // The window appears, settles, is clicked on the Calibration button, and is closed.
  const std::string find = "xdotool search --sync --onlyvisible --name '^padconf' | head -1";
  const std::string click =
      "w=$(" + find + ") && sleep 1.5 && eval $(xdotool getwindowgeometry --shell $w) && "
      "xdotool mousemove --window $w $((WIDTH * 23 / 100)) $((HEIGHT * 78 / 100)) click 1 && sleep 2 && "
      "cp " + shell_quoted(dir / "window.png") + " " + shell_quoted(dir / "clicked.png") +
      // Shrunk to 1x1 and grown again: the picture comes back.
      " && xdotool windowsize $w 1 1 && sleep 0.5 && xdotool windowsize $w 1500 1000 && sleep 1 && cp " +
      shell_quoted(dir / "window.png") + " " + shell_quoted(dir / "regrown.png") +
      // Alt+Enter: full screen and back; the program sees no key.
      " && xdotool key alt+Return && sleep 1 && cp " + shell_quoted(dir / "window.png") + " " +
      shell_quoted(dir / "full.png") + " && xdotool key alt+Return && sleep 1" +
      " && xdotool key Escape && sleep 1 && xdotool key Escape";
  const int clicked = std::system(("timeout 30 sh -c " + shell_quoted(click)).c_str());
  program.join();
  unsetenv("PADCONF_WINDOW_CAPTURE");
  ASSERT_EQ(clicked, 0);
  const Difference d = compare(load(dir / "clicked.png"), load(dir / "page.png"));
  EXPECT_LE(d.max_x - d.min_x + 1, 10) << d.pixels << " pixels differ";
  EXPECT_LE(d.max_y - d.min_y + 1, 16) << d.pixels << " pixels differ";
  const host::Frame regrown = load(dir / "regrown.png");
  EXPECT_EQ(regrown.width, 1500);
  EXPECT_EQ(regrown.height, 1000);
  const Difference r = compare(regrown, load(dir / "page.png"));
  EXPECT_LE(r.max_x - r.min_x + 1, 10) << r.pixels << " pixels differ after the window was 1x1";
  EXPECT_LE(r.max_y - r.min_y + 1, 16) << r.pixels << " pixels differ after the window was 1x1";
  const host::Frame full = load(dir / "full.png");
  EXPECT_EQ(full.width, 2400);
  EXPECT_EQ(full.height, 1800);
  // Esc on the page and Esc on the main menu: the program's own way out.
  std::ifstream status(dir / "status");
  int code = -1;
  status >> code;
  EXPECT_EQ(code, 0) << test_support::read_file(dir / "out.txt").size();
}

// The tones in a stretch of square-wave samples: runs of half periods of
// about one length, each with its frequency. A half period is held against
// the first of its run, not the one before: where one tone gives way to the
// next a half period in between would otherwise join the two.
std::vector<double> tone_frequencies(const std::vector<int16_t>& samples, int rate) {
  std::vector<long> half_periods;
  long last_change = -1;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i] == 0 || samples[i - 1] == 0 || (samples[i] > 0) == (samples[i - 1] > 0)) continue;
    if (last_change >= 0) half_periods.push_back(static_cast<long>(i) - last_change);
    last_change = static_cast<long>(i);
  }
  std::vector<double> tones;
  size_t begin = 0;
  for (size_t i = 1; i <= half_periods.size(); ++i) {
    const long first = half_periods[begin];
    const bool ends = i == half_periods.size() || std::abs(half_periods[i] - first) > std::max(1L, first / 10);
    if (!ends) continue;
    // The run's first and last half periods run into the tones around it:
    // left out.
    long total = 0;
    for (size_t k = begin + 1; k + 1 < i; ++k) total += half_periods[k];
    if (i - begin >= 5) tones.push_back(static_cast<double>(i - begin - 2) / 2.0 * rate / static_cast<double>(total));
    begin = i;
  }
  return tones;
}

// What a window manager sends when the user closes a window.
void close_window(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
}

unsigned long find_window(const std::string& name) {
  FILE* search = popen(("timeout 20 xdotool search --sync --onlyvisible --name '^" + name + "' | head -1").c_str(), "r");
  unsigned long id = 0;
  if (search) {
    if (std::fscanf(search, "%lu", &id) != 1) id = 0;
    pclose(search);
  }
  return id;
}

// A key that means nothing on the main menu: the key beep, heard through
// SDL's disk audio driver (16-bit mono at 48 kHz, as the window asks for).
TEST_F(WindowTest, KeyBeepIsHeardAtItsFrequencies) {
  TempFolder dir;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir / "audio.raw").c_str(), 1);
  const auto run = run_window(PADCONF_PROGRAM, dir, "wait 1000\nkey x\nwait 1000\n");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_EQ(run.status, 124) << run.err;
  const std::vector<unsigned char> bytes = test_support::read_file(dir / "audio.raw");
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  const std::vector<double> tones = tone_frequencies(samples, 48000);
  // The key beep's divisors; the lowest tones are too short for a measure.
  const double divisors[] = {301, 677, 1521, 3416};
  ASSERT_GE(tones.size(), std::size(divisors));
  for (size_t i = 0; i < std::size(divisors); ++i) {
    const double want = 1193182.0 / divisors[i];
    EXPECT_NEAR(tones[i], want, want * 0.02) << "tone " << i;
  }
}

// The error beep before "NOT FOUND" is the first sound of a run without a
// driver: all nine tones are heard, the first one too, whether the run is
// the user's or a script's.
TEST_F(WindowTest, TheFirstBeepOfARunIsHeardWhole) {
  struct Run {
    const char* name;
    bool scripted;
  };
  for (const Run r : {Run{"interactive", false}, Run{"scripted", true}}) {
    SCOPED_TRACE(r.name);
    TempFolder dir;
    test_support::write_text(dir / "session.txt", "# nothing to do: the program ends by itself\n");
    std::vector<std::string> args{"--dir", (dir / "drive").string(), "--display", "window", "--driver", "none"};
    if (r.scripted) args.insert(args.end(), {"--script", (dir / "session.txt").string()});
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "audio.raw").c_str(), 1);
    const auto run = test_support::run_program(PADCONF_PROGRAM, args, 60);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("NOT FOUND"), std::string::npos) << run.out;
    const std::vector<unsigned char> bytes = test_support::read_file(dir / "audio.raw");
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    const std::vector<double> tones = tone_frequencies(samples, 48000);
    const double divisors[] = {1000, 600, 200, 1000, 600, 200, 1000, 600, 200};
    if (tones.size() < std::size(divisors)) {
      ADD_FAILURE() << tones.size() << " tones heard, the first at " << (tones.empty() ? 0.0 : tones[0]) << " Hz";
      continue;
    }
    for (size_t i = 0; i < std::size(divisors); ++i) {
      const double want = 1193182.0 / divisors[i];
      EXPECT_NEAR(tones[i], want, want * 0.02) << "tone " << i;
    }
  }
}

struct Pattern {
  const char* name;
  void (*play)(pc::Machine&);
};
const Pattern kPatterns[] = {
    {"error beep", &device::BEEP_ERROR}, {"key beep", &device::BEEP_KEY},       {"point beep", &device::BEEP_POINT},
    {"break beep", &device::BEEP_BREAK}, {"alarm", &errors::sound_alarm},
};

// Every tone of each pattern where the speaker put it: at its frequency
// (within 2 %), for its length and after its gap in virtual time, in the
// samples SDL's disk driver writes.
TEST_F(WindowTest, TonePatternsSoundAsProgrammed) {
  constexpr int kRate = 48000;
  const auto samples_of = [](uint64_t ns) { return static_cast<long>((ns * kRate + 500000000) / 1000000000); };
  for (const Pattern& p : kPatterns) {
    SCOPED_TRACE(p.name);
    TempFolder dir;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "audio.raw").c_str(), 1);
    host::PcConfig config;
    config.drive_c = dir.path();
    host::EmulatedPc pc(config);
    {
      host::WindowOptions options;
      host::WindowFrontend window(options);
      window.open();
      window.listen_to(pc);
      p.play(pc);
      window.close();  // once the tones have been heard
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    const std::vector<host::ToneEvent>& tones = pc.speaker().events();
    ASSERT_FALSE(tones.empty());
    const std::vector<unsigned char> bytes = test_support::read_file(dir / "audio.raw");
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t v) { return v != 0; });
    ASSERT_NE(first, samples.end());
    const long origin = first - samples.begin();
    for (size_t t = 0; t < tones.size(); ++t) {
      SCOPED_TRACE("tone " + std::to_string(t) + " at " + std::to_string(tones[t].hz) + " Hz");
      const long begin = origin + samples_of(tones[t].start_ns - tones[0].start_ns);
      const long length = samples_of(tones[t].duration_ns);
      ASSERT_LE(begin + length, static_cast<long>(samples.size()));
      // Sounding for its whole length, silent right after unless the next tone follows at once.
      long sounding = 0, changes = 0, first_change = -1, last_change = -1;
      for (long i = begin; i < begin + length; ++i) {
        sounding += samples[static_cast<size_t>(i)] != 0;
        if (i > begin && (samples[static_cast<size_t>(i)] > 0) != (samples[static_cast<size_t>(i - 1)] > 0)) {
          if (first_change < 0) first_change = i;
          last_change = i;
          ++changes;
        }
      }
      // Each length and gap is rounded to whole samples on its own: the
      // places may drift by a sample a tone.
      const long slack = 2 * static_cast<long>(t) + 2;
      EXPECT_GE(sounding, length - slack);
      if (begin + length + slack < static_cast<long>(samples.size()) &&
          (t + 1 == tones.size() || tones[t + 1].start_ns > tones[t].start_ns + tones[t].duration_ns + 1000000)) {
        EXPECT_EQ(samples[static_cast<size_t>(begin + length + slack)], 0);
      }
      if (changes >= 5) {
        const double hz =
            static_cast<double>(changes - 1) / 2.0 * kRate / static_cast<double>(last_change - first_change);
        EXPECT_NEAR(hz, tones[t].hz, tones[t].hz * 0.02);
      }
    }
  }
}

// Silent with --sound off: no tone reaches the audio device.
TEST_F(WindowTest, SoundOffIsSilent) {
  TempFolder dir;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir / "audio.raw").c_str(), 1);
  const auto run = run_window(PADCONF_PROGRAM, dir, "wait 1000\nkey x\nwait 1000\n", {"--sound", "off"});
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_EQ(run.status, 124) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "audio.raw"));
}

struct Mode {
  const char* name;
  uint16_t ax, bx;  // INT 10h: AH=00h AL=mode, or AX=4F02h BX=VESA mode
  uint16_t segment; // where a pattern is written
  int width, height, x_factor, y_factor;  // the frame, and its scale on the 2400x1800 screen
};
const Mode kModes[] = {
    {"80x25 text", 0x0003, 0, 0xB800, 720, 400, 3, 4},
    {"VGA 640x480x16", 0x0012, 0, 0xA000, 640, 480, 3, 3},
    {"VGA 320x200x256", 0x0013, 0, 0xA000, 320, 200, 7, 8},
    {"VESA 1280x1024x256", 0x4F02, 0x0107, 0xA000, 1280, 1024, 1, 1},
};

// Each mode in a window of its own size: whole factors at the mode's aspect,
// the picture read back the frame's pixels exactly. The time each picture
// takes to make and show is printed as a figure.
TEST_F(WindowTest, EveryModeIsShownAtItsScale) {
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.name);
    TempFolder dir;
    host::PcConfig config;
    config.drive_c = dir.path();
    host::EmulatedPc pc(config);
    pc::Regs regs;
    regs.ax = m.ax;
    regs.bx = m.bx;
    pc.intr(0x10, regs);
    regs = pc::Regs{};
    regs.ax = 0x0100;  // no text cursor, which blinks
    regs.cx = 0x2000;
    pc.intr(0x10, regs);
    std::vector<uint8_t> pattern(4096);
    // Colours without the blink bit, whose cells would be hidden half the time.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>((i * 7 + i / 160) & 0x7F);
    pc.write(pc::FarPtr{m.segment, 0}, pattern);

    host::WindowOptions options;
    options.sound = false;
    options.capture = dir / "window.png";
    options.stats = true;  // the time to make and show a picture, on standard error
    host::WindowFrontend window(options);
    window.open();
    window.present(pc);
    // The window manager's answer to the new size takes a moment.
    for (int i = 0; i < 20; ++i) {
      window.pump(pc, 20);
      window.present(pc);
    }
    std::fprintf(stderr, "%s:\n", m.name);
    window.close();

    const host::Frame shown = load(dir / "window.png"), frame = pc.frame();
    ASSERT_EQ(frame.width, m.width);
    ASSERT_EQ(frame.height, m.height);
    const host::WindowScale scale = host::choose_scale(frame.width, frame.height, shown.width, shown.height);
    EXPECT_EQ(scale.x_factor, m.x_factor);
    EXPECT_EQ(scale.y_factor, m.y_factor);
    EXPECT_EQ(shown.width, m.width * m.x_factor);
    EXPECT_EQ(compare(shown, frame).pixels, 0);
  }
}

// A change that leaves the characters as they were is shown at the next
// picture, not a while later: a glyph loaded into the character generator,
// a palette colour, the pointer moved.
TEST_F(WindowTest, AChangeBesideTheCharactersIsShownAtOnce) {
  struct ShownPointer : host::PointerInput {
    void press(double, double) override {}
    void release() override {}
    std::optional<Shown> shown_pointer() const override { return shown; }
    std::optional<Shown> shown;
  };
  const struct {
    const char* what;
    void (*change)(host::EmulatedPc&, ShownPointer&);
  } cases[] = {
      {"a glyph loaded", [](host::EmulatedPc& pc, ShownPointer&) { ui_test::load_glyph(pc, 0, 'A', {0xFF, 0xFF, 0xFF}); }},
      {"a palette colour",
       [](host::EmulatedPc& pc, ShownPointer&) {
         pc.out8(0x3C8, 7);  // the grey the characters are drawn in
         for (const uint8_t v : {uint8_t{63}, uint8_t{0}, uint8_t{0}}) pc.out8(0x3C9, v);
       }},
      {"the pointer moved",
       [](host::EmulatedPc&, ShownPointer& pointer) { pointer.shown = host::PointerInput::Shown{600, 100, 640, 200}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    host::PcConfig config;
    config.drive_c = dir.path();
    host::EmulatedPc pc(config);
    ShownPointer pointer;
    pointer.shown = host::PointerInput::Shown{8, 8, 640, 200};
    pc.set_pointer_input(&pointer);
    pc::Regs regs;
    regs.ax = 0x0100;  // no text cursor, which blinks
    regs.cx = 0x2000;
    pc.intr(0x10, regs);
    for (uint16_t at = 0; at < 80 * 2; at += 2) pc.poke8(pc::FarPtr{0xB800, at}, 'A');

    host::WindowOptions options;
    options.sound = false;
    options.capture = dir / "window.png";
    host::WindowFrontend window(options);
    window.open();
    for (int i = 0; i < 10; ++i) {
      window.pump(pc, 20);
      window.present(pc);
    }
    const host::Frame before = load(dir / "window.png");
    c.change(pc, pointer);
    window.present(pc);
    const host::Frame after = load(dir / "window.png");
    window.close();
    EXPECT_NE(after.pixels, before.pixels);
  }
}

// Without a display the window is refused with a message naming the way
// that works, and a usage status: no crash, no window drawn nowhere.
TEST(WindowWithoutDisplay, EndsWithAMessage) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  TempFolder dir;
  const auto run = test_support::run_program(PADCONF_PROGRAM, {"--dir", (dir / "drive").string(), "--display", "window"}, 30);
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--display terminal"), std::string::npos) << run.err;
}

struct Leaving {
  const char* name;
  const char* program;
  const char* file;     // the data file the program writes on its way out
  const char* typed;    // keys typed in the window before it is closed (xdotool names)
  const char* keys;     // the same and the way out in a headless run, for the file it leaves
};
const Leaving kLeavings[] = {
    {"padconf", PADCONF_PROGRAM, "QMPS2.INI", "", "key Esc\n"},
#ifdef PORTCONF_PROGRAM
    {"portconf", PORTCONF_PROGRAM, "QMCOMSET.INI", "", "key Enter\n"},
    // COM4's IRQ set to 5 and taken, the menu left on COM4: closing goes on
    // down to "EXIT SETUP", and the new IRQ is in the file.
    {"portconf after an edit", PORTCONF_PROGRAM, "QMCOMSET.INI", "Up Return Tab 5 Return",
     "key Up\nkey Enter\nkey Tab\ntype \"5\"\nkey Enter\nwait 300\nkey Down\nkey Enter\n"},
#endif
};

// Closing the window, or SIGTERM or SIGHUP to the program, leaves the program by its
// own way out: it ends with its own status, having written its file exactly
// as it does when the user leaves it, and nothing half-written is left.
TEST_F(WindowTest, ClosingTheWindowLeavesTheProgramItsOwnWay) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  for (const int by_signal : {0, SIGTERM, SIGHUP})
    for (const Leaving& l : kLeavings) {
      SCOPED_TRACE(std::string(l.name) + (by_signal ? ", signal " + std::to_string(by_signal) : ", window closed"));
      TempFolder dir;
      test_support::write_text(dir / "leave.txt", std::string("wait 1000\n") + l.keys);
      const auto headless = test_support::run_program(
          l.program, {"--dir", (dir / "by-keys").string(), "--script", (dir / "leave.txt").string(), "--timeout", "5000"});
      ASSERT_EQ(headless.status, 0) << headless.err;

      const std::string run = "echo $$ >\"" + (dir / "pid").string() + "\"; exec \"" + l.program + "\" --dir \"" +
                              (dir / "by-window").string() + "\" --display window";
      const std::string command = "sh -c " + shell_quoted(run) + " >" + shell_quoted(dir / "out.txt") +
                                  " 2>&1; echo $? >" + shell_quoted(dir / "status");
      std::thread program([&] { [[maybe_unused]] int r = std::system(command.c_str()); });
      const unsigned long window = find_window(std::string(l.program).ends_with("portconf") ? "portconf" : "padconf");
      if (window != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        if (*l.typed) {
          const std::string id = std::to_string(window);
          const std::string type = "xdotool mousemove --window " + id + " 20 20 && xdotool key --delay 150 " +
                                   l.typed + " && sleep 1";
          EXPECT_EQ(std::system(type.c_str()), 0);
        }
        if (by_signal) {
          std::ifstream pid_file(dir / "pid");
          pid_t pid = 0;
          pid_file >> pid;
          EXPECT_GT(pid, 0);
          if (pid > 0) kill(pid, by_signal);
        } else {
          close_window(window);
        }
      }
      program.join();
      ASSERT_NE(window, 0u);
      std::ifstream status(dir / "status");
      int code = -1;
      status >> code;
      const std::vector<unsigned char> out_bytes = test_support::read_file(dir / "out.txt");
      const std::string out(out_bytes.begin(), out_bytes.end());
      EXPECT_EQ(code, 0) << out;
      EXPECT_EQ(test_support::read_file(dir / "by-window" / l.file), test_support::read_file(dir / "by-keys" / l.file));
      for (const auto& entry : std::filesystem::directory_iterator(dir / "by-window"))
        EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();
      // After the program's messages, which host file it wrote.
      EXPECT_NE(out.find(std::string("C:\\") + l.file + " is " + (dir / "by-window" / l.file).string()),
                std::string::npos)
          << out;
    }
}

// A VESA mode set after a text mode: the title names it by the number the
// program set (101h), and the window keeps the size it had, the picture
// scaled into it.
TEST_F(WindowTest, TitleNamesTheVesaModeAndTheWindowKeepsItsSizeAcrossAModeChange) {
  TempFolder dir;
  host::PcConfig config;
  config.drive_c = dir.path();
  host::EmulatedPc pc(config);
  host::WindowOptions options;
  options.sound = false;
  options.capture = dir / "window.png";
  host::WindowFrontend window(options);
  window.open();
  const auto show = [&] {
    window.present(pc);
    for (int i = 0; i < 20; ++i) {  // the window manager's answer to a new size takes a moment
      window.pump(pc, 20);
      window.present(pc);
    }
  };
  show();
  const host::Frame text = load(dir / "window.png");
  EXPECT_TRUE(window.title().starts_with("padconf - 80x25 text, mode 03h, 720x400 at ")) << window.title();

  pc::Regs regs;
  regs.ax = 0x4F02;
  regs.bx = 0x0101;
  pc.intr(0x10, regs);
  ASSERT_EQ(regs.ax, 0x004F);
  std::vector<uint8_t> pattern(4096);
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 7 + i / 640);
  pc.write(pc::FarPtr{0xA000, 0}, pattern);
  show();
  window.close();
  const host::Frame vesa = load(dir / "window.png"), frame = pc.frame();
  EXPECT_TRUE(window.title().starts_with("padconf - graphics, mode 101h, 640x480 at ")) << window.title();
  EXPECT_EQ(vesa.width, text.width) << "the window's size changed with the mode";
  EXPECT_EQ(vesa.height, text.height) << "the window's size changed with the mode";
  const host::WindowScale scale = host::scale_into(frame.width, frame.height, vesa.width, vesa.height);
  EXPECT_GE(scale.width * 4, vesa.width * 3) << "the picture fills too little of the window";
  EXPECT_EQ(compare(vesa, frame).pixels, 0);
}

// The title bar carries the driver's news after the screen's description,
// also when the picture itself has not changed.
TEST_F(WindowTest, TitleShowsTheCalibrationFiled) {
  struct NewsPointer : host::PointerInput {
    void press(double, double) override {}
    void release() override {}
    host::DriverNews news() const override { return value; }
    host::DriverNews value;
  };
  TempFolder dir;
  host::PcConfig config;
  config.drive_c = dir.path();
  host::EmulatedPc pc(config);
  NewsPointer pointer;
  pc.set_pointer_input(&pointer);
  host::WindowOptions options;
  options.sound = false;
  host::WindowFrontend window(options);
  window.open();
  window.present(pc);
  const std::string plain = window.title();
  EXPECT_TRUE(plain.starts_with("padconf - 80x25 text, mode 03h, ")) << plain;
  EXPECT_TRUE(plain.ends_with(" - Alt-Enter: full screen")) << plain;

  host::FiledCalibration filed;
  filed.serial = 1;
  filed.x = {1, 511, 1022};
  filed.y = {2, 512, 1021};
  filed.direction = 5;
  filed.filed_row = 16;
  pointer.value.calibration = filed;
  pointer.value.row_in_force = 17;
  window.present(pc);
  EXPECT_EQ(window.title(), plain + " - Row 16 filed, row 17 in force: X 1 511 1022, Y 2 512 1021 | Panel direction 5: "
                                    "axes exchanged, X mirrored");
  window.close();
}

}  // namespace
