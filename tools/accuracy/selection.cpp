/*
 * Parses the lists of rows and mountings a user selects. Both parsers split the text at commas
 * with items, read an item as a single value or a range, and collect values without repeats. The
 * first bad item ends the parse with nothing returned and a message in error.
 */
#include "tools/accuracy/selection.h"

#include <algorithm>
#include <charconv>

#include "tools/accuracy/mode_geometry.h"
#include "tools/accuracy/mounting.h"

namespace accuracy {
namespace {

// The items are views into the text and hold no copy. An empty text or a doubled comma gives an
// empty item, which both parsers refuse.
std::vector<std::string_view> items(std::string_view text) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  for (;;) {
    const size_t comma = text.find(',', pos);
    out.push_back(text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
    if (comma == std::string_view::npos) return out;
    pos = comma + 1;
  }
}

// The whole item must be a number, so "12x" fails although from_chars reads 12 from it.
std::optional<int> row_number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < kFirstRow || value > kLastRow)
    return std::nullopt;
  return value;
}

// The item in quotes; built by appending, which GCC 12's -Wrestrict does
// not misread as an overlapping copy.
std::string quoted(std::string_view item) {
  std::string text(1, '"');
  text.append(item).append(1, '"');
  return text;
}

// Keeps the order of first mention: the rows "5,3-6" become 5, 3, 4, 6.
template <typename T>
void add_once(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

std::optional<std::vector<int>> parse_rows(std::string_view text, std::string& error) {
  std::vector<int> rows;
  for (std::string_view item : items(text)) {
    // Without a dash, substr takes the whole item and the row is both ends of its range.
    const size_t dash = item.find('-');
    const std::optional<int> first = row_number(item.substr(0, dash));
    const std::optional<int> last = dash == std::string_view::npos ? first : row_number(item.substr(dash + 1));
    if (!first || !last || *last < *first) {
      error = quoted(item) + " is not a row 1-43 nor a range of them such as 24-28";
      return std::nullopt;
    }
    for (int row = *first; row <= *last; ++row) add_once(rows, row);
  }
  return rows;
}

std::optional<std::vector<uint8_t>> parse_mountings(std::string_view text, std::string& error) {
  std::vector<uint8_t> mountings;
  for (std::string_view item : items(text)) {
    // A range of codes, "0-7"; the names have dashes of their own.
    if (item.size() == 3 && item[1] == '-') {
      // A pair that is no rising range, such as "7-0", falls through to the name check and is
      // refused there with the full message.
      const std::optional<uint8_t> first = parse_mounting(item.substr(0, 1)), last = parse_mounting(item.substr(2));
      if (first && last && *first <= *last) {
        for (int code = *first; code <= *last; ++code) add_once(mountings, static_cast<uint8_t>(code));
        continue;
      }
    }
    const std::optional<uint8_t> code = parse_mounting(item);
    if (!code) {
      error = quoted(item) + " is not a mounting: a code 0-7, a range of codes or plain, mirror-x, mirror-y, "
              "mirror-x+mirror-y, swap, swap+mirror-x, swap+mirror-y, swap+mirror-x+mirror-y";
      return std::nullopt;
    }
    add_once(mountings, *code);
  }
  return mountings;
}

}  // namespace accuracy
