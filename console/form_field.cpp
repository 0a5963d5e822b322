/*
 * Holds the value of one form field and the text being edited as two separate things. begin_edit
 * copies the value into the editing text, the typing and cursor methods work on that copy alone,
 * and take_value brings it back. Both factories end in begin_edit, because the editing methods
 * rely on a text of exactly width_ characters and keep it that long.
 */
#include "console/form_field.h"

#include <algorithm>

namespace console {

namespace {

constexpr std::size_t kDefaultNumberWidth = 10;

// At least 1, so that width_ - 1 cannot wrap below zero, and at most what a Text can hold.
std::size_t fitted_width(std::size_t wanted) { return std::clamp<std::size_t>(wanted, 1, FormField::kMaxWidth); }

FormField::Text padded_to(std::string_view text, std::size_t width) {
  FormField::Text out(text.substr(0, std::min(text.size(), width)));
  out.append_repeated(' ', width - out.size());
  return out;
}

}  // namespace

// -5 in four cells is "  -5"; 12345 in four cells is "****".
FormField::Text number_in_cells(int32_t value, std::size_t width) {
  FormField::Text digits;
  digits.append_number(value);
  FormField::Text out;
  if (digits.size() > width) return out.append_repeated('*', width);
  return out.append_repeated(' ', width - digits.size()).append(digits);
}

int32_t number_from_cells(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  // 64 bits leave room for the digit that overshoots before the cap is applied. "-12a" gives -12,
  // and the lowest result is -2147483647.
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) value = INT32_MAX;  // held, not wrapped
  }
  return static_cast<int32_t>(negative ? -value : value);
}

FormField FormField::text(int row, int column, std::string_view picture, std::string_view value, FieldCheck check) {
  FormField f;
  f.row_ = row;
  f.column_ = column;
  f.picture_ = FieldPicture(picture);
  // A picture without a template and an empty value still give one cell.
  f.width_ = fitted_width(f.picture_.width() != 0 ? f.picture_.width() : value.size());
  f.check_ = check;
  f.value_text_ = padded_to(value, f.width_);
  f.begin_edit();
  return f;
}

FormField FormField::number(int row, int column, std::string_view picture, int32_t value, FieldCheck check) {
  FormField f;
  f.row_ = row;
  f.column_ = column;
  f.picture_ = FieldPicture(picture);
  f.width_ = fitted_width(f.picture_.width() != 0 ? f.picture_.width() : kDefaultNumberWidth);
  f.is_number_ = true;
  f.check_ = check;
  f.value_number_ = value;
  f.value_text_ = number_in_cells(value, f.width_);
  f.begin_edit();
  return f;
}

FormField::Text FormField::shown_value() const {
  return is_number_ ? number_in_cells(value_number_, width_) : value_text_;
}

void FormField::begin_edit() {
  edit_ = shown_value();
  position_ = 0;
  clear_armed_ = is_number_ || picture_.clears_on_first_key();
}

bool FormField::type(char c, bool insert) {
  if (position_ >= width_) return false;
  // Asked before the armed clear, so a refused character leaves the old value standing. An armed
  // field has its cursor at 0, so the cell tested is also the one written.
  const char taken = picture_.accept(position_, c);
  if (taken == '\0') return false;
  if (clear_armed_) {
    edit_ = padded_to("", width_);
    position_ = 0;
    clear_armed_ = false;
  }
  // Built apart because `now` looks into edit_. Typing X at position 1 of "abcd" gives "aXbc" in
  // insert mode and "aXcd" otherwise.
  Text next;
  const std::string_view now = edit_;
  next.append(now.substr(0, position_)).append(taken);
  // Insert pushes the rest right, the last cell falling off; overwrite
  // takes the place of the character at the cursor.
  next.append(insert ? now.substr(position_, width_ - position_ - 1) : now.substr(position_ + 1));
  edit_ = next;
  ++position_;
  return true;
}

void FormField::cursor_left() {
  disarm_clear();
  // Counts from the visible cursor: in a full field of four cells it goes from the last cell, 3,
  // to 2.
  position_ = cursor() > 0 ? cursor() - 1 : 0;
}

void FormField::cursor_right() {
  disarm_clear();
  // Stops on the last cell, which also makes a full field accept typing there again.
  position_ = std::min(cursor() + 1, width_ - 1);
}

void FormField::cursor_home() {
  disarm_clear();
  position_ = 0;
}

void FormField::cursor_end() {
  disarm_clear();
  const std::string_view now = edit_;
  const std::size_t last = now.find_last_not_of(' ');
  // "ab  " puts the cursor at 2, a full "abcd" at 3, and an all-blank text at 0.
  position_ = last == std::string_view::npos ? 0 : std::min(last + 1, width_ - 1);
}

void FormField::backspace() {
  disarm_clear();
  if (position_ == 0) return;
  // Once the last cell is typed the cursor stands on it: what goes is that
  // cell itself.
  const std::size_t gone = position_ >= width_ ? width_ - 1 : position_ - 1;
  const std::string_view now = edit_;
  Text next;
  // The blank added at the end makes up for the character removed and keeps the width.
  next.append(now.substr(0, gone)).append(now.substr(gone + 1)).append(' ');
  edit_ = next;
  position_ = gone;
}

void FormField::delete_here() {
  disarm_clear();
  const std::size_t at = cursor();
  const std::string_view now = edit_;
  Text next;
  next.append(now.substr(0, at)).append(now.substr(at + 1)).append(' ');
  edit_ = next;
  position_ = at;
}

void FormField::take_value() {
  if (is_number_) {
    value_number_ = number_from_cells(edit_);
    // Rewritten from the number, so that text() shows the right-aligned form and not the raw
    // typing.
    value_text_ = number_in_cells(value_number_, width_);
  } else {
    value_text_ = edit_;
  }
}

}  // namespace console
