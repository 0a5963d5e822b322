#include "host/pc/machine/memory.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

constexpr uint32_t kRomEnd = 0x100000;

bool in_video(uint32_t linear) { return linear >= Memory::kVideoBegin && linear < Memory::kVideoEnd; }

// Where the stretch of memory that `linear` lies in ends, and what it is:
// plain RAM, the video window (RAM too while no adapter is attached) or the
// ROM area above it, which reads as RAM and keeps what the BIOS put there.
enum class Stretch { kRam, kVideo, kRom };

struct Piece {
  Stretch kind;
  uint32_t end;
};

Piece piece_at(uint32_t linear, bool video) {
  if (linear < Memory::kVideoBegin) return {Stretch::kRam, Memory::kVideoBegin};
  if (linear < Memory::kVideoEnd) return {video ? Stretch::kVideo : Stretch::kRam, Memory::kVideoEnd};
  if (linear < kRomEnd) return {Stretch::kRom, kRomEnd};
  return {Stretch::kRam, Memory::kSize};
}

}  // namespace

Memory::Memory() : ram_(kSize) {}

uint8_t Memory::read8(uint32_t linear) {
  linear %= kSize;
  if (video_ && in_video(linear)) return video_->video_read(linear);
  return ram_[linear];
}

void Memory::write8(uint32_t linear, uint8_t value) {
  linear %= kSize;
  if (video_ && in_video(linear)) {
    video_->video_write(linear, value);
    return;
  }
  // The ROM area above the video window stays as the BIOS left it.
  if (linear >= kVideoEnd && linear < kRomEnd) return;
  if (linear - counted_begin_ < counted_bytes_) ++counted_writes_;
  ram_[linear] = value;
}

// Block copies hand the part inside the video window to the adapter in one
// piece and copy the rest a stretch at a time.
void Memory::read_pieces(uint32_t linear, std::span<uint8_t> to) {
  size_t i = 0;
  while (i < to.size()) {
    const uint32_t at = static_cast<uint32_t>(linear + i) % kSize;
    const Piece piece = piece_at(at, video_ != nullptr);
    const size_t n = std::min<size_t>(to.size() - i, piece.end - at);
    if (piece.kind == Stretch::kVideo)
      video_->video_read_block(at, to.subspan(i, n));
    else
      std::memmove(to.data() + i, ram_.data() + at, n);
    i += n;
  }
}

void Memory::write_pieces(uint32_t linear, std::span<const uint8_t> from) {
  size_t i = 0;
  while (i < from.size()) {
    const uint32_t at = static_cast<uint32_t>(linear + i) % kSize;
    const Piece piece = piece_at(at, video_ != nullptr);
    const size_t n = std::min<size_t>(from.size() - i, piece.end - at);
    if (piece.kind == Stretch::kVideo) {
      video_->video_write_block(at, from.subspan(i, n));
    } else if (piece.kind == Stretch::kRam) {
      // Each byte that lands in the counted range counts, as through write8.
      const uint64_t first = std::max<uint64_t>(at, counted_begin_);
      const uint64_t last = std::min<uint64_t>(uint64_t{at} + n, uint64_t{counted_begin_} + counted_bytes_);
      if (first < last) counted_writes_ += last - first;
      std::memmove(ram_.data() + at, from.data() + i, n);
    }
    i += n;
  }
}

}  // namespace host
