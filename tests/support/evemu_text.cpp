/*
 * Builds the text of an evemu recording from touches given in raw units of 0 to 1023. Reports and
 * lifts append event lines to lines_ in the order of the calls, and text() puts the device's
 * header in front of them. The flag down_ links the calls: the first report after a lift opens a
 * contact, later ones just move it, and a lift closes it. Nothing sorts the lines, so the caller
 * has to give times that rise.
 */
#include "tests/support/evemu_text.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

namespace test_support {
namespace {

constexpr int kSyn = 0, kKey = 1, kAbs = 3;
constexpr int kBtnTouch = 0x14a;
constexpr int kAbsX = 0x00, kAbsY = 0x01, kMtSlot = 0x2f, kMtX = 0x35, kMtY = 0x36, kMtTracking = 0x39;

// Raw 0 gives lo and 1023 gives hi, rounded to the nearest unit: on an axis of 0 to 4095, raw 512
// is 2049.5015 and becomes 2050. A raw value beyond 1023 is not clamped.
int to_device(int raw, int lo, int hi) {
  return lo + static_cast<int>(std::lround(raw * static_cast<double>(hi - lo) / 1023.0));
}

// A bit mask line "B: TT" in evemu's 8-byte pieces, with the given bits set.
std::string mask_lines(int type, const std::vector<int>& bits, int bytes) {
  std::vector<unsigned> mask(static_cast<size_t>(bytes), 0);
  // Bit 0x14a is 330, so it sets bit 2 of byte 41. A bit has to be below 8 * bytes.
  for (int bit : bits) mask[static_cast<size_t>(bit / 8)] |= 1u << (bit % 8);
  std::string out;
  // Pieces are whole, so bytes has to be a multiple of 8; 96 gives 12 lines.
  for (int piece = 0; piece < bytes / 8; ++piece) {
    char line[64];
    std::snprintf(line, sizeof line, "B: %02x", type);
    out += line;
    for (int i = 0; i < 8; ++i) {
      std::snprintf(line, sizeof line, " %02x", mask[static_cast<size_t>(piece * 8 + i)]);
      out += line;
    }
    out += "\n";
  }
  return out;
}

}  // namespace

int EvemuRecording::device_x(int raw) const { return to_device(raw, device_.x_min, device_.x_max); }
int EvemuRecording::device_y(int raw) const { return to_device(raw, device_.y_min, device_.y_max); }

void EvemuRecording::event(double seconds, int type, int code, int value) {
  char line[96];
  std::snprintf(line, sizeof line, "E: %.6f %04x %04x %d\n", seconds, type, code, value);
  lines_.push_back(line);
}

void EvemuRecording::report_device(double seconds, int x, int y) {
  if (device_.multitouch) {
    event(seconds, kAbs, kMtSlot, 0);
    if (!down_) event(seconds, kAbs, kMtTracking, 1);
    event(seconds, kAbs, kMtX, x);
    event(seconds, kAbs, kMtY, y);
  } else {
    event(seconds, kAbs, kAbsX, x);
    event(seconds, kAbs, kAbsY, y);
  }
  // Tested before down_ is set, so the key press goes out once per contact.
  if (!down_ && device_.touch_key) event(seconds, kKey, kBtnTouch, 1);
  down_ = true;
  // The sync event closes the group, so it comes after the positions and the key.
  event(seconds, kSyn, 0, 0);
}

void EvemuRecording::report(double seconds, int raw_x, int raw_y) {
  report_device(seconds, device_x(raw_x), device_y(raw_y));
}

void EvemuRecording::lift(double seconds) {
  if (device_.multitouch) {
    event(seconds, kAbs, kMtSlot, 0);
    // Tracking id -1 ends the contact in the slot.
    event(seconds, kAbs, kMtTracking, -1);
  }
  if (device_.touch_key) event(seconds, kKey, kBtnTouch, 0);
  event(seconds, kSyn, 0, 0);
  down_ = false;
}

// Jittered reports come 4 ms apart, then one at the exact point, then the lift. Five of them take
// 0.020 s, so hold_s must not be shorter. The lift's time is returned for placing the next touch.
double EvemuRecording::touch(double seconds, int raw_x, int raw_y, double hold_s, int jitter, int jitter_reports) {
  static constexpr int kPattern[][2] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {0, 1}, {1, 0}};
  const int x = device_x(raw_x), y = device_y(raw_y);
  double t = seconds;
  for (int i = 0; i < jitter_reports; ++i, t += 0.004) {
    const auto& p = kPattern[i % 6];
    const int jx = std::min(std::max(x + p[0] * jitter, device_.x_min), device_.x_max);
    const int jy = std::min(std::max(y + p[1] * jitter, device_.y_min), device_.y_max);
    report_device(t, jx, jy);
  }
  report_device(t, x, y);
  lift(seconds + hold_s);
  return seconds + hold_s;
}

std::string EvemuRecording::text() const {
  std::string out = "# EVEMU 1.3\n# written by a test\nN: " + device_.name + "\nI: 0018 0eef 0001 0100\n";
  out += "P: 00 00 00 00 00 00 00 00\n";
  // Types 0 and 3 give mask byte 09, and with the key type 0b.
  std::vector<int> types{kSyn, kAbs};
  if (device_.touch_key) types.push_back(kKey);
  out += mask_lines(0, types, 8);
  if (device_.touch_key) out += mask_lines(1, {kBtnTouch}, 96);
  const std::vector<int> axes = device_.multitouch ? std::vector<int>{kMtSlot, kMtX, kMtY, kMtTracking}
                                                   : std::vector<int>{kAbsX, kAbsY};
  out += mask_lines(3, axes, 64);
  char line[96];
  for (int axis : axes) {
    int lo = 0, hi = 0;
    if (axis == kAbsX || axis == kMtX) lo = device_.x_min, hi = device_.x_max;
    else if (axis == kAbsY || axis == kMtY) lo = device_.y_min, hi = device_.y_max;
    else if (axis == kMtSlot) hi = 9;
    else hi = 65535;
    std::snprintf(line, sizeof line, "A: %02x %d %d 0 0 0\n", axis, lo, hi);
    out += line;
  }
  for (const std::string& l : lines_) out += l;
  return out;
}

}  // namespace test_support
