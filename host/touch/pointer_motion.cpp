/*
 * Converts mouse counts to pointer steps in two stages per axis: `accelerated` multiplies the
 * report by 1, 2 or 3, then `scaled` applies the speed and carries the remainder to the next call.
 */
#include "host/touch/pointer_motion.h"

#include <array>
#include <cstdlib>

#include "driver/block_layout.h"

namespace host::touch {
namespace {

struct Profile {
  int double_from, triple_from;  // 0: never
};

constexpr std::array<Profile, 3> kProfiles{{{8, 0}, {5, 12}, {3, 7}}};

// Twentieths of a position per mickey, the remainder kept in `left`.
int scaled(int mickeys, uint8_t speed, int& left) {
  if (speed < 1 || speed > driver::kFullSpeed) speed = driver::kFullSpeed;
  const int total = mickeys * speed + left;
  // At speed 10, a first mickey gives total 10, moves 0 and leaves 10; a second gives total 20,
  // moves 1 and leaves 0.
  const int moved = total / driver::kFullSpeed;  // towards zero, so both directions lose nothing
  left = total - moved * driver::kFullSpeed;
  return moved;
}

}  // namespace

int accelerated(int mickeys, uint8_t profile) {
  if (profile < driver::kSlowProfile || profile > driver::kFastProfile) return mickeys;
  const Profile& p = kProfiles[profile - driver::kSlowProfile];
  const int size = std::abs(mickeys);
  // The higher threshold is tested first, since a size that reaches it also passes the lower one.
  if (p.triple_from != 0 && size >= p.triple_from) return mickeys * 3;
  if (size >= p.double_from) return mickeys * 2;
  return mickeys;
}

driver::Position PointerMotion::move(int mickeys_x, int mickeys_y, Setting s) {
  return driver::Position{scaled(accelerated(mickeys_x, s.acceleration), s.horizontal_speed, left_x_),
                         scaled(accelerated(mickeys_y, s.acceleration), s.vertical_speed, left_y_)};
}

}  // namespace host::touch
