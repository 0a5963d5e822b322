/*
 * Looks up a row of the video-mode table and words it for the screens. The text builders all fetch
 * their row through video_row, so a bad number yields the texts of row 1 instead of failing.
 * HEX2INT stands apart and works on the text it is given alone.
 */
#include "calibration/video_texts.h"

#include "console/text_layout.h"

namespace calibration {

const panel::VideoMode& video_row(int n) {
  if (n < 1 || n > static_cast<int>(panel::kVideoModeRows)) n = 1;
  return panel::A_VIDEO[static_cast<std::size_t>(n - 1)];
}

}  // namespace calibration

using calibration::ModeText;
using calibration::video_row;

namespace calibration {

ModeText VIDEO_STRI(int n) {
  const panel::VideoMode& v = video_row(n);
  ModeText t;
  return t.append(' ').append(v.kind).append(' ').append(v.mode).append("h ");
}

ModeText KIND_STRIN(int n) {
  const panel::VideoMode& v = video_row(n);
  // Any kind other than "VGA" is worded as VESA.
  ModeText t(v.kind == "VGA" ? "Standard VGA Mode" : "VESA BIOS Extension Mode");
  return t.append(" #").append(v.mode);
}

ModeText SPEC_STRIN(int n) {
  const panel::VideoMode& v = video_row(n);
  ModeText t;
  if (v.text_or_graphics == 'T') {
    t.append("Text ").append_number(v.columns).append('x').append_number(v.rows);
  } else {
    t.append("Graph ").append_number(v.width).append('x').append_number(v.height);
  }
  return t.append(' ').append(v.colours).append(" color");
}

ModeText VIDEO_SPEC(int n) {
  ModeText t(" ");
  return t.append(KIND_STRIN(n)).append(' ').append(SPEC_STRIN(n)).append(' ');
}

// Zero is left out of kDigits on purpose of the sum: not found counts as 0, and a found digit as
// its index plus one. "1FF" goes 1, then 1 * 16 + 15 = 31, then 31 * 16 + 15 = 511. Keeping four
// characters caps the result at 65535.
int HEX2INT(std::string_view text) {
  constexpr std::string_view kDigits = "123456789ABCDEF";
  text = console::trimmed(text);
  if (text.size() > 4) text.remove_prefix(text.size() - 4);
  int value = 0;
  for (char ch : text) {
    const std::size_t at = kDigits.find(ch);
    value = value * 16 + (at == std::string_view::npos ? 0 : static_cast<int>(at) + 1);
  }
  return value;
}

}  // namespace calibration
