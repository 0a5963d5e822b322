// The emulated PC in a window of its own (SDL2): the screen pixel for pixel
// from the frame dump-png writes, at whole factors that keep the mode's
// aspect (window_picture.h), resizable, Alt-Enter for fullscreen; the mouse
// as a finger on the panel under it, keys to the keyboard BIOS through the
// common key names, the speaker as a square wave (tone_synth.h).
//
// Closing the window does not cut the program off: the window goes, and the
// program is left the way its user leaves it, by the keys the launcher
// names (Esc for the control panel), so it saves what it saves on the way
// out. Only a program that has not ended after kLeaveLimit is stopped.
#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/pc/bios/key_codes.h"
#include "host/pc/frame.h"
#include "host/pc/machine/devices.h"
#include "host/pc/text_screen.h"
#include "host/ui/frontend.h"
#include "host/ui/frontend_view.h"
#include "host/ui/leave_keys.h"
#include "host/ui/status_line.h"
#include "host/ui/window_options.h"
#include "host/ui/window_picture.h"

namespace host {

class WindowFrontend final : public Frontend {
 public:
  static constexpr std::chrono::seconds kLeaveLimit{10};
  // The shortest touch: a click's release waits this long after its press,
  // as the driver takes a touch only once it has been down for a few samples.
  static constexpr std::chrono::milliseconds kShortestTouch{80};
  static constexpr std::chrono::milliseconds kBlinkHalf{267};   // the VGA's 32-frame character blink
  static constexpr std::chrono::milliseconds kCursorHalf{133};  // and its 16-frame cursor blink

  // Whether there is a display to open a window on, as far as can be told
  // without opening one: false, with `why`, when none is named.
  static bool display_named(std::string& why);

  explicit WindowFrontend(WindowOptions options);
  ~WindowFrontend() override;

  // Throws std::runtime_error when no window can be opened (no display).
  void open() override;
  void close() override;
  using Frontend::pump;
  using Frontend::present;
  void pump(FrontendView& view, InputSink& input, int timeout_ms) override;
  void present(FrontendView& view) override;
  bool quit_requested() const override;
  bool leaving() const override { return closing_; }
  // A stopped window is drawn again whole.
  void resumed(FrontendView& view) override;
  // The title bar as last set: the screen, the mode and the scale, then the
  // host's news (status_line.h) when there is any.
  const std::string& title() const { return title_; }
  using Frontend::listen_to;
  // The speaker is heard from here on, through the audio device open() found.
  void listen_to(ToneSource& tones) override;

 private:
  struct Sdl;
  struct Sound;

  void handle(InputSink& input, const SDL_Event& event);
  void fit_window_to(int frame_width, int frame_height);
  void begin_closing();
  void show_title(const FrontendView& view);

  // What the last frame was made from, to tell when a new one is needed:
  // the view's change count and the phases of what blinks.
  struct LookState {
    uint64_t changes = 0;
    bool blink_phase = false, cursor_phase = false;
    friend bool operator==(const LookState&, const LookState&) = default;
  };

  WindowOptions options_;
  std::optional<TextScreen> last_screen_;  // the screen as of last_look_.changes
  LookState last_look_{};
  std::unique_ptr<Sdl> sdl_;
  std::shared_ptr<Sound> sound_;
  Frame shown_;              // the picture last drawn, extras included
  WindowScale scale_{};      // where it was drawn
  const SDL_Surface* surface_ = nullptr;  // and on which of the window's surfaces
  int frame_width_ = 0, frame_height_ = 0;
  std::string title_;
  std::string title_base_;  // without the news
  StatusLine status_;
  // Whether the screen shows calibration targets, as of the view's change
  // count `targets_at_`: the notes are taken again only when it moves, as on
  // a pixel screen taking them makes a picture.
  std::optional<uint64_t> targets_at_;
  bool targets_shown_ = false;
  bool left_down_ = false;
  bool closing_ = false;
  std::chrono::steady_clock::time_point closed_at_{};
  LeaveSequence leaving_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // Events from a release that came too soon after its press on: delivered
  // at held_until_.
  std::vector<SDL_Event> held_;
  std::chrono::steady_clock::time_point held_until_{}, pressed_at_{};
  // Figures for --stats.
  long presents_ = 0;
  long rows_drawn_ = 0;  // frame rows drawn, over all pictures
  std::chrono::steady_clock::duration present_total_{}, present_max_{};
};

}  // namespace host
