#include "host/ui/window_frontend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "host/base/png_writer.h"
#include "host/ui/tone_source.h"
#include "host/ui/tone_synth.h"
#include "host/ui/window_keys.h"
#include "pc/key_names.h"

namespace host {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kSampleRate = 48000;
constexpr int kAudioBuffer = 512;  // samples: about 11 ms

std::string sdl_error() {
  const char* e = SDL_GetError();
  return e && *e ? e : "unknown error";
}

}  // namespace

// The picture goes to the window's own surface, drawn by the frontend's own
// row code (window_picture.h): on X11 a shared-memory image the server
// copies the changed rows from, with no GL between. Where the surface's
// pixels are not 32-bit with 8-bit channels, the rows are drawn in a
// 32-bit surface of the same size first and copied over by SDL.
struct WindowFrontend::Sdl {
  SDL_Window* window = nullptr;
  SDL_Surface* shadow = nullptr;
  bool video = false;
  ~Sdl() {
    if (shadow) SDL_FreeSurface(shadow);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

bool takes_rows_as_drawn(const SDL_PixelFormat& f) {
  return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0;
}

WindowPixels pixels_of(SDL_Surface& s) {
  WindowPixels p;
  p.pixels = static_cast<uint32_t*>(s.pixels);
  p.width = s.w;
  p.height = s.h;
  p.pitch = s.pitch / 4;
  p.red_shift = s.format->Rshift;
  p.green_shift = s.format->Gshift;
  p.blue_shift = s.format->Bshift;
  p.opaque = s.format->Amask;
  return p;
}

}  // namespace

// Shared with the speaker's listener, which may outlive the frontend.
struct WindowFrontend::Sound {
  ToneSynth synth{kSampleRate};
  SDL_AudioDeviceID device = 0;
  bool open = false;
  // Runs on SDL's audio thread, with the synth's own lock as protection. SDL counts in bytes: 1024
  // of them are 512 samples.
  static void callback(void* self, Uint8* stream, int bytes) {
    static_cast<Sound*>(self)->synth.render(
        std::span<int16_t>(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)));
  }
  void close() {
    if (!open) return;
    // SDL lets a running callback finish before this returns, so afterwards nothing uses the Sound
    // from the audio thread.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
  }
};

// Without a display server SDL would fall back to drawing off screen or on
// the console: a window nobody sees. That is asked for by name only
// (SDL_VIDEODRIVER).
bool WindowFrontend::display_named(std::string& why) {
  // A variable set to an empty string counts as not set.
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  why = "cannot open a window: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return false;
}

WindowFrontend::WindowFrontend(WindowOptions options) : options_(std::move(options)), leaving_(options_.leave) {}

WindowFrontend::~WindowFrontend() { close(); }

void WindowFrontend::open() {
  if (sdl_) return;
  // The program's own Ctrl-C handling stays as it is.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  std::string why;
  if (!display_named(why)) throw std::runtime_error(why);
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool named = chosen && *chosen;
  auto sdl = std::make_unique<Sdl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error("cannot open a window: no display to show it on (" + sdl_error() + ")");
  sdl->video = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!named && driver != "x11" && driver != "wayland")
    throw std::runtime_error("cannot open a window: no display server, only SDL's " + driver + " video driver");
  // On X11 the window's surface is a shared-memory image, not a texture SDL
  // would draw through GL (which without a GPU costs several times the
  // CPU); elsewhere SDL keeps its own choice, as it may have no other.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  sdl->window = SDL_CreateWindow(options_.program.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 540,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!sdl->window) throw std::runtime_error("cannot open a window: " + sdl_error());
  if (!SDL_GetWindowSurface(sdl->window)) throw std::runtime_error("cannot draw in the window: " + sdl_error());
  sdl_ = std::move(sdl);

  sound_ = std::make_shared<Sound>();
  if (options_.sound && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioBuffer;
    want.callback = &Sound::callback;
    want.userdata = sound_.get();
    sound_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (sound_->device != 0) {
      sound_->open = true;
      SDL_PauseAudioDevice(sound_->device, 0);
    } else {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      std::cerr << options_.program << ": no sound: " << sdl_error() << "\n";
    }
  }
  SDL_StartTextInput();
  closing_ = false;
  shown_ = Frame{};
  surface_ = nullptr;
  last_screen_.reset();
  targets_at_.reset();
  frame_width_ = frame_height_ = 0;
}

void WindowFrontend::close() {
  if (!sdl_) return;
  if (options_.stats) {
    std::fprintf(
        stderr, "%s: window: %ld pictures drawn (%.0f frame rows each on average), %.2f ms each on average, "
        "%.2f ms at most\n", options_.program.c_str(), presents_,
        presents_ ? static_cast<double>(rows_drawn_) / static_cast<double>(presents_) : 0.0,
        presents_ ? std::chrono::duration<double, std::milli>(present_total_).count() / static_cast<double>(presents_)
                  : 0.0,
        std::chrono::duration<double, std::milli>(present_max_).count());
    if (const auto latency = sound_ ? sound_->synth.last_start_latency() : std::nullopt)
      std::fprintf(stderr, "%s: window: last tone reached the audio callback %.2f ms after it started, "
                   "plus the %d-sample device buffer (%.2f ms)\n",
                   options_.program.c_str(), std::chrono::duration<double, std::milli>(*latency).count(), kAudioBuffer,
                   1000.0 * kAudioBuffer / kSampleRate);
  }
  if (sound_) {
    // A tone the program made on its way out is heard to its end.
    const auto limit = SteadyClock::now() + std::chrono::seconds(2);
    while (sound_->open && sound_->synth.busy() && SteadyClock::now() < limit) SDL_Delay(5);
    SDL_Delay(sound_->open ? 1000 * kAudioBuffer / kSampleRate + 5 : 0);
    sound_->close();
  }
  SDL_StopTextInput();
  sdl_.reset();
}

bool WindowFrontend::quit_requested() const {
  return closing_ && SteadyClock::now() - closed_at_ >= kLeaveLimit;
}

void WindowFrontend::resumed(FrontendView& /*view*/) { shown_.pixels.clear(); }

void WindowFrontend::listen_to(ToneSource& tones) {
  if (!sound_ || !sound_->open) return;
  tones.listen_to_tones([sound = std::weak_ptr<Sound>(sound_)](const ToneEvent& tone, bool started) {
    const auto s = sound.lock();
    if (!s || !s->open) return;
    if (started)
      s->synth.start(tone.hz, tone.duration_ns, tone.start_ns);
    else
      s->synth.end(tone.duration_ns);
  });
}

void WindowFrontend::begin_closing() {
  if (closing_) return;
  closing_ = true;
  closed_at_ = SteadyClock::now();
  leaving_.restart();
  if (sound_) {
    sound_->synth.silence();
    sound_->close();
  }
  if (sdl_ && sdl_->window) SDL_HideWindow(sdl_->window);
}

void WindowFrontend::fit_window_to(int fw, int fh) {
  // Full screen has the desktop's size. The toggle in handle calls this again on the way back,
  // since the mode may have changed meanwhile.
  if (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN) return;
  SDL_Rect usable{0, 0, 1024, 768};
  const int display = SDL_GetWindowDisplayIndex(sdl_->window);
  // The usable bounds leave out panels and task bars; if SDL cannot tell them, a small screen is
  // assumed.
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = SDL_Rect{0, 0, 1024, 768};
  // Room for the window's frame and title bar.
  const WindowScale best = choose_scale(fw, fh, std::max(usable.w - 32, 1), std::max(usable.h - 64, 1));
  SDL_SetWindowSize(sdl_->window, best.width, best.height);
  // A window that grew past the screen's edge comes back onto it.
  int x = 0, y = 0;
  SDL_GetWindowPosition(sdl_->window, &x, &y);
  // std::clamp needs its upper bound at or above the lower one. A 1280 wide window on 1024 would
  // give -256, so the inner max keeps it at the left edge.
  const int nx = std::clamp(x, usable.x, std::max(usable.x, usable.x + usable.w - best.width));
  const int ny = std::clamp(y, usable.y, std::max(usable.y, usable.y + usable.h - best.height));
  if (nx != x || ny != y) SDL_SetWindowPosition(sdl_->window, nx, ny);
}

void WindowFrontend::present(FrontendView& view) {
  if (!sdl_ || closing_) return;
  // The view's count says whether the screen, the font or the pointer may
  // have changed; the blinking this frontend draws by the clock is the only
  // other change. The count is read before what it counts.
  const uint64_t changes = view.changes();
  if (!last_screen_ || changes != last_look_.changes) last_screen_ = view.text_screen();
  const TextScreen& screen = *last_screen_;
  const auto elapsed = SteadyClock::now() - start_;
  const bool blink_on = (elapsed / kBlinkHalf) % 2 == 0, cursor_on = (elapsed / kCursorHalf) % 2 == 0;
  const bool blinking = screen.text_mode && screen.blink_enabled && std::any_of(screen.cells.begin(), screen.cells.end(),
                                                            [](const ScreenCell& c) { return (c.attr & 0x80) != 0; });
  const LookState look{changes, blinking && blink_on, screen.text_mode && screen.cursor_visible && cursor_on};
  if (!shown_.pixels.empty() && look == last_look_) {
    show_title(view);
    return;
  }
  const auto began = SteadyClock::now();
  const std::optional<PointerInput::Shown> shown = view.shown_pointer();
  Frame frame = view.frame();
  if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() < static_cast<size_t>(frame.width) * frame.height)
    return;
  // The notes read from this frame, not from another the view would make.
  if (targets_at_ != changes) {
    targets_at_ = changes;
    targets_shown_ = !view.screen_notes(frame).targets.empty();
  }
  show_title(view);
  draw_display_extras(frame, screen, shown, blink_on, cursor_on);
  last_look_ = look;

  const bool new_mode = frame.width != frame_width_ || frame.height != frame_height_;
  if (new_mode) {
    // The first picture gives the window its size; after that the window
    // keeps the size it has, the user's or its first, and each mode's
    // picture scales into it.
    if (frame_width_ == 0) {
      fit_window_to(frame.width, frame.height);
      SDL_ShowWindow(sdl_->window);
    }
    frame_width_ = frame.width;
    frame_height_ = frame.height;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  const int out_w = surface->w, out_h = surface->h;
  const WindowScale scale = scale_into(frame.width, frame.height, out_w, out_h);
  const bool moved = scale.x != scale_.x || scale.y != scale_.y || scale.width != scale_.width ||
                     scale.height != scale_.height;
  // A new mode, place or surface is drawn whole; otherwise only the band of
  // rows that differ from the last picture.
  const bool whole = new_mode || moved || shown_.pixels.empty() || surface != surface_;
  const auto [first_row, end_row] = whole ? std::pair{0, frame.height} : changed_rows(frame, shown_);
  if (first_row >= end_row) return;  // nothing to draw again

  SDL_Surface* canvas = surface;
  if (!takes_rows_as_drawn(*surface->format)) {
    if (!sdl_->shadow || sdl_->shadow->w != out_w || sdl_->shadow->h != out_h) {
      if (sdl_->shadow) SDL_FreeSurface(sdl_->shadow);
      sdl_->shadow = SDL_CreateRGBSurfaceWithFormat(0, out_w, out_h, 32, SDL_PIXELFORMAT_RGB888);
      if (!sdl_->shadow) return;
    }
    canvas = sdl_->shadow;
  }
  if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return;
  // Black around a picture that leaves part of the window uncovered.
  if (whole && (scale.x > 0 || scale.y > 0 || scale.width < out_w || scale.height < out_h))
    SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
  const auto [first_y, end_y] = draw_picture_rows(frame, first_row, end_row, scale, pixels_of(*canvas));
  if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
  SDL_Rect band = whole ? SDL_Rect{0, 0, out_w, out_h}
                        : SDL_Rect{std::max(scale.x, 0), first_y, std::min(scale.width, out_w), end_y - first_y};
  if (canvas != surface) SDL_BlitSurface(canvas, &band, surface, &band);
  auto took = SteadyClock::now() - began;
  if (options_.capture) {
    // What goes to the window: its surface, read as it is sent.
    Frame back;
    back.width = out_w;
    back.height = out_h;
    back.pixels.resize(static_cast<size_t>(out_w) * out_h);
    if (SDL_ConvertPixels(out_w, out_h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGB24, back.pixels.data(), out_w * 3) == 0) {
      std::string error;
      if (!write_png(*options_.capture, back, error)) std::cerr << options_.program << ": " << error << "\n";
    }
  }
  const auto presenting = SteadyClock::now();
  if (band.w > 0 && band.h > 0) SDL_UpdateWindowSurfaceRects(sdl_->window, &band, 1);
  took += SteadyClock::now() - presenting;
  ++presents_;
  rows_drawn_ += end_row - first_row;
  present_total_ += took;
  present_max_ = std::max(present_max_, took);
  shown_ = std::move(frame);
  scale_ = scale;
  surface_ = surface;

  std::string title = options_.program + " - ";
  const TextScreen& text = *last_screen_;
  if (text.text_mode)
    title += std::to_string(text.cols) + "x" + std::to_string(text.rows) + " text";
  else
    title += "graphics";
  title += ", mode " + mode_name(text.mode) + ", " +
           std::to_string(shown_.width) + "x" + std::to_string(shown_.height) + " at " +
           scale_note(scale, shown_.width, shown_.height) + " - Alt-Enter: full screen";
  title_base_ = title;
  show_title(view);
}

// The news goes after the screen's description, so the title still starts
// with what the window shows; it changes without a new picture.
void WindowFrontend::show_title(const FrontendView& view) {
  if (title_base_.empty()) return;
  if (const uint64_t changes = view.changes(); targets_at_ != changes) {
    targets_at_ = changes;
    targets_shown_ = !view.screen_notes().targets.empty();
  }
  const StatusLine::Shown news = status_.update(view.driver_news(), targets_shown_, view.now_ns());
  const std::string title = news.empty() ? title_base_ : title_base_ + " - " + news.whole();
  if (title != title_) {
    title_ = title;
    SDL_SetWindowTitle(sdl_->window, title_.c_str());
  }
}

void WindowFrontend::handle(InputSink& input, const SDL_Event& e) {
  const auto glass = [this](int x, int y) {
    const double fx = scale_.width > 0 ? (x - scale_.x + 0.5) / scale_.width : 0.5;
    const double fy = scale_.height > 0 ? (y - scale_.y + 0.5) / scale_.height : 0.5;
    return std::pair{std::clamp(fx, 0.0, 1.0), std::clamp(fy, 0.0, 1.0)};
  };
  switch (e.type) {
    case SDL_QUIT:
      begin_closing();
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) begin_closing();
      // A new size or an uncovered window is drawn again at the next present.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
        shown_.pixels.clear();
      return;
    case SDL_KEYDOWN: {
      const auto mod = static_cast<uint16_t>(e.key.keysym.mod);
      if (is_fullscreen_toggle(e.key.keysym.sym, mod)) {
        const bool full = (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(sdl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (full) fit_window_to(frame_width_, frame_height_);
        shown_.pixels.clear();
        return;
      }
      if (const auto key = window_key(e.key.keysym.sym, mod)) input.key(*key);
      return;
    }
    case SDL_TEXTINPUT:
      // One keystroke for each printable ASCII character typed.
      for (const char* c = e.text.text; *c; ++c)
        if (const auto key = pc::key_for_char(*c)) input.key(*key);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!input.has_pointer()) return;
      if (e.button.button == SDL_BUTTON_LEFT) {
        left_down_ = e.type == SDL_MOUSEBUTTONDOWN;
        if (left_down_) {
          const auto [fx, fy] = glass(e.button.x, e.button.y);
          input.press(fx, fy);
        } else {
          input.release();
        }
      } else {
        const Uint32 state = SDL_GetMouseState(nullptr, nullptr);
        uint16_t bits = 0;
        if (state & SDL_BUTTON(SDL_BUTTON_RIGHT)) bits |= 2;
        if (state & SDL_BUTTON(SDL_BUTTON_MIDDLE)) bits |= 4;
        input.hold_buttons(bits);
      }
      return;
    case SDL_MOUSEMOTION: {
      if (!input.has_pointer()) return;
      const auto [fx, fy] = glass(e.motion.x, e.motion.y);
      if (left_down_)
        input.press(fx, fy);
      else
        input.hover(fx, fy);
      return;
    }
    default:
      return;
  }
}

void WindowFrontend::pump(FrontendView& /*view*/, InputSink& input, int timeout_ms) {
  if (!sdl_) return;
  if (closing_) {
    leaving_.step(input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    // Short waits while leaving: the program is on its way out.
    SDL_Delay(static_cast<Uint32>(std::clamp(timeout_ms, 0, 10)));
    return;
  }
  std::vector<SDL_Event> events;
  if (!held_.empty()) {
    const auto now = SteadyClock::now();
    if (now < held_until_) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(held_until_ - now).count();
      SDL_Delay(static_cast<Uint32>(std::min<long long>(left, std::max(timeout_ms, 0))));
      if (SteadyClock::now() < held_until_) return;
    }
    events = std::move(held_);
    held_.clear();
  } else {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, std::max(timeout_ms, 0)) == 1) {
      events.push_back(e);
      while (SDL_PollEvent(&e)) events.push_back(e);
    } else {
      return;
    }
  }
  bool any_input = false;
  for (size_t i = 0; i < events.size(); ++i) {
    const SDL_Event& e = events[i];
    // A release soon after its press waits, so that the program sees the
    // finger down for a while, as under a real touch.
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT &&
        SteadyClock::now() < pressed_at_ + kShortestTouch) {
      held_.assign(events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
      held_until_ = pressed_at_ + kShortestTouch;
      break;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) pressed_at_ = SteadyClock::now();
    any_input = any_input || e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT || e.type == SDL_MOUSEBUTTONDOWN ||
            e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
    handle(input, e);
  }
  if (any_input) input.activity();
  if (closing_) leaving_.step(input);
}

}  // namespace host
