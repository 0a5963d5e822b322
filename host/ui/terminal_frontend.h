// The emulated PC shown in the terminal it runs in: the text screen drawn
// with colours and code page 437 characters (redefined ones as the nearest
// Unicode shape), scaled down where the terminal is smaller
// (terminal_text_view.h) only where no character is lost, else a message
// that the terminal is too small; graphics modes as a picture in half-block
// cells above a status line with the scale, with their texts and
// calibration targets laid over it as terminal text and markers where it is
// scaled down (terminal_graphics_text.h), the
// driver's pointer where it shows it; keys read back, the left mouse button
// as touches (exact where the terminal sends pixel reports, terminal_click.h),
// motion as the pointer moving, the right and middle buttons as
// held; the speaker as the terminal bell.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/ui/frontend.h"
#include "host/ui/frontend_view.h"
#include "host/ui/screen_font.h"
#include "host/ui/status_line.h"
#include "host/ui/terminal_click.h"
#include "host/ui/terminal_colour.h"
#include "host/ui/terminal_graphics.h"
#include "host/ui/terminal_graphics_cells.h"
#include "host/ui/terminal_guard.h"
#include "host/ui/terminal_input.h"
#include "host/ui/terminal_text_view.h"
#include "host/ui/terminal_writer.h"

namespace host {

struct TerminalOptions {
  ColourDepth colours = ColourDepth::automatic;  // automatic: from NO_COLOR, COLORTERM and TERM
  std::optional<ShapeSet> shapes;                // what the terminal's font draws; none: from TERM
  bool sound = true;                             // a tone rings the terminal bell
  // -1: standard input (output) when it is a terminal, else /dev/tty, so the
  // screen stays off a redirected stdout and never mixes with what is copied there.
  int input_fd = -1;
  int output_fd = -1;
};

class TerminalFrontend final : public Frontend {
 public:
  // How long an Esc byte waits for the rest of a sequence before it is the Esc key.
  static constexpr std::chrono::milliseconds kEscTimeout{50};

  explicit TerminalFrontend(TerminalOptions options = {});
  ~TerminalFrontend() override;

  // Raw mode, alternate screen, SGR mouse reports with button motion, and
  // the question whether the terminal has pixel reports. Throws
  // std::runtime_error when there is no terminal to draw on.
  void open() override;
  void close() override;
  using Frontend::pump;
  using Frontend::present;
  void pump(FrontendView& view, InputSink& input, int timeout_ms) override;
  void present(FrontendView& view) override;
  // A terminal that hung up ends nothing by itself: the run leaves the
  // program by its keys (interactive_session.h).
  bool gone() const override { return quit_; }
  // The terminal as it was found, the process stopped; on its return raw
  // mode, the alternate screen and the whole screen drawn again.
  void suspend(FrontendView& view) override;
  void resumed(FrontendView& view) override;
  using Frontend::listen_to;
  // Each tone rings the terminal bell, as often as it takes them (terminal_bell.h).
  void listen_to(ToneSource& tones) override;

 private:
  struct Bell;  // shared with the speaker's listener, which may outlive this frontend

  void deliver(const FrontendView& view, InputSink& input, const std::vector<TerminalEvent>& events);
  // A reply of the terminal to one of the frontend's queries.
  void take_reply(const TerminalEvent& reply);
  TerminalSize terminal_size() const;
  void write_out(std::string_view bytes);
  void check_resize();
  // Raw mode and the alternate screen again after a stop, all drawn anew.
  void take_back(FrontendView& view);
  // The host's news (status_line.h) on the terminal's last row: always where
  // that row is spare below the screen, else while the news is pressing.
  // `covered`: what the row the news may cover says, kept as its last part.
  // `targets`: the calibration targets on the screen.
  void draw_news(const FrontendView& view, TerminalFrame& frame, bool row_to_spare,
                 const std::vector<NotedTarget>& targets, const std::string& covered = {});

  // The screen as drawn last, all but the news line, and what it was drawn
  // from. It is drawn again from the view only when the view's change count,
  // the terminal's size or its colours moved: an idle screen costs the news
  // line and a comparison of cells, not a new picture.
  struct Composed {
    uint64_t changes = 0;
    int term_cols = 0, term_rows = 0;
    ColourDepth depth = ColourDepth::automatic;
    TerminalFrame frame;
    bool news = false;  // the news line may go on it (not on the message of a terminal too small)
    bool row_to_spare = false;
    std::string covered;
    std::vector<NotedTarget> targets;
  };
  void compose(FrontendView& view, Composed& composed);

  TerminalOptions options_;
  TerminalWriter writer_;
  GlyphCache glyphs_;  // the terminal characters of the font in force
  TerminalInput input_;
  std::optional<TerminalGuard> guard_;
  std::shared_ptr<Bell> bell_;
  int input_fd_ = -1, output_fd_ = -1;
  int own_fd_ = -1;  // /dev/tty when this frontend opened it
  int term_cols_ = 0, term_rows_ = 0;  // 0: unknown, the emulated screen's size is used
  int winsize_width_px_ = 0, winsize_height_px_ = 0;  // the text area in pixels as the tty tells it; 0: unknown
  int reported_width_px_ = 0, reported_height_px_ = 0;  // as the terminal answered CSI 14 t; 0: not yet
  bool pixel_reports_asked_ = false;  // pixel reports were switched on once in this opening
  std::optional<PictureArea> picture_;  // where a graphics mode's picture was drawn last; none in text modes
  CellOverlay overlay_;                 // the BIOS's characters laid over that picture
  std::optional<TextView> text_view_;   // how a text mode's cells were drawn last; none in graphics modes
  StatusLine status_;
  std::optional<Composed> composed_;
  TargetUnits target_units_;           // the units of the targets noted on the screen drawn last
  bool too_small_ = false;             // the screen drawn last did not fit: a message stands in its place
  bool resized_ = false;
  bool quit_ = false;
  bool suspend_asked_ = false;  // Ctrl+Z was read
  std::chrono::steady_clock::time_point esc_deadline_{};
  // Events read together with a press that a release follows: delivered at
  // the next pump, so that the program sees the finger down for a while, as
  // it would under a real click.
  std::vector<TerminalEvent> held_;
};

}  // namespace host
