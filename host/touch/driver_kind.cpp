/*
 * One table serves both directions, text to kind and kind to text, by linear search, so a name
 * that parses is also the one printed back.
 */
#include "host/touch/driver_kind.h"

#include <array>
#include <utility>

namespace host::touch {
namespace {

constexpr std::array<std::pair<std::string_view, DriverKind>, 6> kNames{{
    {"touch", DriverKind::Touch},
    {"mouse", DriverKind::Mouse},
    {"none", DriverKind::None},
    {"foreign", DriverKind::Foreign},
    {"reversed-id", DriverKind::ReversedId},
    {"block-fails", DriverKind::BlockFails},
}};

}  // namespace

// The match is exact, upper and lower case included, so "Touch" gives nullopt.
std::optional<DriverKind> parse_driver_kind(std::string_view name) {
  for (const auto& [text, kind] : kNames) {
    if (text == name) return kind;
  }
  return std::nullopt;
}

std::string_view driver_kind_name(DriverKind kind) {
  for (const auto& [text, k] : kNames) {
    if (k == kind) return text;
  }
  return "?";
}

}  // namespace host::touch
