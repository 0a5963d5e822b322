/*
 * Copies another segment's chain of routine frames into static storage here and makes the copy
 * this program's own chain, so that it can be followed with ordinary near pointers. The frame at
 * `innermost` is not copied: only its call position is returned, and the copying starts at its
 * outer frame.
 */
#include "dos/routine_chain_copy.h"

#include <array>
#include <span>

namespace dos {

namespace {

constexpr std::size_t kMaxFrames = 32;
constexpr std::size_t kMaxName = 15;

// The name lies beside its frame because the frame points to it.
struct CopiedFrame {
  errors::RoutineFrame frame;
  std::array<char, kMaxName + 1> name;
};

std::array<CopiedFrame, kMaxFrames> g_frames;

errors::RoutineFrame read_frame(pc::Machine& m, uint16_t segment, uint16_t offset) {
  errors::RoutineFrame f;
  m.read(pc::FarPtr{segment, offset}, std::span(reinterpret_cast<uint8_t*>(&f), sizeof f));
  return f;
}

uint16_t near_offset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

errors::Caller adopt_routine_chain(pc::Machine& m, pc::FarPtr innermost) {
  errors::innermost_routine() = nullptr;
  if (innermost.off == 0) return errors::Caller{0};
  const errors::RoutineFrame starter = read_frame(m, innermost.seg, innermost.off);
  errors::RoutineFrame* outer_end = nullptr;
  std::size_t n = 0;
  // `at` is an offset in the other segment, never dereferenced here. Frames beyond the 32
  // innermost are dropped.
  for (const void* at = starter.outer; at != nullptr && n < kMaxFrames; ++n) {
    const errors::RoutineFrame f = read_frame(m, innermost.seg, near_offset(at));
    CopiedFrame& copy = g_frames[n];
    copy.name.fill('\0');
    // Stops at 15 characters, leaving the last byte zero.
    for (std::size_t i = 0; i < kMaxName; ++i) {
      const char c = static_cast<char>(m.peek8(pc::FarPtr{innermost.seg, static_cast<uint16_t>(near_offset(f.name) + i)}));
      if (c == '\0') break;
      copy.name[i] = c;
    }
    copy.frame = errors::RoutineFrame{copy.name.data(), f.called_at, nullptr};
    if (outer_end != nullptr) outer_end->outer = &copy.frame;
    else errors::innermost_routine() = &copy.frame;
    outer_end = &copy.frame;
    at = f.outer;
  }
  return errors::Caller{starter.called_at};
}

}  // namespace dos
