# Real-mode DOS programs from the host's own GCC: 16-bit code (.code16gcc)
# for a 386 or later, no C library, no start files; the linker script writes
# the MZ executable (small_model.ld).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)

set(dos_flags "-m16 -march=i386 -ffreestanding -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables")
set(CMAKE_CXX_FLAGS_INIT "${dos_flags} -fno-exceptions -fno-rtti -fno-threadsafe-statics -ffunction-sections -fdata-sections")
set(CMAKE_ASM_FLAGS_INIT "-m16 -march=i386")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--build-id=none")

# No program can be linked without the start-up and the script; checking
# that the compiler works needs only a library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The top-level CMakeLists.txt builds only the DOS programs with this.
set(PADCONF_DOS ON)
