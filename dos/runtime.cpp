// What the compiler and the header-only standard pieces call on their own:
// the memory and string routines, and the few hooks a freestanding C++
// program must supply. Built without the C library, so nothing here may be
// left to it.
#include <cstddef>
#include <cstdint>

#include "dos/fatal_stop.h"

extern "C" {

// String instructions work on ES:DI and DS:SI; in these programs ES = DS,
// so one offset reaches the same byte through either.
void* memcpy(void* to, const void* from, size_t n) {
  void* d = to;
  asm volatile("rep movsb" : "+D"(d), "+S"(from), "+c"(n) : : "memory");
  return to;
}

void* memmove(void* to, const void* from, size_t n) {
  auto* d = static_cast<uint8_t*>(to);
  auto* s = static_cast<const uint8_t*>(from);
  if (d <= s || d >= s + n) return memcpy(to, from, n);
  // Overlap with the destination above: copy from the last byte down.
  d += n - 1;
  s += n - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
  return to;
}

void* memset(void* to, int value, size_t n) {
  void* d = to;
  asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(value) : "memory");
  return to;
}

int memcmp(const void* a, const void* b, size_t n) {
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  for (size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  return 0;
}

void* memchr(const void* from, int value, size_t n) {
  const auto* p = static_cast<const uint8_t*>(from);
  for (size_t i = 0; i < n; ++i)
    if (p[i] == static_cast<uint8_t>(value)) return const_cast<uint8_t*>(p + i);
  return nullptr;
}

size_t strlen(const char* text) {
  size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// A pure virtual function called through a half-built or destroyed object.
void __cxa_pure_virtual() { dos::fatal_stop("pure virtual call"); }

// What a failed check of the header-only pieces ends in (-fno-exceptions),
// an empty std::optional read among them.
void abort() { dos::fatal_stop("abort"); }

// Destructors of static objects: DOS ends the program with INT 21h AH=4Ch,
// and nothing is left to tidy then, so none is registered.
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
void* __dso_handle = nullptr;

}  // extern "C"

namespace std {

// Thrown by string_view::substr and friends for a position past the end;
// without exceptions the program stops.
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { dos::fatal_stop("position out of range"); }
[[noreturn]] void __throw_out_of_range(const char*) { dos::fatal_stop("position out of range"); }
[[noreturn]] void __throw_length_error(const char*) { dos::fatal_stop("length error"); }
[[noreturn]] void __throw_logic_error(const char*) { dos::fatal_stop("logic error"); }

}  // namespace std

// Deleting destructors of classes with virtual destructors refer to it even
// when nothing is ever allocated; the programs have no heap.
void operator delete(void*) noexcept { dos::fatal_stop("delete without a heap"); }
void operator delete(void*, size_t) noexcept { dos::fatal_stop("delete without a heap"); }
