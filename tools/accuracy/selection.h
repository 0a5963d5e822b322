// The command line's lists: rows as numbers and ranges ("1-15,24-28"),
// mountings as codes, ranges of codes or names ("0-3,swap+mirror-x").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace accuracy {

// Every row of the video-mode table.
inline constexpr const char* kDefaultRows = "1-43";

// In the order given, without repeats; nothing, with `error` naming the
// item, for an item that is not a row 1-43 or a range of them.
std::optional<std::vector<int>> parse_rows(std::string_view text, std::string& error);

std::optional<std::vector<uint8_t>> parse_mountings(std::string_view text, std::string& error);

}  // namespace accuracy
