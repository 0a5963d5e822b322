// Session scripts that run a calibration: open the page, choose a row and
// the calibration mode, touch the targets where the screen shows them, and
// leave the touch test; and the calibration record the run left in the
// settings file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace calibration_test {

// Where a cell screen of K x R cells puts its rows on the glass: a row's
// top edge at `row_pitch` x row (a fraction of the display's height).
struct CellGeometry {
  int columns, rows;
  double row_pitch;
  bool vesa_text;  // the VESA text screen's layout
};

inline CellGeometry cells(int columns, int rows) { return CellGeometry{columns, rows, 1.0 / rows, false}; }

inline std::string tap(double fx, double fy, int hold_ms = 100) {
  std::ostringstream s;
  s << "touch " << fx << ' ' << fy << "\nwait " << hold_ms << "\nlift\nwait 20\n";
  return s.str();
}

// By keys, which work whatever the panel's mounting: from "Save & Exit",
// where the menu starts, Up passes the blank button to "Calibration".
inline std::string open_page() { return "key Up\nkey Enter\nexpect \"CalibrationMode #\"\n"; }

// The option of row n on the page, touched.
inline std::string choose_row(int n) {
  std::ostringstream s;
  s << "touch-cell " << 6 + (n - 1) % 12 << ' ' << 10 + 15 * ((n - 1) / 12) << "\nwait 100\nlift\n";
  return s.str();
}

// Row n chosen by keys, which work whatever the panel's mounting: the
// option cursor starts on row 4, the driver's row in force, and Down
// steps through the rows in order.
inline std::string choose_row_by_keys(int n) {
  std::string s;
  for (int row = 4; row < n; ++row) s += "key Down\n";
  return s;
}

// "Start", after toggling to side targets when `side`.
inline std::string start(bool side) {
  return side ? "key Tab\nkey Right\nkey Enter\nkey Left\nkey Enter\n" : "key Tab\nkey Enter\n";
}

// The glass position of the point a target asks for: the corner its four
// cells share.
inline std::pair<double, double> target_point(const CellGeometry& g, int n) {
  const int K = g.columns, R = g.rows;
  int row = 1, column = 1;
  switch (n) {
    case 1: row = 1, column = 1; break;
    case 2: row = 1, column = K - 1; break;
    case 3: row = R - 1, column = K - 1; break;
    case 4: row = R - 1, column = 1; break;
    case 5: row = 1, column = K / 2; break;
    case 6: row = R / 2, column = K - 1; break;
    case 7: row = R - 1, column = K / 2; break;
    default: row = R / 2, column = 1; break;
  }
  return {static_cast<double>(column) / K, row * g.row_pitch};
}

inline std::string touch_targets(const CellGeometry& g, bool side) {
  std::string s;
  for (int n = side ? 5 : 1; n < (side ? 9 : 5); ++n) {
    const auto [fx, fy] = target_point(g, n);
    s += tap(fx, fy);
  }
  return s;
}

// The middle of "[ESC]" in the touch test's help line.
inline std::pair<double, double> escape_label(const CellGeometry& g) {
  const int help_row = g.vesa_text ? g.rows - 5 : g.rows - 4;
  const int first = g.vesa_text ? 2 : 3;
  const int width = g.vesa_text ? g.columns - 4 : g.columns - 6;
  const int column = first + (width - 24) / 2 + 6;
  return {(column + 2.5) / g.columns, (help_row + 0.5) * g.row_pitch};
}

// Leaves the page and the menu, and ends the save pause.
inline std::string leave_program() { return "key Esc\nwait 100\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\n"; }

struct Record {
  int16_t x1, y1, x2, y2, x3, y3;
  friend bool operator==(const Record&, const Record&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Record& r) {
    return o << '{' << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << ", " << r.x3 << ", " << r.y3 << '}';
  }
};

// Raw values at the screen edges and the middle of a panel that spans the
// whole converter range: a few units of rounding either way.
// `middle` is the raw Y of the middle value: side targets take it from the
// row of the left and right targets, which on 25 rows is row 12, half a row
// above the screen's middle. `bottom` is the raw Y at the bottom edge of the
// picture: below 1023 where a cell screen's rows leave lines unused.
inline void expect_whole_range(const Record& r, int bottom = 1023, int middle = 511) {
  EXPECT_LE(r.x1, 4);
  EXPECT_NEAR(r.x2, 511, 6);
  EXPECT_GE(r.x3, 1019);
  EXPECT_LE(r.y1, 4);
  EXPECT_NEAR(r.y2, middle * bottom / 1023, 8);
  EXPECT_GE(r.y3, bottom - 6);
}

struct SettingsFile {
  std::vector<unsigned char> bytes;

  int byte(std::size_t at) const { return bytes.at(at); }
  Record record(int row) const {
    const std::size_t at = 12 + static_cast<std::size_t>(row - 1) * 12;
    auto word = [&](std::size_t k) { return static_cast<int16_t>(bytes.at(at + k) | bytes.at(at + k + 1) << 8); };
    return Record{word(0), word(2), word(4), word(6), word(8), word(10)};
  }
};

inline SettingsFile settings(const test_support::TempFolder& dir) {
  return SettingsFile{test_support::read_file(dir / "QMPS2.INI")};
}

}  // namespace calibration_test
