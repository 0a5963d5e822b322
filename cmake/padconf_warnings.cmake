# The warnings the code is kept free of, in the host build and the DOS build
# alike. With PADCONF_WERROR (the release and asan presets) they are errors.
set(PADCONF_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wpedantic -Wold-style-cast -Wnon-virtual-dtor
                     -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
# clang's -Wconversion takes in sign conversions as well, which GCC's leaves
# to -Wsign-conversion: both compilers check the same set.
list(APPEND PADCONF_WARNINGS $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>)
if(PADCONF_WERROR)
  list(APPEND PADCONF_WARNINGS -Werror)
endif()
list(TRANSFORM PADCONF_WARNINGS PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
list(TRANSFORM PADCONF_WARNINGS APPEND ">")
