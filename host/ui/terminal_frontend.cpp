#include "host/ui/terminal_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "host/ui/terminal_bell.h"
#include "host/ui/terminal_frame.h"
#include "host/ui/terminal_graphics_cells.h"
#include "host/ui/terminal_graphics_text.h"
#include "host/ui/text_lines.h"
#include "host/ui/tone_source.h"
#include "host/ui/terminal_text_view.h"
#include "host/ui/terminal_too_small.h"
#include "host/ui/pointer_overlay.h"
#include "host/ui/screen_font.h"
#include "host/ui/stop_signals.h"
#include "pc/key_names.h"

namespace host {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Alternate screen, mouse reports (press/release, motion with a button held,
// any motion where the terminal has it, SGR coordinates), no bracketed
// paste, no autowrap, cursor hidden until a frame places it; then the
// question whether the terminal knows pixel reports (mode 1016). They are
// switched on only once it has said it knows them: a terminal that does not
// answer keeps sending cells, read as cells.
constexpr std::string_view kEnter =
    "\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?2004l\x1b[?7l\x1b[?25l\x1b[?1016$p";
constexpr std::string_view kLeave =
    "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// Pixel reports on, and the question again: the reports after its answer
// count pixels.
constexpr std::string_view kPixelReportsOn = "\x1b[?1016h\x1b[?1016$p";
// The text area's size in pixels, for terminals whose tty does not say it.
constexpr std::string_view kAskAreaPixels = "\x1b[14t";

// Ctrl+Z as the terminal sends it in raw mode (byte 1Ah).
const BiosKey kSuspendKey = pc::key_from_name("Ctrl-Z").value_or(0);

int open_tty() { return ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); }

// Without the blanks that pad a status line's text.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int ms_until(SteadyClock::time_point then, SteadyClock::time_point now) {
  if (then <= now) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(then - now).count();
  return static_cast<int>(std::min<long long>(ms, 1 << 30));
}

}  // namespace

struct TerminalFrontend::Bell {
  TerminalBell limiter;
  int fd = -1;  // -1 once the frontend is closed
  void ring() {
    if (fd >= 0 && limiter.tone(SteadyClock::now())) {
      [[maybe_unused]] const ssize_t n = ::write(fd, "\a", 1);
    }
  }
};

TerminalFrontend::TerminalFrontend(TerminalOptions options)
    : options_(options),
      writer_(options.colours == ColourDepth::automatic
                  ? detect_colour_depth(std::getenv("COLORTERM"), std::getenv("TERM"), std::getenv("NO_COLOR"))
                  : options.colours),
      glyphs_(options.shapes.value_or(detect_shape_set(std::getenv("TERM")))),
      bell_(std::make_shared<Bell>()) {}

TerminalFrontend::~TerminalFrontend() { close(); }

void TerminalFrontend::open() {
  if (guard_) return;
  input_fd_ = options_.input_fd;
  output_fd_ = options_.output_fd;
  if (input_fd_ < 0 || output_fd_ < 0) {
    const bool need_tty = (input_fd_ < 0 && !isatty(STDIN_FILENO)) || (output_fd_ < 0 && !isatty(STDOUT_FILENO));
    if (need_tty) {
      own_fd_ = open_tty();
      if (own_fd_ < 0) throw std::runtime_error("the terminal display needs a terminal, and there is none");
    }
    if (input_fd_ < 0) input_fd_ = isatty(STDIN_FILENO) ? STDIN_FILENO : own_fd_;
    if (output_fd_ < 0) output_fd_ = isatty(STDOUT_FILENO) ? STDOUT_FILENO : own_fd_;
  }

  // The guard first: from here on any ending puts the terminal back.
  try {
    guard_.emplace(input_fd_, output_fd_, kLeave);
  } catch (...) {
    if (own_fd_ >= 0) ::close(own_fd_);
    own_fd_ = -1;
    throw;
  }
  quit_ = false;
  suspend_asked_ = false;
  write_out(kEnter);
  writer_.invalidate();
  composed_.reset();
  input_ = TerminalInput{};
  pixel_reports_asked_ = false;
  reported_width_px_ = reported_height_px_ = 0;
  resized_ = true;  // the size is read at the first frame
  bell_->fd = options_.sound ? output_fd_ : -1;
}

void TerminalFrontend::close() {
  if (!guard_) return;
  bell_->fd = -1;
  guard_->restore();
  guard_.reset();
  if (own_fd_ >= 0) ::close(own_fd_);
  own_fd_ = input_fd_ = output_fd_ = -1;
}

void TerminalFrontend::suspend(FrontendView& view) {
  if (!guard_ || quit_) {
    StopSignals::stop_process();
    return;
  }
  guard_->hand_back();
  StopSignals::stop_process();
  take_back(view);
}

void TerminalFrontend::resumed(FrontendView& view) {
  if (guard_ && !quit_) take_back(view);
}

void TerminalFrontend::take_back(FrontendView& view) {
  guard_->take_again();
  write_out(kEnter);
  writer_.invalidate();
  input_ = TerminalInput{};
  pixel_reports_asked_ = false;
  resized_ = true;  // the size may have changed while stopped
  present(view);
}

void TerminalFrontend::write_out(std::string_view bytes) {
  while (!bytes.empty() && !quit_) {
    const ssize_t n = ::write(output_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{output_fd_, POLLOUT, 0};
      ::poll(&p, 1, 100);
    } else {
      quit_ = true;  // the terminal went away (hung up)
    }
  }
}

void TerminalFrontend::check_resize() {
  if (TerminalGuard::take_resize()) resized_ = true;
  if (!resized_) return;
  resized_ = false;
  winsize size{};
  if (ioctl(output_fd_, TIOCGWINSZ, &size) == 0 || ioctl(input_fd_, TIOCGWINSZ, &size) == 0) {
    term_cols_ = size.ws_col;
    term_rows_ = size.ws_row;
    winsize_width_px_ = size.ws_xpixel;
    winsize_height_px_ = size.ws_ypixel;
  } else {
    term_cols_ = term_rows_ = 0;
    winsize_width_px_ = winsize_height_px_ = 0;
  }
  // A new size in cells is a new size in pixels.
  reported_width_px_ = reported_height_px_ = 0;
  if (input_.pixel_reports() && (winsize_width_px_ <= 0 || winsize_height_px_ <= 0)) write_out(kAskAreaPixels);
  writer_.invalidate();
}

TerminalSize TerminalFrontend::terminal_size() const {
  TerminalSize size{term_cols_, term_rows_, winsize_width_px_, winsize_height_px_};
  if (size.width_px <= 0 || size.height_px <= 0) {
    size.width_px = reported_width_px_;
    size.height_px = reported_height_px_;
  }
  return size;
}

void TerminalFrontend::take_reply(const TerminalEvent& reply) {
  switch (reply.kind) {
    case TerminalEvent::Kind::mode_state:
      if (reply.mode != kPixelReportsMode) return;
      // Known but off: switch it on, once (a terminal that will not set it
      // answers "off" again and is left at cells).
      if (reply.state == 2 && !pixel_reports_asked_) {
        pixel_reports_asked_ = true;
        write_out(kPixelReportsOn);
      }
      if (input_.pixel_reports() && (winsize_width_px_ <= 0 || winsize_height_px_ <= 0)) write_out(kAskAreaPixels);
      return;
    case TerminalEvent::Kind::area_pixels:
      reported_width_px_ = reply.width;
      reported_height_px_ = reply.height;
      return;
    case TerminalEvent::Kind::cell_pixels:
      if (reported_width_px_ <= 0 && term_cols_ > 0) {
        reported_width_px_ = reply.width * term_cols_;
        reported_height_px_ = reply.height * term_rows_;
      }
      return;
    default:
      return;
  }
}

void TerminalFrontend::listen_to(ToneSource& tones) {
  if (!options_.sound) return;
  // The speaker keeps the listener for as long as it lives; through the weak
  // pointer it does nothing once this frontend is gone.
  tones.listen_to_tones([bell = std::weak_ptr<Bell>(bell_)](const ToneEvent&, bool started) {
    if (!started) return;
    if (const auto b = bell.lock()) b->ring();
  });
}

void TerminalFrontend::present(FrontendView& view) {
  if (!guard_ || quit_) return;
  check_resize();
  // The count is read before what it counts.
  const uint64_t changes = view.changes();
  if (!composed_ || composed_->changes != changes || composed_->term_cols != term_cols_ ||
      composed_->term_rows != term_rows_ || composed_->depth != writer_.depth()) {
    Composed composed;
    composed.changes = changes;
    composed.term_cols = term_cols_;
    composed.term_rows = term_rows_;
    composed.depth = writer_.depth();
    compose(view, composed);
    composed_ = std::move(composed);
  }
  if (!composed_->news) {
    write_out(writer_.render(composed_->frame));
    return;
  }
  TerminalFrame frame = composed_->frame;
  draw_news(view, frame, composed_->row_to_spare, composed_->targets, composed_->covered);
  write_out(writer_.render(frame));
}

void TerminalFrontend::compose(FrontendView& view, Composed& composed) {
  const std::optional<PointerInput::Shown> shown = view.shown_pointer();
  TextScreen screen = view.text_screen();
  if (screen.text_mode) {
    picture_.reset();
    const int cols = term_cols_ > 0 ? term_cols_ : screen.cols;
    const int rows = term_rows_ > 0 ? term_rows_ : screen.rows;
    const bool colours = writer_.depth() != ColourDepth::monochrome;
    std::optional<std::pair<int, int>> pointer_at;
    int pointer_row = 0, pointer_col = 0;
    if (shown && pointer_cell(*shown, screen.rows, screen.cols, pointer_row, pointer_col))
      pointer_at = std::pair{pointer_row, pointer_col};
    if (shown && colours) draw_text_pointer(screen, *shown);
    const CharacterTable& characters = glyphs_.update(view.font());
    target_units_ = TargetUnits{screen.cols, screen.rows, 0, 0};
    // A screen the terminal cannot hold is scaled, with a status line below
    // saying so, where that loses no character; else the terminal is too
    // small, and says so.
    const bool fits = text_fits(screen.cols, screen.rows, cols, rows);
    const int view_rows = fits || rows < 2 ? rows : rows - 1;
    too_small_ = !fits && view_loses_characters(screen, text_view(screen, cols, view_rows));
    // A page a row or two too tall may still show whole with spare rows left out.
    std::optional<TextView> without_spare_rows;
    if (too_small_) {
      without_spare_rows = text_view_without_spare_rows(
          screen, cols, rows, pointer_at ? std::optional<int>(pointer_at->first) : std::nullopt);
      too_small_ = !without_spare_rows;
    }
    if (too_small_) {
      text_view_.reset();
      composed.frame = too_small_frame(screen.cols, screen.rows, cols, rows);
      return;
    }
    text_view_ = without_spare_rows ? *without_spare_rows : text_view(screen, cols, view_rows, pointer_at);
    TerminalFrame frame = frame_from_view(screen, *text_view_, cols, rows, &characters);
    // Without colours an inverted attribute may look the same as the cell's
    // own; there the cell is shown in reverse video instead.
    if (pointer_at && !colours) {
      const int row = text_view_->terminal_row(pointer_at->first), col = text_view_->terminal_col(pointer_at->second);
      if (row < frame.rows && col < frame.cols) frame.at(row, col).inverse = true;
    }
    if (text_view_->scaled() && !text_view_->rows_left_out()) draw_status_line(frame, text_scale_note(*text_view_));
    composed.frame = std::move(frame);
    composed.news = true;
    composed.row_to_spare = fits && rows > screen.rows;
    composed.targets = view.screen_notes().targets;
    return;
  }
  // A graphics mode's cell counts say nothing about a terminal; with the
  // terminal's size unknown the picture takes an ordinary 80x25. The last
  // row is the status line with the scale.
  text_view_.reset();
  too_small_ = false;
  const int cols = term_cols_ > 0 ? term_cols_ : 80;
  const int rows = term_rows_ > 0 ? term_rows_ : 25;
  const int picture_rows = rows >= 2 ? rows - 1 : rows;
  const Frame picture = view.frame();
  picture_ = picture_area(picture.width, picture.height, cols, picture_rows);
  TerminalFrame frame = frame_from_picture(picture, cols, picture_rows);
  const bool two_levels = writer_.depth() == ColourDepth::monochrome;
  if (two_levels) picture_in_two_levels(frame);
  // Texts and targets a scaled picture blurs are laid over it as terminal
  // text and markers (terminal_graphics_text.h).
  std::vector<TextLine> texts;
  target_units_ = TargetUnits{screen.cols, screen.rows, picture.width, picture.height};
  overlay_ = overlay_bios_cells(frame, *picture_, picture, screen,
                                [&view](uint8_t ch) { return view.graphics_glyph(ch); }, glyphs_.shapes(), two_levels,
                                &texts);
  const ScreenNotes notes = view.screen_notes(picture);
  if (picture_->width < picture.width) {
    std::vector<TextLine> noted = text_lines(notes.texts);
    texts.insert(texts.end(), std::make_move_iterator(noted.begin()), std::make_move_iterator(noted.end()));
    std::stable_sort(texts.begin(), texts.end(), [](const TextLine& a, const TextLine& b) { return a.y < b.y; });
    lay_text_lines(frame, *picture_, picture, texts, two_levels, overlay_);
    lay_target_markers(frame, *picture_, picture, notes.targets, screen.bios_cells ? screen.cols : 0,
                       screen.bios_cells ? screen.rows : 0, two_levels, overlay_);
  }
  if (shown) draw_picture_pointer(frame, *picture_, *shown);
  frame.rows = rows;
  frame.cells.resize(static_cast<size_t>(cols) * static_cast<size_t>(rows));
  const std::string scale = picture_scale_note(picture.width, picture.height, picture_->width, picture_->height);
  draw_status_line(frame, scale);
  composed.frame = std::move(frame);
  composed.news = true;
  composed.covered = scale;
  composed.targets = notes.targets;
}

void TerminalFrontend::draw_news(const FrontendView& view, TerminalFrame& frame, bool row_to_spare,
                                 const std::vector<NotedTarget>& targets, const std::string& covered) {
  const uint64_t now = view.now_ns();
  StatusLine::Shown shown = status_.update(view.driver_news(), !targets.empty(), now);
  if (shown.empty() || (!row_to_spare && !shown.pressing)) return;
  // The line the news covers stays one of its parts (a graphics screen's
  // scale), taking its turn where they do not all fit.
  if (!covered.empty()) shown.parts.push_back(trimmed(covered));
  // A text screen drawn cell for cell keeps a target on its last row in
  // view: the line goes to the first row then (the targets show one at a time).
  int row = frame.rows - 1;
  if (!row_to_spare && text_view_ && !text_view_->scaled())
    for (const NotedTarget& t : targets)
      if (t.cells && t.y - t.half_height <= row && row < t.y + t.half_height) row = 0;
  std::string text(1, ' ');
  text += shown.line(frame.cols - 2, now);
  text += ' ';
  draw_status_line(frame, text, row);
}

void TerminalFrontend::deliver(const FrontendView& view, InputSink& input,
                               const std::vector<TerminalEvent>& events) {
  if (events.empty()) return;
  std::optional<TextScreen> screen;  // fetched for the first pointer event only
  std::optional<ScreenNotes> notes;  // likewise
  const auto targets = [&]() -> const std::vector<NotedTarget>& {
    if (!notes) notes = view.screen_notes();
    return notes->targets;
  };
  // In a graphics mode the picture as last shown is what the user pointed
  // at. None: a report outside the terminal, or no screen shown to point at.
  const auto glass = [&](const TerminalEvent& event) -> std::optional<PointerFraction> {
    if (too_small_) return std::nullopt;
    // The size as last answered: a reply read with the report may come first.
    const std::optional<TerminalSpot> spot = terminal_spot(event, terminal_size());
    if (!spot) return std::nullopt;
    if (picture_) {
      if (spot->exact) return picture_point_fraction(*picture_, spot->y, spot->x);
      const std::optional<PointerFraction> on_character = overlay_.fraction(spot->row, spot->col);
      const PointerFraction at = on_character ? *on_character : picture_fraction(*picture_, spot->row, spot->col);
      return cell_click(at, picture_cell_area(*picture_, spot->row, spot->col), targets(), target_units_);
    }
    if (text_view_) {
      if (spot->exact) return view_point_fraction(*text_view_, spot->y, spot->x);
      return cell_click(view_fraction(*text_view_, spot->row, spot->col),
                        view_cell_area(*text_view_, spot->row, spot->col), targets(), target_units_);
    }
    if (!screen) screen = view.text_screen();
    if (spot->exact) {
      TextView whole;
      whole.screen_cols = whole.cols = screen->cols;
      whole.screen_rows = whole.rows = screen->rows;
      return view_point_fraction(whole, spot->y, spot->x);
    }
    return pointer_fraction(spot->row, spot->col, screen->rows, screen->cols);
  };
  bool pressed = false, by_user = false;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const TerminalEvent& event = events[i];
    if (pressed && event.kind == TerminalEvent::Kind::release) {
      held_.assign(events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
      break;
    }
    switch (event.kind) {
      case TerminalEvent::Kind::key:
        by_user = true;
        if (event.key == kSuspendKey)
          suspend_asked_ = true;  // done by pump, which can draw again after it
        else
          input.key(event.key);
        continue;
      case TerminalEvent::Kind::mode_state:
      case TerminalEvent::Kind::area_pixels:
      case TerminalEvent::Kind::cell_pixels:
        take_reply(event);
        continue;
      default:
        break;
    }
    by_user = true;
    if (!input.has_pointer()) continue;
    switch (event.kind) {
      case TerminalEvent::Kind::release:
        // Wherever it is reported: a finger lifted outside still lifts.
        input.release();
        break;
      case TerminalEvent::Kind::buttons:
        input.hold_buttons(event.buttons);
        break;
      case TerminalEvent::Kind::hover: {
        if (const std::optional<PointerFraction> at = glass(event)) input.hover(at->fx, at->fy);
        break;
      }
      default: {
        const std::optional<PointerFraction> at = glass(event);
        if (!at) break;
        input.press(at->fx, at->fy);
        pressed = true;
        break;
      }
    }
  }
  if (by_user) input.activity();
}

void TerminalFrontend::pump(FrontendView& view, InputSink& input, int timeout_ms) {
  if (!guard_) return;
  if (!held_.empty()) {
    const std::vector<TerminalEvent> events = std::move(held_);
    held_.clear();
    deliver(view, input, events);
    return;
  }
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  if (quit_) {
    // Nothing more can be read; wait as asked so a caller's loop does not spin.
    ::poll(nullptr, 0, ms_until(deadline, SteadyClock::now()));
    return;
  }

  for (;;) {
    if (TerminalGuard::take_resize() || resized_) {
      resized_ = true;
      present(view);
    }
    auto now = SteadyClock::now();
    int wait = ms_until(deadline, now);
    if (input_.waiting()) wait = std::min(wait, ms_until(esc_deadline_, now));

    // A signal the run answers ends the wait at once (stop_signals.h).
    pollfd fds[2] = {{input_fd_, POLLIN, 0}, {StopSignals::wake_fd(), POLLIN, 0}};
    const pollfd& p = fds[0];
    const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno == EINTR) return;
    if (ready < 0) {
      quit_ = true;
      return;
    }
    if (fds[1].fd >= 0 && (fds[1].revents & POLLIN)) return;
    if (ready > 0 && (p.revents & POLLIN)) {
      char buffer[4096];
      const ssize_t n = ::read(input_fd_, buffer, sizeof buffer);
      if (n > 0) {
        const std::vector<TerminalEvent> events = input_.feed(std::string_view(buffer, static_cast<size_t>(n)));
        esc_deadline_ = SteadyClock::now() + kEscTimeout;
        deliver(view, input, events);
        if (suspend_asked_) {
          suspend_asked_ = false;
          suspend(view);
        }
        if (!events.empty()) return;
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        quit_ = true;  // end of input: the terminal hung up
        return;
      }
    } else if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      quit_ = true;
      return;
    }

    now = SteadyClock::now();
    if (input_.waiting() && now >= esc_deadline_) {
      const std::vector<TerminalEvent> events = input_.timeout();
      deliver(view, input, events);
      if (!events.empty()) return;
    }
    if (now >= deadline) return;
  }
}

}  // namespace host
