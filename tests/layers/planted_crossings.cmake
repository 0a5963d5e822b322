# The layer check on a small tree with one fault of each kind planted: it
# must fail and name each of them, so that a check which lets everything
# through cannot pass for a clean tree.
#
#   cmake -DROOT=<source tree> -DFIXTURE=<scratch folder> -P planted_crossings.cmake
file(REMOVE_RECURSE ${FIXTURE})
file(MAKE_DIRECTORY ${FIXTURE}/cmake)
file(COPY ${ROOT}/cmake/padconf_layers.cmake DESTINATION ${FIXTURE}/cmake)
# A library that no longer links one its folders build on.
file(APPEND ${FIXTURE}/cmake/padconf_layers.cmake "set(PADCONF_LAYER_USES_portconf_core)\n")
# An exception for an include that is not there.
file(APPEND ${FIXTURE}/cmake/padconf_layers.cmake "list(APPEND PADCONF_LAYER_EXCEPTIONS \"pc/gone.cpp -> panel/menu.h\")\n")

# file, its text
set(files
  "panel/menu.h|#pragma once"
  "pc/machine.h|#pragma once"
  "console/screen.cpp|#include \"pc/machine.h\"\n#include \"panel/menu.h\""
  "pc/calls.cpp|  #  include \"panel/menu.h\"  // spaced out"
  "host/elsewhere/odd.cpp|#include \"pc/machine.h\""
  "host/touch/panel.h|#pragma once"
  # A folder below a table folder takes that folder's row.
  "host/pc/video/card.cpp|#include \"pc/machine.h\"\n#include \"host/touch/panel.h\""
  "tests/any_test.cpp|#include \"panel/menu.h\"\n#include \"console/screen.h\"")
foreach(entry IN LISTS files)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 text)
  string(REPLACE "\\n" "\n" text "${text}")
  file(WRITE ${FIXTURE}/${name} "${text}\n")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${ROOT}/cmake/check_layers.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with planted crossings:\n${out}")
endif()
# What the check must say, one line per planted fault.
set(expected
  "console/screen.cpp includes panel/menu.h: console/ may not include from panel/"
  "pc/calls.cpp includes panel/menu.h: pc/ may not include from panel/"
  "host/elsewhere/odd.cpp: its folder is not in the layer table"
  "host/pc/video/card.cpp includes host/touch/panel.h: host/pc/ may not include from host/touch/"
  "portsetup/ builds on device/, but portconf_core does not link the library that holds it"
  "listed exception \"pc/gone.cpp -> panel/menu.h\" no longer occurs")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not say \"${line}\":\n${out}")
  endif()
endforeach()
# Allowed includes draw no complaint: downward, and anything from tests/.
foreach(file "console/screen.cpp includes pc/machine.h" "host/pc/video/card.cpp includes pc/machine.h"
             "tests/any_test.cpp")
  string(FIND "${out}" "${file}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check complained about an allowed include (${file}):\n${out}")
  endif()
endforeach()
