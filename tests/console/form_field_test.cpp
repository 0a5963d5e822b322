// Editing one field: what each key does to its text and cursor, and how the
// value is taken from it.
#include "console/form_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using console::FormField;

// Keys as letters: printable characters are typed; the rest stand for
// editing keys.
enum Edit : char { kLeft = '<', kRight = '>', kHome = '^', kEnd = '$', kBack = '\b', kDel = '~', kIns = '|' };

// Feeds keys one by one to the field. Insert mode starts off on each call and each '|' flips it,
// so it never carries over to a second call. The editing symbols cannot themselves be typed as
// text here.
void apply(FormField& f, const std::string& keys) {
  bool insert = false;
  for (char k : keys) {
    switch (k) {
      case kLeft: f.cursor_left(); break;
      case kRight: f.cursor_right(); break;
      case kHome: f.cursor_home(); break;
      case kEnd: f.cursor_end(); break;
      case kBack: f.backspace(); break;
      case kDel: f.delete_here(); break;
      case kIns: insert = !insert; break;
      // Refusing a character or turning it upper case is left to the field, which gets the key
      // just as the test wrote it.
      default: f.type(k, insert); break;
    }
  }
}

// The value is both what editing starts from and what text() must still give afterwards, cut or
// padded to the field's width.
struct EditCase {
  const char* name;
  const char* picture;
  const char* value;
  std::string keys;
  const char* text;  // as edited
  size_t cursor;
};

TEST(FormField, TextFieldEditing) {
  // In "9X9X" the keys a1b2c3 go: a is refused at the first cell, 1 b 2 c fill all four, and 3 has
  // nowhere to go. The cursor then reads 3, not 4. That is why a backspace after 1234 removes the
  // 4 and leaves the cursor at 3, while one at cursor 2 in ABCD removes the B and moves to 1.
  const EditCase cases[] = {
      {"typing overwrites", "XXXX", "03F8", "12", "12F8", 2},
      {"the first key clears with K", "@K !!!!", "03F8", "3f8", "3F8 ", 3},
      {"K: a move first keeps the text", "@K !!!!", "03F8", ">9", "09F8", 2},
      {"! turns letters upper case", "!!!!", "    ", "ab1c", "AB1C", 3},
      {"the function ! for every cell", "@! XXXX", "", "zz", "ZZ  ", 2},
      {"typed out: further keys go nowhere", "XXXX", "", "123456", "1234", 3},
      {"insert pushes right, the last cell falls off", "XXXX", "ABCD", "|x", "xABC", 1},
      {"backspace takes the character before", "XXXX", "ABCD", ">>\b", "ACD ", 1},
      {"backspace at the start does nothing", "XXXX", "ABCD", "\b", "ABCD", 0},
      {"backspace once typed out takes the last", "XXXX", "", "1234\b", "123 ", 3},
      {"delete takes the character at the cursor", "XXXX", "ABCD", ">~", "ACD ", 1},
      {"left stops at the first cell", "XXXX", "ABCD", "<<<", "ABCD", 0},
      {"right stops at the last cell", "XXXX", "ABCD", ">>>>>>", "ABCD", 3},
      {"end goes after the last character", "XXXX", "AB  ", "$", "AB  ", 2},
      {"home after typing", "XXXX", "ABCD", "12^3", "32CD", 1},
      {"digits only where 9 stands", "9X9X", "    ", "a1b2c3", "1b2c", 3},
      {"a value wider than the picture is cut", "XX", "ABCD", "", "AB", 0},
      {"no template: the value's width", "", "ABC", "xyzw", "xyz", 2},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    FormField f = FormField::text(0, 0, c.picture, c.value);
    apply(f, c.keys);
    EXPECT_EQ(std::string(f.edit_text()), c.text);
    EXPECT_EQ(f.cursor(), c.cursor);
    // The width comes from the picture: ABCD under "XX" is compared as AB, and an empty value
    // under "XXXX" as four blanks.
    std::string value = std::string(c.value).substr(0, f.width());
    value.resize(f.width(), ' ');
    EXPECT_EQ(std::string(f.text()), value) << "the value changes only when taken";
  }
}

TEST(FormField, NumberFieldEditing) {
  struct Case {
    const char* name;
    int value;
    std::string keys;
    const char* text;
    int taken;
    const char* shown;
  };
  // While edited, a number stands where it was typed, so 1 over 4 reads "1 "; once taken it is
  // shown right-aligned as " 1". After a move the 4 is not cleared but overwritten in its own
  // cell. A value of 200 does not fit two cells, so asterisks fill them, and taking those gives 0.
  const Case cases[] = {
      {"shown right-aligned", 4, "", " 4", 4, " 4"},
      {"the first digit clears", 4, "1", "1 ", 1, " 1"},
      {"two digits", 4, "10", "10", 10, "10"},
      {"letters are refused", 4, "x5", "5 ", 5, " 5"},
      {"cleared to nothing is 0", 4, "1\b", "  ", 0, " 0"},
      {"a move first keeps the number", 4, ">7", " 7", 7, " 7"},
      {"too wide to show", 200, "", "**", 0, " 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormField f = FormField::number(0, 0, "99", c.value);
    apply(f, c.keys);
    EXPECT_EQ(std::string(f.edit_text()), c.text);
    // This has to be read before take_value, which replaces the number with what the cells hold.
    EXPECT_EQ(f.number(), c.value) << "not taken yet";
    f.take_value();
    EXPECT_EQ(f.number(), c.taken);
    EXPECT_EQ(std::string(f.shown_value()), c.shown);
  }
}

TEST(FormField, EditingStartsOverFromTheValueTaken) {
  FormField f = FormField::text(3, 49, "@K !!!!", "03F8");
  apply(f, "3f8");
  f.take_value();
  EXPECT_EQ(std::string(f.text()), "3F8 ");
  // Starting again loads the cells from the taken value and puts the cursor back on the first
  // cell.
  f.begin_edit();
  EXPECT_EQ(std::string(f.edit_text()), "3F8 ");
  EXPECT_EQ(f.cursor(), 0u);
  apply(f, "03F8");  // the first key clears again
  EXPECT_EQ(std::string(f.edit_text()), "03F8");
}

TEST(FormField, NumbersInCells) {
  struct Case {
    const char* text;
    int value;
  };
  // Reading ends at the first character after the digits that is not one, so "1 2" gives 1. Cells
  // without digits give 0, and a number too large for an int gives the largest int.
  const Case cases[] = {{" 4", 4}, {"4 ", 4}, {"  ", 0}, {"12", 12}, {"1 2", 1}, {"-3", -3}, {"**", 0}, {"99999999999", INT32_MAX}};
  for (const Case& c : cases) EXPECT_EQ(console::number_from_cells(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
