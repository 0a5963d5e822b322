// Reference pictures of session scripts (expect-png): a file is read as a
// frame no larger than a screen with a pixel for each place, or refused
// with a message naming it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/ui/png_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // fmemopen wants a buffer
  std::FILE* stream = ::fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!stream) return 0;
  const std::string name = "PICTURE.PNG";
  std::string error;
  const auto frame = host::read_png_stream(stream, name, error);
  std::fclose(stream);
  if (!frame) {
    if (error.find(name) == std::string::npos) __builtin_trap();
    return 0;
  }
  if (frame->width < 1 || frame->height < 1 || frame->width > host::kLargestFrameWidth ||
      frame->height > host::kLargestFrameHeight)
    __builtin_trap();
  if (frame->pixels.size() != static_cast<size_t>(frame->width) * static_cast<size_t>(frame->height)) __builtin_trap();
  return 0;
}
