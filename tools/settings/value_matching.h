// Matching what a user types against the panel's value texts: letter case,
// blanks and punctuation do not count ("profile #1 (slow)" is
// "Profile #1 ( Slow )").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace settings_tool {

// Letters and digits only, in lower case.
std::string folded(std::string_view text);

// A whole decimal number, optionally signed; nothing for anything else.
std::optional<long> parse_number(std::string_view text);

// The 1-based position of the text in `names` that `typed` names: the one
// equal to it, else the only one that contains it ("slow"); nothing when
// none or several do.
std::optional<int> match_name(std::span<const std::string_view> names, std::string_view typed);

}  // namespace settings_tool
