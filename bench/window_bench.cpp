// Figures of showing a 1280x1024 256-colour screen (VESA mode 107h) in the
// window, on a private X server (Xvfb) this benchmark starts: the CPU a
// picture costs this process (with the GL driver's threads) and the X
// server, for a whole screen changed and for one small target drawn.
//
// The window frontend itself, and beside it the ways SDL offers to get the
// same picture out, each with the conversion from 8-bit pixels and a
// palette done here: a texture updated from an RGB24 frame (SDL converts
// it), a texture in the window's own pixel format written in place, the
// same for the changed rows only, and the window's own surface (X shared
// memory, no GL at all), whole or by the changed rows. A memcpy of the
// frame's bytes is the yardstick.
//
// Usage: window_bench [PICTURES]. Without Xvfb it says so and ends (status 0).
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_support.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/ui/window_frontend.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;
constexpr int kTarget = 32;  // a calibration target's box

double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wall_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The X server this benchmark started, and the CPU it has used so far.
struct XServer {
  pid_t pid = -1;
  bool start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], 3);
      const int null = ::open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    const ssize_t got = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (pid < 0 || got <= 0) return false;
    const std::string display = ":" + std::string(number, static_cast<size_t>(got) - (number[got - 1] == '\n'));
    setenv("DISPLAY", display.c_str(), 1);
    return true;
  }
  double cpu_ms() const {
    char text[1024] = {};
    FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!stat) return 0;
    const size_t got = std::fread(text, 1, sizeof text - 1, stat);
    std::fclose(stat);
    // utime and stime, fields 14 and 15, counted on from the state (field 3)
    // after the name's closing parenthesis.
    const char* at = std::strrchr(text, ')');
    if (!at || got == 0) return 0;
    unsigned long long utime = 0, stime = 0;
    if (std::sscanf(at + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) return 0;
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  ~XServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

struct Figures {
  double own_ms = 0, x_ms = 0, wall_ms = 0;
};

// `pictures` turns of change-then-show, less the same number of changes
// alone: what showing them costs.
Figures measure(const XServer& x, int pictures, const std::function<void(int)>& change,
                const std::function<void()>& show) {
  for (int i = 0; i < 10; ++i) change(i), show();  // the window settles
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const double x0 = x.cpu_ms(), c0 = process_cpu_ms(), w0 = wall_ms();
  for (int i = 0; i < pictures; ++i) change(i), show();
  const double c1 = process_cpu_ms(), w1 = wall_ms();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the server catches up
  const double x1 = x.cpu_ms();
  const double c2 = process_cpu_ms(), w2 = wall_ms();
  for (int i = 0; i < pictures; ++i) change(i);
  const double c3 = process_cpu_ms(), w3 = wall_ms();
  return Figures{((c1 - c0) - (c3 - c2)) / pictures, (x1 - x0) / pictures, ((w1 - w0) - (w3 - w2)) / pictures};
}

void print(const char* what, const char* change, const Figures& f) {
  std::printf("%-34s %-7s %8.3f %8.3f %8.3f %8.3f\n", what, change, f.own_ms, f.x_ms, f.own_ms + f.x_ms, f.wall_ms);
  std::fflush(stdout);
}

// --- The screen: 8-bit pixels and a palette --------------------------------

uint8_t calibration_like(int x, int y) {
  if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return 15;  // frame
  if ((x > 600 && x < 680 && (y == 500 || y == 501)) || ((x == 640 || x == 641) && y > 460 && y < 540)) return 14;
  return 1;
}

// A target's place at turn i, away from the screen's edges.
std::pair<int, int> target_at(int i) { return {64 + (i * 97) % (kWidth - 128), 64 + (i * 61) % (kHeight - 128)}; }

// The raw paths' own screen.
struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight);
  std::array<uint32_t, 256> xrgb{};
  int first_row = 0, rows = kHeight;  // what the last change touched
  Screen() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels[static_cast<size_t>(y * kWidth + x)] = calibration_like(x, y);
    for (uint32_t i = 0; i < 256; ++i) xrgb[i] = (i * 0x10101u * 7) & 0xFFFFFFu;
  }
  // Every pixel's value moves on by one.
  void change_all() {
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(p ^ 0x20);
    first_row = 0, rows = kHeight;
  }
  // The last target's box cleared, a new one drawn.
  void change_target(int i) {
    const auto box = [&](std::pair<int, int> at, uint8_t value) {
      for (int y = at.second; y < at.second + kTarget; ++y)
        std::memset(&pixels[static_cast<size_t>(y * kWidth + at.first)], value, kTarget);
    };
    box(target_at(i - 1), 1);
    box(target_at(i), 14);
    const int a = target_at(i - 1).second, b = target_at(i).second;
    first_row = std::min(a, b), rows = std::max(a, b) + kTarget - first_row;
  }
  void convert_rows(uint32_t* to, int pitch_words, int first, int count) const {
    for (int y = first; y < first + count; ++y) {
      const uint8_t* from = &pixels[static_cast<size_t>(y) * kWidth];
      uint32_t* row = to + static_cast<ptrdiff_t>(y - first) * pitch_words;
      for (int x = 0; x < kWidth; ++x) row[x] = xrgb[from[x]];
    }
  }
  void convert_rgb24(std::vector<uint8_t>& to) const {
    to.resize(static_cast<size_t>(kWidth) * kHeight * 3);
    for (size_t i = 0; i < pixels.size(); ++i) std::memcpy(&to[i * 3], &xrgb[pixels[i]], 3);
  }
};

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  explicit SdlWindow(bool with_renderer, Uint32 texture_format = SDL_PIXELFORMAT_RGB888) {
    window = SDL_CreateWindow("window_bench", 0, 0, kWidth, kHeight, 0);
    if (!window) return;
    if (!with_renderer) return;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    texture = SDL_CreateTexture(renderer, texture_format, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  }
  ~SdlWindow() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  }
};

void raw_paths(const XServer& x, int pictures) {
  for (const bool small : {false, true}) {
    const char* kind = small ? "target" : "whole";
    Screen s;
    const auto change = [&](int i) { small ? s.change_target(i + 1) : s.change_all(); };
    {
      SdlWindow w(true, SDL_PIXELFORMAT_RGB24);
      std::vector<uint8_t> rgb;
      print("texture RGB24, SDL_UpdateTexture", kind, measure(x, pictures, change, [&] {
              s.convert_rgb24(rgb);
              SDL_UpdateTexture(w.texture, nullptr, rgb.data(), kWidth * 3);
              SDL_RenderClear(w.renderer);
              SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
              SDL_RenderPresent(w.renderer);
              w.pump();
            }));
    }
    for (const bool band : {false, true}) {
      SdlWindow w(true);
      print(band ? "texture XRGB, locked, changed rows" : "texture XRGB, locked, whole", kind,
            measure(x, pictures, change, [&] {
              const SDL_Rect rows{0, s.first_row, kWidth, s.rows};
              const SDL_Rect all{0, 0, kWidth, kHeight};
              const SDL_Rect& r = band ? rows : all;
              void* pixels = nullptr;
              int pitch = 0;
              if (SDL_LockTexture(w.texture, &r, &pixels, &pitch) == 0) {
                s.convert_rows(static_cast<uint32_t*>(pixels), pitch / 4, r.y, r.h);
                SDL_UnlockTexture(w.texture);
              }
              SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
              SDL_RenderPresent(w.renderer);
              w.pump();
            }));
    }
    for (const bool band : {false, true}) {
      // X shared memory, not a texture drawn by GL.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      SdlWindow w(false);
      SDL_Surface* surface = SDL_GetWindowSurface(w.window);
      if (!surface || surface->format->BytesPerPixel != 4) {
        std::printf("window surface: none in 32-bit pixels (%s)\n", SDL_GetError());
        continue;
      }
      print(band ? "window surface, changed rows" : "window surface, whole", kind, measure(x, pictures, change, [&] {
              const SDL_Rect rows{0, s.first_row, kWidth, s.rows};
              const SDL_Rect all{0, 0, kWidth, kHeight};
              const SDL_Rect& r = band ? rows : all;
              s.convert_rows(static_cast<uint32_t*>(surface->pixels) + r.y * (surface->pitch / 4), surface->pitch / 4,
                             r.y, r.h);
              SDL_UpdateWindowSurfaceRects(w.window, &r, 1);
              w.pump();
            }));
    }
  }
}

// --- The frontend, on the emulated PC ---------------------------------------

// Mode 107h's video memory written through the 64 KB window: rows
// [first, first + count) of columns [x, x + width) from `pixel(x, y)`.
struct VesaScreen {
  std::filesystem::path dir;
  host::EmulatedPc pc;
  uint32_t granule;
  explicit VesaScreen(const std::filesystem::path& folder)
      : dir(folder), pc(host::PcConfig{folder}), granule(bench::enter_mode_107h(pc)) {}
  template <typename Pixel>
  void write(int x0, int y0, int width, int height, Pixel pixel) {
    std::vector<uint8_t> row(static_cast<size_t>(width));
    for (int y = y0; y < y0 + height; ++y) {
      for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = pixel(x0 + x, y);
      uint32_t at = static_cast<uint32_t>(y * kWidth + x0);
      size_t done = 0;
      while (done < row.size()) {
        pc::Regs w{};
        w.ax = 0x4F05;
        w.dx = static_cast<uint16_t>(at / granule);
        pc.intr(0x10, w);
        const uint32_t offset = at % granule;
        const size_t n = std::min<size_t>(row.size() - done, 65536 - offset);
        pc.write(pc::FarPtr{0xA000, static_cast<uint16_t>(offset)},
                 std::span<const uint8_t>(row.data() + done, n));
        done += n;
        at += static_cast<uint32_t>(n);
      }
    }
  }
};

void frontend(const XServer& x, int pictures) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("padconf-window-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const bool small : {false, true}) {
    VesaScreen s(dir);
    s.write(0, 0, kWidth, kHeight, calibration_like);
    host::WindowOptions options;
    options.sound = false;
    host::WindowFrontend window(options);
    window.open();
    const auto change = [&](int i) {
      if (small) {
        const auto [ox, oy] = target_at(i);
        const auto [nx, ny] = target_at(i + 1);
        s.write(ox, oy, kTarget, kTarget, [](int, int) { return uint8_t{1}; });
        s.write(nx, ny, kTarget, kTarget, [](int, int) { return uint8_t{14}; });
      } else {
        s.write(0, 0, kWidth, kHeight, [i](int px, int py) { return static_cast<uint8_t>(calibration_like(px, py) ^ (i & 1 ? 0x20 : 0)); });
      }
    };
    print("the window frontend", small ? "target" : "whole", measure(x, pictures, change, [&] {
            window.pump(s.pc, 0);
            window.present(s.pc);
          }));
    window.close();
  }
  std::filesystem::remove_all(dir);
}

void memcpy_yardstick(int pictures) {
  const std::vector<uint8_t> from(static_cast<size_t>(kWidth) * kHeight * 4, 0x5A);
  std::vector<uint8_t> to(from.size());
  const double c0 = process_cpu_ms();
  for (int i = 0; i < pictures; ++i) {
    std::memcpy(to.data(), from.data(), to.size());
    asm volatile("" : : "r"(to.data()) : "memory");
  }
  std::printf("%-34s %-7s %8.3f\n", "memcpy of 1280x1024x4 bytes", "whole", (process_cpu_ms() - c0) / pictures);
}

}  // namespace

int main(int argc, char** argv) {
  const int pictures = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  if (system("command -v Xvfb >/dev/null 2>&1") != 0) {
    std::printf("window_bench: Xvfb is not installed, nothing measured\n");
    return 0;
  }
  XServer x;
  if (!x.start()) {
    std::fprintf(stderr, "window_bench: Xvfb did not start\n");
    return 1;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "window_bench: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("%d pictures of 1280x1024 each, ms of CPU a picture\n", pictures);
  std::printf("%-34s %-7s %8s %8s %8s %8s\n", "path", "change", "process", "X server", "total", "wall");
  const bool only_frontend = argc > 2 && std::string(argv[2]) == "frontend";
  if (!only_frontend) raw_paths(x, pictures);
  frontend(x, pictures);
  memcpy_yardstick(pictures);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}
