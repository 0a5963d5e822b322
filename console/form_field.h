// One edit field of a form: its place on the screen, its picture, its value
// and the text being edited, and the check that decides whether it may be
// left. The editing itself is plain text work; the form (form.h) draws the
// field and feeds it keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/field_picture.h"
#include "console/fixed_text.h"

namespace console {

class FormField;

// Run before a field is left by any key but Esc, with the value just taken
// from what was typed; false keeps the user in the field.
struct FieldCheck {
  bool (*run)(void* context, const FormField& field) = nullptr;
  void* context = nullptr;

  bool passes(const FormField& field) const { return run == nullptr || run(context, field); }
};

class FormField {
 public:
  static constexpr std::size_t kMaxWidth = 40;
  using Text = FixedText<kMaxWidth>;

  // The picture is kept by reference: a constant text, as pictures are.
  //
  // A text field: as wide as the picture's template, or as the value when
  // the picture has none. The value is cut or padded with blanks to the width.
  static FormField text(int row, int column, std::string_view picture, std::string_view value, FieldCheck check = {});
  // A number field, shown right-aligned in the template's width ("*" in
  // every cell when the number does not fit). The first character typed
  // clears it, whatever the picture says.
  static FormField number(int row, int column, std::string_view picture, int32_t value, FieldCheck check = {});

  int row() const { return row_; }
  int column() const { return column_; }
  std::size_t width() const { return width_; }
  bool is_number() const { return is_number_; }
  const FieldCheck& check() const { return check_; }

  // The value as last taken from the field.
  std::string_view text() const { return value_text_; }
  int32_t number() const { return value_number_; }
  // The value as the field shows it when it is not being edited.
  Text shown_value() const;

  // What is being edited, and the cell of the cursor in it (0 to width - 1).
  std::string_view edit_text() const { return edit_; }
  std::size_t cursor() const { return position_ < width_ ? position_ : width_ - 1; }

  // Editing starts over from the value: the text as shown, the cursor on the
  // first cell, and a field that clears on the first key armed to do so.
  void begin_edit();
  // A character typed at the cursor, over the cell there or, in insert mode,
  // pushing the rest right. False when the cell does not take it or the
  // field is full.
  bool type(char c, bool insert);
  void cursor_left();
  void cursor_right();
  void cursor_home();
  void cursor_end();  // after the last character that is not blank
  void backspace();   // the character before the cursor goes
  void delete_here(); // the character at the cursor goes
  // The value taken from what has been typed.
  void take_value();

 private:
  FormField() = default;
  void disarm_clear() { clear_armed_ = false; }

  int row_ = 0, column_ = 0;
  std::size_t width_ = 1;
  FieldPicture picture_;
  bool is_number_ = false;
  FieldCheck check_;
  Text value_text_;
  int32_t value_number_ = 0;
  Text edit_;
  std::size_t position_ = 0;  // width_ once the last cell has been typed
  bool clear_armed_ = false;
};

// A number as a number field shows it: right-aligned in `width` cells.
FormField::Text number_in_cells(int32_t value, std::size_t width);
// The number a number field's text holds: leading blanks skipped, then the
// digits up to the first other character ("-" first for a negative one); 0
// when there are none.
int32_t number_from_cells(std::string_view text);

}  // namespace console
