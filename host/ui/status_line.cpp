/*
 * Chooses what the status line says and fits it to the width at hand. StatusLine::update takes the
 * latest news, remembers when its wording or serial last changed, and returns a Shown; Shown::line
 * then gives the whole text or, where it is too long, one part after another by the time passed.
 * On the calibration screen a missing touch comes before all other news. Time comes in as
 * nanoseconds from the caller, so both calls must use the same clock.
 */
#include "host/ui/status_line.h"

#include <sstream>

#include "host/ui/calibration_check.h"

namespace host {
namespace {

std::string values(const char* axis, const std::array<int, 3>& v) {
  return std::string(axis) + " " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]);
}

// A warning as a line of its own: without the driver's prefix, and each
// path cut to its file name, which is all a status line has room for.
std::string short_warning(const std::string& line) {
  constexpr std::string_view kPrefix = "touch driver: ";
  std::string rest = line.starts_with(kPrefix) ? line.substr(kPrefix.size()) : line;
  std::istringstream words(rest);
  std::string word, out;
  while (words >> word) {
    // A word ending in a slash is kept whole, since cutting it would leave nothing.
    if (const auto slash = word.rfind('/'); slash != std::string::npos && slash + 1 < word.size())
      word = word.substr(slash + 1);
    out += (out.empty() ? "" : " ") + word;
  }
  return out;
}

// The panel's last message, said again at exit.
std::vector<std::string> panel_message_parts(const std::string& messages) {
  // back() needs a message that is not empty, which update checks first. One closing newline is
  // dropped, so that the search below finds the start of the last line and not its end.
  std::string last = messages.substr(0, messages.size() - (messages.back() == '\n' ? 1 : 0));
  last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
  return {"Panel: " + last};
}

}  // namespace

std::vector<std::string> calibration_parts(const FiledCalibration& f, int row_in_force) {
  std::vector<std::string> parts;
  if (f.points) {
    // A doubtful calibration is told first, ahead of the numbers it is about.
    const Plausibility p = check_points(*f.points, f.direction);
    if (!p.plausible) parts.push_back("Check: " + p.problem);
  }
  // A row in force of 0 names no other row and reads like the filed one.
  const std::string rows = row_in_force == 0 || row_in_force == f.filed_row
                               ? "Row " + std::to_string(f.filed_row) + " filed and in force"
                               : "Row " + std::to_string(f.filed_row) + " filed, row " +
                                     std::to_string(row_in_force) + " in force";
  parts.push_back(rows + ": " + values("X", f.x) + ", " + values("Y", f.y));
  parts.push_back("Panel direction " + std::to_string(f.direction) + ": " + direction_words(f.direction));
  return parts;
}

std::vector<std::string> load_warning_parts(const std::string& warnings) {
  std::vector<std::string> lines;
  std::istringstream in(warnings);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(short_warning(line));
  // No warnings means no parts at all, and so an empty status line.
  if (lines.empty()) return {};
  std::vector<std::string> parts{"Settings file loaded with " + std::to_string(lines.size()) +
                                 (lines.size() == 1 ? " warning" : " warnings") + " (listed again at exit)"};
  // The heading still counts all warnings: five give "5 warnings" and the first three of them.
  constexpr std::size_t kMostShown = 3;
  for (std::size_t i = 0; i < lines.size() && i < kMostShown; ++i) parts.push_back(lines[i]);
  return parts;
}

std::string StatusLine::Shown::whole() const {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " | ") + part;
  return text;
}

std::string StatusLine::Shown::line(int width, uint64_t now_ns) const {
  if (parts.empty() || width <= 0) return {};
  std::string text = whole();
  if (static_cast<int>(text.size()) > width) {
    // The parts take turns from the moment the news came: with three parts, the fifth period is
    // turn 4 and shows the second. A time before `since_ns` counts as the start.
    const uint64_t turn = (now_ns >= since_ns ? now_ns - since_ns : 0) / kPartNs;
    text = parts[static_cast<std::size_t>(turn % parts.size())];
  }
  // A single part may still be too long and is cut at the width, counted in bytes.
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
  return text;
}

StatusLine::Shown StatusLine::update(const DriverNews& news, bool calibration_screen, uint64_t now_ns) {
  if (!calibration_screen) {
    screen_since_.reset();
  } else if (!screen_since_) {
    // Set only on entering the screen, so that later updates do not start the wait again.
    screen_since_ = now_ns;
  }
  // News is new when it says something else than before, or when another
  // run said the same again.
  std::vector<std::string> parts = news.calibration ? calibration_parts(*news.calibration, news.row_in_force)
                                                    : load_warning_parts(news.load_warnings);
  // A real panel that stopped answering matters more than either.
  if (!news.panel_messages.empty()) parts = panel_message_parts(news.panel_messages);
  // A calibration filed again with the same values has the same words; its serial makes it news
  // all the same.
  const uint32_t serial = news.calibration ? news.calibration->serial : 0;
  if (parts != parts_ || serial != serial_) {
    parts_ = parts;
    serial_ = serial;
    news_at_ = now_ns;
  }

  Shown shown;
  if (screen_since_ && !news.touched) {
    // The wait runs from the later of entering the screen and the last touch, so an old touch does
    // not shorten it.
    uint64_t quiet_since = *screen_since_;
    if (news.last_touch_ns && *news.last_touch_ns > quiet_since) quiet_since = *news.last_touch_ns;
    if (now_ns >= quiet_since + kNoTouchNs) {
      shown.parts = {kNoTouchText};
      shown.pressing = true;
      // The moment the wait ran out, which stays the same from update to update.
      shown.since_ns = quiet_since + kNoTouchNs;
      return shown;
    }
  }
  shown.parts = std::move(parts);
  shown.since_ns = news_at_;
  // News presses only for kPressingNs after it changed; it stays shown after that.
  shown.pressing = !shown.parts.empty() && now_ns < shown.since_ns + kPressingNs;
  return shown;
}

}  // namespace host
