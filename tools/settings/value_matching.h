// Matching what a user types against the panel's value texts: letter case,
// blanks and punctuation do not count ("profile #1 (slow)" is
// "Profile #1 ( Slow )").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace settings_tool {

// Letters and digits only, in lower case.
std::string folded(std::string_view text);

// A whole decimal number, optionally signed; nothing for anything else.
std::optional<long> parse_number(std::string_view text);

// The 1-based position of the text in `names` that `typed` names: the one
// equal to it, else the only one that contains it ("slow"); nothing when
// none or several do.
std::optional<int> match_name(std::span<const std::string_view> names, std::string_view typed);

// The 1-based positions of every text in `names` that contains `typed` when
// none equals it: what an ambiguous part of a value could mean ("lift off"
// is in "Lift off only" and "Both touch on & lift off").
std::vector<int> names_containing(std::span<const std::string_view> names, std::string_view typed);

// "\"A\"", "\"A\" and \"B\"", "\"A\", \"B\" and \"C\"".
std::string quoted_list(const std::vector<std::string>& texts);

}  // namespace settings_tool
