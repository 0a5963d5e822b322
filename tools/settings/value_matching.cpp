/*
 * Turns typed text into a number or a 1-based position in a list of names. Names are compared in
 * folded form, and match_name tries equality over the whole list before it accepts a partial match
 * from names_containing. The functions share no state.
 */
#include "tools/settings/value_matching.h"

#include <cctype>
#include <charconv>

namespace settings_tool {

std::string folded(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The character functions are undefined for negative values, which a plain char can hold.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) out += static_cast<char>(std::tolower(u));
  }
  return out;
}

std::optional<long> parse_number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars accepts a minus sign but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects a number too large for long, and "45%", where parsing stops at the percent sign.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> match_name(std::span<const std::string_view> names, std::string_view typed) {
  const std::string wanted = folded(typed);
  if (wanted.empty()) return std::nullopt;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (folded(names[i]) == wanted) return static_cast<int>(i + 1);
  const std::vector<int> containing = names_containing(names, typed);
  if (containing.size() == 1) return containing.front();
  return std::nullopt;
}

std::vector<int> names_containing(std::span<const std::string_view> names, std::string_view typed) {
  const std::string wanted = folded(typed);
  std::vector<int> positions;
  // An empty string would be found in every name.
  if (wanted.empty()) return positions;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = folded(names[i]);
    // Equality also discards positions collected from earlier names.
    if (name == wanted) return {};
    if (name.find(wanted) != std::string::npos) positions.push_back(static_cast<int>(i + 1));
  }
  return positions;
}

std::string quoted_list(const std::vector<std::string>& texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // With three texts, i = 1 adds a comma and i = 2 adds "and".
    if (i > 0) out += i + 1 == texts.size() ? " and " : ", ";
    out += "\"" + texts[i] + "\"";
  }
  return out;
}

}  // namespace settings_tool
