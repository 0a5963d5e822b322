// The picture of an edit field: which characters each cell takes and how
// they are turned. A picture is an optional function part, "@" and its
// letters up to a blank, followed by a template of one character a cell:
//   9 or #  a digit          A  a letter        N  a letter or a digit
//   X       any character    !  any character, letters turned to upper case
// Template characters other than these take any character. Functions:
//   !  every letter is turned to upper case
//   K  the first character typed clears the field
// Examples: "99" (two digits), "@K !!!!" (four characters in upper case,
// the first one typed clears the field).
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

class FieldPicture {
 public:
  constexpr FieldPicture() = default;
  constexpr explicit FieldPicture(std::string_view picture) {
    if (!picture.empty() && picture.front() == '@') {
      const std::size_t blank = picture.find(' ');
      const std::string_view functions = picture.substr(1, blank == std::string_view::npos ? picture.npos : blank - 1);
      for (char f : functions) {
        if (f == '!') upper_ = true;
        if (f == 'K' || f == 'k') clear_on_first_key_ = true;
      }
      picture = blank == std::string_view::npos ? std::string_view() : picture.substr(blank + 1);
    }
    template_ = picture;
  }

  // Cells in the template; 0 when the picture has none.
  constexpr std::size_t width() const { return template_.size(); }
  constexpr bool clears_on_first_key() const { return clear_on_first_key_; }

  // `c` as the cell at `position` takes it, or 0 when it does not take it.
  constexpr char accept(std::size_t position, char c) const {
    const char kind = position < template_.size() ? template_[position] : 'X';
    if (upper_ || kind == '!') c = upper(c);
    switch (kind) {
      case '9':
      case '#': return is_digit(c) ? c : '\0';
      case 'A': return is_letter(c) ? c : '\0';
      case 'N': return is_letter(c) || is_digit(c) ? c : '\0';
      default: return c;
    }
  }

 private:
  static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
  static constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

  std::string_view template_;
  bool upper_ = false;
  bool clear_on_first_key_ = false;
};

}  // namespace console
