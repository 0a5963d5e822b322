#include "dos/dos_machine.h"

#include "dos/fatal_stop.h"
#include "dos/real_mode_calls.h"

// The two buffers above the stack (small_model.ld), paragraph-aligned so
// that a call may take one as a segment of its own as well: the lasting one
// for resident() and the scratch buffer for every scratch() call.
extern "C" uint8_t __resident_start[], __resident_end[], __scratch_start[], __scratch_end[];

namespace dos {

uint16_t data_segment() {
  uint16_t ds;
  asm("movw %%ds, %0" : "=r"(ds));
  return ds;
}

pc::FarPtr far_address_of(const void* object) {
  return pc::FarPtr{data_segment(), static_cast<uint16_t>(reinterpret_cast<uintptr_t>(object))};
}

uint16_t code_segment() {
  uint16_t cs;
  asm("movw %%cs, %0" : "=r"(cs));
  return cs;
}

uint16_t code_offset(const void* symbol) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(symbol)); }

void DosMachineBase::intr(uint8_t vector, pc::Regs& r) { real_interrupt(&r, vector); }

void DosMachineBase::far_call(pc::FarPtr target, pc::Regs& r) { real_far_call(&r, far_address(target)); }

uint8_t DosMachineBase::in8(uint16_t port) {
  uint8_t value;
  asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

void DosMachineBase::out8(uint16_t port, uint8_t value) { asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port)); }

// FS carries the segment: the compiled code never uses it, so nothing needs
// putting back. Offsets are 16-bit; the 32-bit register holding one has a
// clear high half, so the address stays inside the segment.
uint8_t DosMachineBase::peek8(pc::FarPtr at) {
  uint8_t value;
  const uint32_t offset = at.off;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(value) : "r"(at.seg), "r"(offset) : "memory");
  return value;
}

void DosMachineBase::poke8(pc::FarPtr at, uint8_t value) {
  const uint32_t offset = at.off;
  asm volatile("movw %w0, %%fs\n\tmovb %1, %%fs:(%2)" : : "r"(at.seg), "q"(value), "r"(offset) : "memory");
}

// Block copies run with 16-bit SI, DI and CX: an offset that passes FFFFh
// wraps inside its segment, as it would on the host's PC.
void DosMachineBase::read(pc::FarPtr from, std::span<uint8_t> to) {
  uint32_t source = from.off;
  void* destination = to.data();
  uint32_t count = static_cast<uint16_t>(to.size());
  asm volatile("pushw %%ds\n\tmovw %w3, %%ds\n\trep movsb\n\tpopw %%ds"
               : "+S"(source), "+D"(destination), "+c"(count)
               : "r"(from.seg)
               : "memory");
}

void DosMachineBase::write(pc::FarPtr to, std::span<const uint8_t> from) {
  const void* source = from.data();
  uint32_t destination = to.off;
  uint32_t count = static_cast<uint16_t>(from.size());
  asm volatile("movw %w3, %%es\n\trep movsb\n\tpushw %%ds\n\tpopw %%es"
               : "+S"(source), "+D"(destination), "+c"(count)
               : "r"(to.seg)
               : "memory");
}

pc::FarPtr DosMachineBase::scratch(uint16_t bytes) {
  // A program linked with a smaller buffer than the interface's promise
  // (the resident tools) must never ask for more than it has.
  if (bytes > __scratch_end - __scratch_start) fatal_stop("scratch buffer too small");
  // A segment of its own from its first byte (paragraph-aligned), as it may
  // lie beyond the data segment's 64 KB.
  const auto linear = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(__scratch_start));
  return pc::FarPtr{static_cast<uint16_t>(data_segment() + (linear >> 4)), static_cast<uint16_t>(linear & 15)};
}

pc::FarPtr DosMachineBase::resident(uint16_t bytes) {
  if (bytes > __resident_end - __resident_start) return pc::FarPtr{};  // none to give: left undone
  return far_address_of(__resident_start);
}

// A decrement-and-branch loop that the compiler cannot drop or shorten.
void DosMachineBase::spin(uint32_t iterations) {
  if (iterations == 0) return;
  asm volatile("1:\n\tdecl %0\n\tjnz 1b" : "+r"(iterations));
}

}  // namespace dos
