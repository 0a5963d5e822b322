/*
 * Plays a script's commands in order against the emulated PC, with next_ marking the one that is
 * due. The idle hook does the work: it carries out commands until one has to let the program run,
 * and it charges virtual time while a command waits. The tick hook moves nothing on and steps in
 * once a time limit has passed, for a program that does not go idle. Both end a run by throwing
 * ProgramStopped with a status. When the program ends first, finish goes through what is left of
 * the script and returns a status instead of throwing.
 */
#include "host/ui/headless_runner.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <ostream>

#include "host/base/output_file.h"
#include "host/base/png_writer.h"
#include "host/pc/dos/folder_files.h"
#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/keyboard.h"
#include "host/ui/emulated_pc_view.h"
#include "host/ui/png_reader.h"
#include "host/ui/reentry_guard.h"
#include "host/ui/screen_text.h"
#include "pc/key_names.h"

namespace host {

namespace {

std::string hex_bytes(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Code points of a UTF-8 text, so that columns count characters.
std::u32string decode_utf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes, and C3 A9 becomes (3
    // << 6) | 0x29 = 0xE9. A stray continuation byte matches no pattern and counts as one
    // character of its own value.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // A sequence cut off by the end of the text keeps the bits it has; the step by len below then
    // runs past the end and closes the loop.
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += cp;
    i += static_cast<size_t>(len);
  }
  return out;
}

// A pixel of the frame dump-png writes; none outside it.
std::optional<Rgb> pixel_at(const Frame& frame, int x, int y) {
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return std::nullopt;
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x);
  // Guards against a frame whose pixel list is shorter than its width and height promise.
  if (at >= frame.pixels.size()) return std::nullopt;
  return frame.pixels[at];
}

// What the script reads: the text screen, in graphics modes with the texts
// the program noted as drawn in pixels (with_noted_texts).
TextScreen script_screen(const FrontendView& view) {
  TextScreen screen = view.text_screen();
  if (screen.text_mode) return screen;
  return with_noted_texts(std::move(screen), view.screen_notes());
}

Rgb rgb_of(uint32_t rgb) {
  return Rgb{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

}  // namespace

HeadlessRunner::HeadlessRunner(Script script, RunnerOptions options)
    : script_(std::move(script)), options_(std::move(options)) {}

std::span<const ScriptCommand> HeadlessRunner::remaining() const {
  return std::span<const ScriptCommand>(script_.commands).subspan(std::min(next_, script_.commands.size()));
}

// Goes no further than the next timer tick, so a long wait takes several idle calls: at 5 ms, with
// the tick due at 30 and the wait ending at 40, it charges 25 ms. A target already reached still
// charges 1 ns, so time moves on at every call.
void HeadlessRunner::skip_time(RunClock& time, uint64_t until_ns) {
  const uint64_t now = time.now_ns();
  const uint64_t target = std::min(until_ns, time.next_tick_ns());
  time.charge(target > now ? target - now : 1);
}

void HeadlessRunner::on_idle(EmulatedPc& pc) {
  // A nested call leaves the script alone, as the outer one may be halfway through a command. The
  // one view serves as both screen and input.
  const ReentryGuard guard(in_idle_);
  if (!guard.entered()) return;
  EmulatedPcView view(pc);
  idle(pc, view, view);
}

void HeadlessRunner::on_tick(EmulatedPc& pc) { tick(pc, EmulatedPcView(pc)); }

void HeadlessRunner::idle(RunClock& time, const FrontendView& view, InputSink& input) {
  for (;;) {
    const uint64_t now = time.now_ns();
    if (finished()) {
      // The program gets one more timeout to end by itself, counted from the first hook call that
      // finds the script done.
      if (!finished_at_) finished_at_ = now;
      if (now - *finished_at_ >= timeout_ns()) throw ProgramStopped{kTimeLimitStatus};
      skip_time(time, *finished_at_ + timeout_ns());
      return;
    }
    const ScriptCommand& cmd = script_.commands[next_];
    // On Yield the command has either moved next_ on itself (input) or stays due and is tried
    // again at the next idle call.
    if (step(time, view, input, cmd) == Step::Yield) return;
    ++next_;
    // These times belong to the command just done; left set, the next wait would find its end
    // already past and be over at once.
    wait_until_.reset();
    deadline_.reset();
    last_step_ns_ = time.now_ns();
  }
}

void HeadlessRunner::tick(RunClock& time, const FrontendView& view) {
  // The limit below runs from the last step, and a pending wait pushes it back: with a 10 s
  // timeout, a wait ending at 30 s is cut off at 40 s.
  const uint64_t now = time.now_ns();
  if (finished()) {
    if (!finished_at_) finished_at_ = now;
    if (now - *finished_at_ >= timeout_ns()) throw ProgramStopped{kTimeLimitStatus};
    return;
  }
  // A program that never waits for input gets no further commands; end the
  // run rather than spin for ever.
  if (now - last_step_ns_ >= timeout_ns() + (wait_until_ ? *wait_until_ - last_step_ns_ : 0)) {
    const ScriptCommand& cmd = script_.commands[next_];
    if (cmd.kind == ScriptCommand::Kind::Expect || cmd.kind == ScriptCommand::Kind::ExpectAt ||
        cmd.kind == ScriptCommand::Kind::ExpectFile || cmd.kind == ScriptCommand::Kind::ExpectPixel ||
        cmd.kind == ScriptCommand::Kind::ExpectPng) {
      // A check that holds is not stepped over here; next_ stays for idle or finish to take. The
      // limit remains exceeded, so later ticks look again, and the run fails if the check has
      // stopped holding by then.
      if (!expectation_met(view, cmd)) fail(view, cmd, "not met within the time limit");
      return;
    }
    if (options_.diagnostics)
      *options_.diagnostics << "script line " << cmd.line << ": the program did not wait for input within "
                            << options_.timeout_ms << " ms\n";
    throw ProgramStopped{kTimeLimitStatus};
  }
}

// Nothing can change any more, so each check is judged once, without a deadline. The first input
// or wait command ends the pass with kCommandsLeftStatus, even if checks follow it.
int HeadlessRunner::finish(EmulatedPc& pc, int status) {
  using Kind = ScriptCommand::Kind;
  EmulatedPcView view(pc);
  try {
    for (; !finished(); ++next_) {
      const ScriptCommand& cmd = script_.commands[next_];
      switch (cmd.kind) {
        case Kind::Expect:
        case Kind::ExpectAt:
        case Kind::ExpectFile:
        case Kind::ExpectPixel:
        case Kind::ExpectPng:
          if (!expectation_met(view, cmd)) fail(view, cmd, "not so when the program ended");
          break;
        case Kind::DumpText:
        case Kind::DumpPng:
          // Dumps need no running program. Their Step is ignored because this loop advances next_
          // itself.
          step(pc, view, view, cmd);
          break;
        default:
          if (options_.diagnostics) {
            *options_.diagnostics << "the program ended with script commands left:\n";
            // next_ still points at the command that could not be done, so the list begins with
            // it.
            for (const ScriptCommand& left : remaining())
              *options_.diagnostics << "  line " << left.line << ": " << left.source << "\n";
          }
          return kCommandsLeftStatus;
      }
    }
  } catch (const ProgramStopped& stop) {
    return stop.status;
  }
  return status;
}

// Next asks idle to advance and go straight on, so a dump after an expect sees the very screen
// that met it. Input commands advance next_ themselves and yield, which lets the program take the
// input before the script looks at the screen again.
HeadlessRunner::Step HeadlessRunner::step(RunClock& time, const FrontendView& view, InputSink& input,
                                          const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  const uint64_t now = time.now_ns();
  // The script reads the screen and types and touches as a frontend does;
  // only virtual time is the PC's own.
  switch (cmd.kind) {
    case Kind::Key:
      input.key(cmd.key);
      ++next_;
      last_step_ns_ = now;
      return Step::Yield;
    case Kind::Type:
      for (char c : cmd.text) input.key(*pc::key_for_char(c));
      ++next_;
      last_step_ns_ = now;
      return Step::Yield;
    case Kind::Touch:
    case Kind::TouchCell: {
      if (!input.has_pointer()) fail(view, cmd, "no pointing device is attached (--driver none)");
      double fx = cmd.fx, fy = cmd.fy;
      if (cmd.kind == Kind::TouchCell) {
        const TextScreen screen = script_screen(view);
        if (cmd.row >= screen.rows || cmd.col >= screen.cols)
          fail(view, cmd, "the cell is outside the " + std::to_string(screen.cols) + "x" + std::to_string(screen.rows) +
                            " screen");
        // Aims at the middle of the cell, as a fraction of the screen: column 0 of 80 gives
        // 0.00625, row 12 of 25 gives 0.5.
        fx = (cmd.col + 0.5) / screen.cols;
        fy = (cmd.row + 0.5) / screen.rows;
      }
      input.press(fx, fy);
      ++next_;
      last_step_ns_ = now;
      return Step::Yield;
    }
    case Kind::Lift:
      input.release();
      ++next_;
      last_step_ns_ = now;
      return Step::Yield;
    case Kind::Buttons: {
      if (!input.has_pointer()) fail(view, cmd, "no pointing device is attached (--driver none)");
      input.hold_buttons(cmd.buttons);
      ++next_;
      last_step_ns_ = now;
      return Step::Yield;
    }
    case Kind::Wait:
      // Fixed at the first visit only; set anew at each idle call, the end would keep moving away.
      if (!wait_until_) wait_until_ = now + cmd.ms * 1000000ull;
      if (now >= *wait_until_) return Step::Next;
      skip_time(time, *wait_until_);
      return Step::Yield;
    case Kind::Expect:
    case Kind::ExpectAt:
    case Kind::ExpectFile:
    case Kind::ExpectPixel:
    case Kind::ExpectPng:
      // Looked at before the deadline, so a check that comes true just as time runs out still
      // passes, and a timeout of 0 allows exactly one look.
      if (expectation_met(view, cmd)) return Step::Next;
      if (!deadline_) deadline_ = now + timeout_ns();
      if (now >= *deadline_) fail(view, cmd, "not met within " + std::to_string(options_.timeout_ms) + " ms");
      skip_time(time, *deadline_);
      return Step::Yield;
    case Kind::DumpText: {
      const std::string text = screen_utf8(script_screen(view));
      std::string error;
      if (!write_output_file(cmd.text, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error))
        fail(view, cmd, error);
      return Step::Next;
    }
    case Kind::DumpPng: {
      std::string error;
      if (!write_png(cmd.text, view.frame(), error)) fail(view, cmd, error);
      return Step::Next;
    }
  }
  return Step::Next;
}

bool HeadlessRunner::expectation_met(const FrontendView& view, const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  if (cmd.kind == Kind::ExpectFile) {
    // Through the data folder's resolver: no link out of the folder, no
    // FIFO or device, and nothing that blocks.
    std::string why;
    // Asks for just as many bytes as are expected. A file that cannot be read or is still too
    // short counts as not met, so the script can wait for the program to write it.
    const auto got = read_folder_file(options_.drive_c, cmd.text, cmd.offset, cmd.bytes.size(), why);
    return got && std::ranges::equal(got->bytes, cmd.bytes);
  }
  if (cmd.kind == Kind::ExpectPng) return frame_difference(view.frame(), reference(view, cmd)).empty();
  if (cmd.kind == Kind::ExpectPixel) {
    // A pixel outside the frame is unmet rather than an error, since a later screen mode may
    // contain it.
    const std::optional<Rgb> got = pixel_at(view.frame(), cmd.x, cmd.y);
    return got && *got == rgb_of(cmd.rgb);
  }
  // Graphics modes are read from the characters the video BIOS drew and
  // the texts the program noted (script_screen); a noted line is also
  // found whole where another text took some of its cells.
  TextScreen screen = view.text_screen();
  // Kept beyond the merge, because the search by whole noted line further down needs the notes
  // themselves.
  std::optional<ScreenNotes> notes;
  if (!screen.text_mode) {
    notes = view.screen_notes();
    screen = with_noted_texts(std::move(screen), *notes);
  }
  if (!screen.text_mode && !screen.bios_cells) return false;
  if (cmd.kind == Kind::Expect) {
    for (int row = 0; row < screen.rows; ++row)
      if (screen_row_utf8(screen, row).find(cmd.text) != std::string::npos) return true;
    return notes && noted_text_has(*notes, cmd.text);
  }
  if (cmd.row >= screen.rows) return false;
  const std::u32string row = decode_utf8(screen_row_utf8(screen, cmd.row));
  const std::u32string want = decode_utf8(cmd.text);
  // The column test must come first, as compare throws for a start beyond the end. Counting code
  // points matters: in "é=5" the equals sign is at column 1, though at byte 2. A row that ends
  // before the wanted text does compares unequal.
  return static_cast<size_t>(cmd.col) <= row.size() && row.compare(static_cast<size_t>(cmd.col), want.size(), want) == 0;
}

// Read once for as long as the same file is asked for; a file that cannot
// be read ends the run at once, as no waiting mends it.
const Frame& HeadlessRunner::reference(const FrontendView& view, const ScriptCommand& cmd) {
  if (!reference_ || reference_->first != cmd.text) {
    // Dropped before reading, so that if the read fails, fail finds no reference and does not
    // compare the frame with an earlier picture.
    reference_.reset();
    std::string error;
    std::optional<Frame> frame = read_png(cmd.text, error);
    if (!frame) fail(view, cmd, error);
    reference_.emplace(cmd.text, std::move(*frame));
  }
  return reference_->second;
}

// Never returns, which callers rely on: the code after a call takes the failed condition as ruled
// out. Without a diagnostics stream it only throws.
void HeadlessRunner::fail(const FrontendView& view, const ScriptCommand& cmd, const std::string& why) {
  if (options_.diagnostics) {
    std::ostream& out = *options_.diagnostics;
    out << "script line " << cmd.line << ": " << cmd.source << ": " << why << "\n";
    if (cmd.kind == ScriptCommand::Kind::ExpectFile) {
      std::string refused;
      // Read afresh, because expectation_met keeps neither the bytes nor the reason for a refusal.
      const auto got = read_folder_file(options_.drive_c, cmd.text, cmd.offset, cmd.bytes.size(), refused);
      if (!got) {
        out << refused << "\n";
      } else {
        out << "expected " << hex_bytes(cmd.bytes) << " at offset " << cmd.offset << ", found "
            << (got->bytes.empty() ? std::string("nothing") : hex_bytes(got->bytes)) << "\n";
      }
    } else if (cmd.kind == ScriptCommand::Kind::ExpectPng && reference_ && reference_->first == cmd.text) {
      out << frame_difference(view.frame(), reference_->second) << "\n";
    } else if (cmd.kind == ScriptCommand::Kind::ExpectPixel) {
      // One copy of the frame serves both the pixel and the size reported.
      const Frame frame = view.frame();
      const std::optional<Rgb> got = pixel_at(frame, cmd.x, cmd.y);
      if (got)
        out << "the pixel shows " << hex_bytes(std::array{got->r, got->g, got->b}) << "\n";
      else
        out << "the pixel is outside the " << frame.width << "x" << frame.height << " screen\n";
    } else {
      out << "screen:\n" << screen_utf8(script_screen(view));
    }
  }
  throw ProgramStopped{kFailedStatus};
}

}  // namespace host
